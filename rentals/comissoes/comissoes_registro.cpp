#include "rentals/comissoes/comissoes_registro.h"

#include "core/aberturas.h"
#include "rentals/comissoes/comissoes.h"

#include <QtWidgets/QStyle>

namespace comissoes {

void registrar()
{
    aberturas::registrar({QStringLiteral("Comissões"), QStringLiteral("Comissões"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmComissoes(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image23"), QStringLiteral("Comissões"), aberturas::Painel::Modulos, 150,
                               QStringLiteral("Comissões"), QStyle::SP_ArrowRight});
}

} // namespace comissoes
