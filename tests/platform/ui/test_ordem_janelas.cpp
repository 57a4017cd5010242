// The window a clerk works in stays in front of the main window when a dialog
// closes: the program's real Qt dialogs open over that window (even in the
// moment when the window system has not yet passed the activation back from
// the previous dialog) and give the activation back to it when they close.
#include "platform/ui/dialogos.h"
#include "platform/ui/dialogos_qt.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/janelas.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QMessageBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TFrmLivro : public ui::JanelaModulo {
public:
    explicit TFrmLivro(QWidget* pai)
        : JanelaModulo(pai, QStringLiteral("FrmLivro"), QStringLiteral("Controle de Parcelas"), {400, 300})
    {}
};

// Answers the next message box with OK, noting the window it opened over.
void responderProximaCaixa(QPointer<QWidget>* pai)
{
    QTimer::singleShot(0, [pai] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        *pai = caixa->parentWidget();
        caixa->button(QMessageBox::Ok)->click();
    });
}

TEST(OrdemJanelas, DialogoAbreSobreAJanelaDeTrabalhoEDevolveAFrente)
{
    Dialogos* anterior = instalarDialogos(nullptr);
    ui::usarDialogosQt();

    QWidget principal;
    principal.setWindowTitle(QStringLiteral("Nivo"));
    principal.resize(900, 600);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    auto* livro = new TFrmLivro(&principal);
    livro->setAttribute(Qt::WA_DeleteOnClose, false);
    trazerParaFrente(livro);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == livro; }));

    // A message box while the ledger is active: over the ledger, and the
    // ledger active again afterwards.
    QPointer<QWidget> pai;
    responderProximaCaixa(&pai);
    dialogos().informacao(QStringLiteral("Parcela paga."));
    EXPECT_EQ(pai.data(), livro);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == livro; }));

    // Between two dialogs the program may have no active window for a moment:
    // the next box still opens over the ledger, and gives the front back to it,
    // not to the main window.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    pai.clear();
    responderProximaCaixa(&pai);
    dialogos().informacao(QStringLiteral("Recibo salvo em PDF."));
    EXPECT_EQ(pai.data(), livro);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == livro; }));
    EXPECT_EQ(ui::janelaDeTrabalho(), livro);

    delete livro;
    // Back to the test run's dialogs: no other test may meet a real box.
    definirDialogosPadrao(nullptr);
    instalarDialogos(anterior);
}

// A short message under a long title: the box is as wide as the title (and
// the title bar's buttons), so the window system has no need to cut it.
TEST(OrdemJanelas, CaixaCurtaTemALarguraDoTitulo)
{
    Dialogos* anterior = instalarDialogos(nullptr);
    ui::usarDialogosQt();
    const QString titulo = QStringLiteral("Backup Nivo Profissional");
    int largura = -1;
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        largura = caixa->width();
        caixa->button(QMessageBox::Ok)->click();
    });
    dialogos().informacao(QStringLiteral("OK."), titulo);
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    EXPECT_GE(largura, QFontMetrics(fonte).horizontalAdvance(titulo) + 100);
    definirDialogosPadrao(nullptr);
    instalarDialogos(anterior);
}

} // namespace
