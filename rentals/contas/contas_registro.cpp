#include "rentals/contas/contas_registro.h"

#include "core/aberturas.h"
#include "rentals/contas/contas_gravacao.h"

#include <QtWidgets/QStyle>

namespace contas {

void registrar()
{
    registrarRegras();
    // Disabled until the bills screen (TFrmContas, not modal) registers its opener "Contas".
    aberturas::registrarBotao({QStringLiteral("Image32"), QStringLiteral("Contas"), aberturas::Painel::Modulos, 110,
                               QStringLiteral("Contas"), QStyle::SP_DialogYesButton});
}

} // namespace contas
