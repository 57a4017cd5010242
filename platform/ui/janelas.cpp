#include "platform/ui/janelas.h"

#include <QtWidgets/QWidget>

void trazerParaFrente(QWidget* janela)
{
    if (!janela)
        return;
    if (janela->isMinimized())
        janela->showNormal();
    else
        janela->show();
    janela->setWindowState((janela->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    janela->raise();
    janela->activateWindow();
}
