#include "lots/loteamentos/loteamentos_registro.h"

#include "core/aberturas.h"
#include "lots/loteamentos/loteamentos.h"

#include <QtWidgets/QStyle>

namespace loteamentos {

void registrar()
{
    aberturas::registrar({QStringLiteral("Loteamentos"), QStringLiteral("Loteamentos"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmLoteamentos(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image17"), QStringLiteral("Loteamentos"), aberturas::Painel::Modulos, 60,
                               QStringLiteral("Loteamentos"), QStyle::SP_DriveHDIcon});
}

} // namespace loteamentos
