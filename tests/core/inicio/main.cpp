// GoogleTest main with the program's own application object (offscreen), so
// that an error escaping a slot takes the way it takes in the program. The
// error log of the whole run goes to a temporary folder.
#include "core/erros_registro.h"
#include "modelo/log_erros.h"
#include "tests/core/inicio/apoio.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Offscreen, on a screen of the size the windows are made for (1366 x
    // 768): a window that grows to fit a wider font is bounded by it, as on
    // the agency's desktops.
    QTemporaryDir pastaTela;
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen") {
        QFile tela(pastaTela.filePath(QStringLiteral("tela.json")));
        if (tela.open(QIODevice::WriteOnly) &&
            tela.write(R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": 1366, "height": 768,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0) {
            tela.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela.fileName()));
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    AplicacaoNivo app(argc, argv);
    QTemporaryDir pastaLog;
    inicioteste::pastaLogDoTeste = pastaLog.path();
    inicioteste::restaurarPastasDoLog();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
