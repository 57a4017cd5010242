#include "lots/lotes/lotes_registro.h"

#include "core/aberturas.h"
#include "lots/lotes/lotes_gravacao.h"

#include <QtWidgets/QStyle>

namespace lotes {

void registrar()
{
    registrarRegras();
    // Disabled until the lot screen (TFrmLotes, not modal) registers its opener "Lotes".
    aberturas::registrarBotao({QStringLiteral("Image20"), QStringLiteral("Lotes"), aberturas::Painel::Modulos, 70,
                               QStringLiteral("Lotes"), QStyle::SP_DriveFDIcon});
}

} // namespace lotes
