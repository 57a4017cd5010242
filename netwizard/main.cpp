// The program body of Diraroduzu, the network set-up wizard.
#include <QtWidgets/QApplication>

#include "platform/ui/dialogos_qt.h"
#include "platform/os/traducao.h"
#include "platform/ui/sinais.h"

#include "netwizard/janela.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    traducao::instalarPortugues();
    ui::usarDialogosQt();
    sinais::fecharJanelasAoTerminar();
    QApplication::setApplicationName(QStringLiteral("Diraroduzu de Rede"));
    diraroduzu::TFrmPrincipal janela;
    janela.show();
    return app.exec();
}
