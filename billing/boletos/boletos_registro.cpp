#include "billing/boletos/boletos_registro.h"

#include "core/aberturas.h"
#include "billing/boletos/boletos_gravacao.h"

#include <QtWidgets/QStyle>

namespace boletos {

void registrar()
{
    registrarRegras();
    // Disabled until the billing screen (TFrmBoletos, not modal) registers its opener "Boletos".
    aberturas::registrarBotao({QStringLiteral("Image1"), QStringLiteral("Boleto"), aberturas::Painel::Modulos, 100,
                               QStringLiteral("Boletos"), QStyle::SP_DialogApplyButton});
}

} // namespace boletos
