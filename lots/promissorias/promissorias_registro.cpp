#include "lots/promissorias/promissorias_registro.h"

#include "core/aberturas.h"
#include "lots/promissorias/promissorias_gravacao.h"

#include <QtWidgets/QStyle>

namespace promissorias {

void registrar()
{
    registrarRegras();
    // Disabled until the notes screen (TFrmPromissoria, not modal) registers its opener "Promissórias".
    aberturas::registrarBotao({QStringLiteral("Image22"), QStringLiteral("Promissória"), aberturas::Painel::Modulos,
                               120, QStringLiteral("Promissórias"), QStyle::SP_FileLinkIcon});
}

} // namespace promissorias
