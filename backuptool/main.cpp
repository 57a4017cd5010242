// The program body of Salvex, the backup utility.
#include <QtWidgets/QApplication>

#include "platform/ui/dialogos_qt.h"
#include "platform/ui/sinais.h"

#include "backuptool/janela.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::usarDialogosQt();
    sinais::fecharJanelasAoTerminar();
    QApplication::setApplicationName(QStringLiteral("Backup Nivo Profissional"));
    TFrmBackup janela;
    janela.show();
    return app.exec();
}
