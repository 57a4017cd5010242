#include "rentals/caixa/caixa_registro.h"

#include "core/aberturas.h"
#include "rentals/caixa/caixa.h"
#include "rentals/caixa/caixa_gravacao.h"

#include <QtWidgets/QStyle>

namespace caixa {

void registrar()
{
    registrarRegras();
    aberturas::registrar({QStringLiteral("Caixa"), QStringLiteral("Caixa"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) { return new TFrmCaixa(pai); },
                          []() -> QWidget* { return ui::ultima<TFrmCaixa>(); }});
    aberturas::registrarBotao({QStringLiteral("Image8"), QStringLiteral("Caixa"), aberturas::Painel::Modulos, 30,
                               QStringLiteral("Caixa"), QStyle::SP_DialogSaveButton});
}

} // namespace caixa
