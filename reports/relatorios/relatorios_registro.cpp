#include "reports/relatorios/relatorios_registro.h"

#include "core/aberturas.h"
#include "reports/relatorios/relatorio.h"

#include <QtWidgets/QStyle>

namespace relatorios {

void registrar()
{
    aberturas::registrar({QStringLiteral("Relatórios"), QStringLiteral("Relatórios"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmRelatorio(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image13"), QStringLiteral("Relatório"), aberturas::Painel::Modulos, 180,
                               QStringLiteral("Relatórios"), QStyle::SP_FileDialogToParent});
}

} // namespace relatorios
