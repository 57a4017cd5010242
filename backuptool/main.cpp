// The program body of Salvex, the backup utility.
#include <QtWidgets/QApplication>

#include "platform/os/sinais.h"

#include "backuptool/janela.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    sinais::fecharJanelasAoTerminar();
    QApplication::setApplicationName(QStringLiteral("Backup Nivo Profissional"));
    TFrmBackup janela;
    janela.show();
    return app.exec();
}
