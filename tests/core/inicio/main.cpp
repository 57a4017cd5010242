// GoogleTest main with the program's own application object (offscreen), so
// that an error escaping a slot takes the way it takes in the program. The
// error log of the whole run goes to a temporary folder.
#include "core/erros_registro.h"
#include "modelo/log_erros.h"
#include "tests/core/inicio/apoio.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoNivo app(argc, argv);
    QTemporaryDir pastaLog;
    inicioteste::pastaLogDoTeste = pastaLog.path();
    inicioteste::restaurarPastasDoLog();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
