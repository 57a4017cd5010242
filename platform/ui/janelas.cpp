/*
 * Remembers the last window of the program that took the focus and brings windows back to the
 * front. The focus handler, voltarAFrente and the destructor of RetornoDeJanela write one shared
 * pointer, which janelaDeTrabalho reads when Qt names neither a modal nor an active window.
 * RetornoDeJanela asks for that window when built, so it must be built before its dialog opens.
 */
#include "platform/ui/janelas.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>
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

namespace ui {

namespace {

QPointer<QWidget>& ultimaJanela()
{
    // The QPointer turns null by itself when the window is destroyed, so the memory never dangles.
    static QPointer<QWidget> janela;
    return janela;
}

// A short-lived dialog (message box, question, file chooser) is not a window
// the clerk works in: when it closes the memory must still name the window
// under it.
bool passageira(const QWidget* janela)
{
    return qobject_cast<const QMessageBox*>(janela) || qobject_cast<const QInputDialog*>(janela) ||
           qobject_cast<const QFileDialog*>(janela);
}

} // namespace

void acompanharJanelas()
{
    static bool ligado = false;
    // Without an application object nothing is connected and ligado stays false, so a later call
    // can still connect.
    if (ligado || !qApp)
        return;
    ligado = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* agora) {
        if (!agora)
            return;
        QWidget* janela = agora->window();
        if (janela && !passageira(janela))
            ultimaJanela() = janela;
    });
}

void voltarAFrente(QWidget* janela)
{
    if (!janela || !janela->isVisible())
        return;
    janela = janela->window();
    if (janela->isMinimized())
        janela->showNormal();
    // Recorded before the activation is requested, so that janelaDeTrabalho can name this window
    // while no window is active.
    ultimaJanela() = janela;
    janela->raise();
    janela->activateWindow();
}

QWidget* janelaDeTrabalho()
{
    acompanharJanelas();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* ativa = QApplication::activeWindow())
        return ativa;
    QWidget* ultima = ultimaJanela();
    return ultima && ultima->isVisible() ? ultima : nullptr;
}

RetornoDeJanela::RetornoDeJanela() : m_janela(janelaDeTrabalho()) {}

RetornoDeJanela::~RetornoDeJanela()
{
    QWidget* janela = m_janela;
    if (!janela || !janela->isVisible())
        return;
    ultimaJanela() = janela;
    janela->raise();
    janela->activateWindow();
}

} // namespace ui
