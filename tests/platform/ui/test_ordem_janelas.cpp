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
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeView>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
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

// An input box under a long title (the cheque's number, the receipt's date,
// a remittance's titles) is as wide as its title, as the message boxes are.
TEST(OrdemJanelas, CaixaDeEntradaTemALarguraDoTitulo)
{
    Dialogos* anterior = instalarDialogos(nullptr);
    ui::usarDialogosQt();
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    for (const QString& titulo : {QStringLiteral("Cheque - Nivo Profissional"), QStringLiteral("Nivo Profissional")}) {
        SCOPED_TRACE(titulo.toStdString());
        int largura = -1;
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            largura = caixa->width();
            auto* edit = caixa->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setText(QStringLiteral("004512"));
            caixa->accept();
        });
        EXPECT_EQ(dialogos().entrada(titulo, QStringLiteral("Nº"), QString()),
                  std::optional<QString>(QStringLiteral("004512")));
        EXPECT_GE(largura, QFontMetrics(fonte).horizontalAdvance(titulo) + 100);
    }
    definirDialogosPadrao(nullptr);
    instalarDialogos(anterior);
}

// The file chooser writes a file's date and size in Portuguese, whatever
// language the desktop runs in ("18/12/2026 09:07", not "18 Dec 2026").
TEST(OrdemJanelas, SeletorDeArquivosComDatasEmPortugues)
{
    Dialogos* anterior = instalarDialogos(nullptr);
    ui::usarDialogosQt();
    const QLocale sistema = QLocale::system();
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("recibo.pdf")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(1300, 'x'));
    arquivo.close();
    const QDateTime quando(QDate(2026, 12, 18), QTime(9, 7));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(arquivo.setFileTime(quando, QFileDevice::FileModificationTime));
    arquivo.close();
    QString data, tamanho;
    QTimer::singleShot(0, [&] {
        auto* seletor = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(seletor, nullptr);
        auto* lista = seletor->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(lista, nullptr);
        QAbstractItemModel* m = lista->model();
        // The folder is read in the background.
        const bool lida = QTest::qWaitFor([&] {
            const QModelIndex raiz = lista->rootIndex();
            for (int i = 0; i < m->rowCount(raiz); ++i)
                if (m->index(i, 0, raiz).data().toString() == u"recibo.pdf") {
                    data = m->index(i, 3, raiz).data().toString();
                    tamanho = m->index(i, 1, raiz).data().toString();
                    return true;
                }
            return false;
        });
        EXPECT_TRUE(lida) << "a pasta não foi lida";
        seletor->reject();
    });
    EXPECT_TRUE(
        dialogos().abrirArquivo(QStringLiteral("Abrir"), QStringLiteral("PDF (*.pdf)"), pasta.path()).isEmpty());
    EXPECT_EQ(data, QStringLiteral("18/12/2026 09:07"));
    EXPECT_EQ(tamanho, QStringLiteral("1,27 KiB"));
    EXPECT_EQ(QLocale::system(), sistema);
    definirDialogosPadrao(nullptr);
    instalarDialogos(anterior);
}

} // namespace
