#include "lots/promissorias/promissorias_registro.h"

#include "core/aberturas.h"
#include "lots/promissorias/promissoria.h"
#include "lots/promissorias/promissorias_gravacao.h"

#include <QtWidgets/QStyle>

namespace promissorias {

void registrar()
{
    using aberturas::Exibicao;
    registrarRegras();
    // The notes screen, a new one at each opening, not modal.
    aberturas::registrar({QStringLiteral("Promissórias"), QStringLiteral("Promissórias"), Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new TFrmPromissoria(pai); }});
    aberturas::registrarBotao({QStringLiteral("Image22"), QStringLiteral("Promissória"), aberturas::Painel::Modulos,
                               120, QStringLiteral("Promissórias"), QStyle::SP_FileLinkIcon});
}

} // namespace promissorias
