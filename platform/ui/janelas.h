// Small window routines shared by the programs.
#pragma once

#include <QtCore/QPointer>

class QWidget;

// Restores a minimized window, raises it and gives it the focus.
void trazerParaFrente(QWidget* janela);

namespace ui {

// The window the clerk works in: the active modal dialog or window, else the
// last window of the program that had the focus and is still shown (while
// the window system passes the activation from a closed dialog back, the
// program has no active window for a moment). nullptr when there is none.
// Dialogs, previews and file choosers take it as their parent, so they open
// over it and never float free of it.
QWidget* janelaDeTrabalho();

// Starts following which window has the focus (janelaDeTrabalho's memory).
// Called by the Qt dialogs when they are put in place; calling it again does
// nothing.
void acompanharJanelas();

// Brings a window of the program that is still shown back to the front
// (restored when minimized, raised and active); nothing for a hidden window.
void voltarAFrente(QWidget* janela);

// Held by a screen's command (a payment, a print, a search): when the command
// ends, however it ends, the screen comes back to the front, whatever window
// the window system put there when the command's questions, file choosers or
// previews closed. Nothing when the screen was closed meanwhile.
class FrenteAoTerminar {
public:
    explicit FrenteAoTerminar(QWidget* tela) : m_tela(tela) {}
    ~FrenteAoTerminar() { voltarAFrente(m_tela.data()); }
    FrenteAoTerminar(const FrenteAoTerminar&) = delete;
    FrenteAoTerminar& operator=(const FrenteAoTerminar&) = delete;

private:
    QPointer<QWidget> m_tela;
};

// Held while a dialog runs: takes the window the clerk works in when built
// and, when destroyed, brings that window back to the front (raised and
// active) if it is still shown, so that closing a dialog never leaves another
// window of the program (the main window) in front of it.
class RetornoDeJanela {
public:
    RetornoDeJanela();
    ~RetornoDeJanela();
    RetornoDeJanela(const RetornoDeJanela&) = delete;
    RetornoDeJanela& operator=(const RetornoDeJanela&) = delete;
    QWidget* janela() const { return m_janela.data(); }

private:
    QPointer<QWidget> m_janela;
};

} // namespace ui
