// The window every module form is: a top-level window of its own over the main
// window (title, system menu, minimise and close; no maximise), of the fixed
// size the form was designed for, on the white background of the agency's
// screens, centred on the main window the first time it shows.
//
//   class TFrmDados : public ui::JanelaModulo {
//   public:
//       explicit TFrmDados(QWidget* pai = nullptr)
//           : JanelaModulo(pai, QStringLiteral("FrmDados"), QStringLiteral("Dados da Imobiliária"), {792, 566})
//       { ... }
//   };
//
//   ui::mostrarJanela(new TFrmDados(principal));   // freed when closed, shown without waiting
//
// A form gets the main window (or any widget of it) as parent: it centres on
// that widget's window. Without a parent it stays where the window system puts
// it. A form that must be modal sets its modality before it is shown.
#pragma once

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

class QScrollArea;

namespace ui {

class JanelaModulo : public QWidget {
    Q_OBJECT
public:
    static constexpr Qt::WindowFlags Bandeiras = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

    // `nome` is the form's object name ("FrmDados"), `titulo` its caption; an
    // invalid `tamanho` leaves the size to the layout and the window resizable.
    JanelaModulo(QWidget* pai, const QString& nome, const QString& titulo, QSize tamanho);
    ~JanelaModulo() override;

    // Centres the window on its parent's window (nothing without a parent).
    void centrar();
    // A window of fixed size grows to its layout's minimum size (the captions
    // and buttons at their text's width), at most the screen's available
    // area. Done by the first show. A content that needs more than the
    // screen scrolls (see rolarSeNaoCouber).
    void ajustarAoConteudo();
    // When the layout needs more than the screen's available area (a wide
    // font, a panel opened below the others), the window's content moves into
    // a scroll area once: every field keeps its height and the window still
    // fits the screen. True when it did.
    bool rolarSeNaoCouber();
    // The scroll area the content went into; nullptr while it fits.
    QScrollArea* rolagem() const { return m_rolagem; }

protected:
    // The first show (not one the window system sends) fits the window to its
    // content and centres it.
    void showEvent(QShowEvent* evento) override;
    // Once shown, a panel that opens (or any change that makes the layout ask
    // for more room) fits the window again, as the first show did, and keeps
    // it on its screen.
    bool event(QEvent* evento) override;

private:
    bool m_centrada = false;
    QScrollArea* m_rolagem = nullptr;
};

// A window of fixed size grows to its layout's minimum size (its captions and
// buttons at their text's width on the desktop's font), at most the screen's
// available area; never smaller than it was. True when it grew.
bool ajustarAoConteudo(QWidget& janela);

// Moves a window that reaches past its screen's available area back inside
// it (its top left corner first, when it is larger); nothing otherwise.
void manterNaTela(QWidget& janela);

// Moves `janela` so that its centre is the centre of the window holding
// `referencia`; nothing when either is null. While that window lies on its
// screen, `janela` is kept inside the screen's available area (its top left
// corner first, when it is larger).
void centrarEm(QWidget* janela, const QWidget* referencia);

// Shows a new form without waiting: freed when it closes, centred on its
// parent's window, raised and activated.
void exibirJanela(QWidget* janela);

// The same, returning the form with its own type.
template <typename T>
T* mostrarJanela(T* janela)
{
    exibirJanela(janela);
    return janela;
}

} // namespace ui
