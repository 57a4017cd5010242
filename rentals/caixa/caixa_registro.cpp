#include "rentals/caixa/caixa_registro.h"

#include "core/aberturas.h"
#include "rentals/caixa/caixa_gravacao.h"

#include <QtWidgets/QStyle>

namespace caixa {

void registrar()
{
    registrarRegras();
    // Disabled until the cash screen (TFrmCaixa, not modal) registers its opener "Caixa".
    aberturas::registrarBotao({QStringLiteral("Image8"), QStringLiteral("Caixa"), aberturas::Painel::Modulos, 30,
                               QStringLiteral("Caixa"), QStyle::SP_DialogSaveButton});
}

} // namespace caixa
