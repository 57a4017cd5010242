// The program body of Migrel, the database updater.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include "platform/ui/dialogos_qt.h"
#include "platform/os/traducao.h"
#include "platform/ui/sinais.h"

#include "updater/janela.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    traducao::instalarPortugues();
    ui::usarDialogosQt();
    sinais::fecharJanelasAoTerminar();
    QApplication::setApplicationName(QStringLiteral("update"));
    TForm1 janela;
    janela.show();
    // The update steps come with the updater itself; for now the window closes at once.
    QTimer::singleShot(0, &janela, &QWidget::close);
    return app.exec();
}
