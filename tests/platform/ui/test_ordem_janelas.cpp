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
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QStandardItemModel>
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
// a remittance's titles) is as wide as its title, as the message boxes are:
// the title as the window system shows it, with the program's name that Qt
// adds after it ("Nivo Profissional — Nivo"), which a box of 236 px cut to
// "Nivo Pro… al — Nivo".
TEST(OrdemJanelas, CaixaDeEntradaTemALarguraDoTitulo)
{
    Dialogos* anterior = instalarDialogos(nullptr);
    ui::usarDialogosQt();
    const QString nomeAntes = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Nivo")); // as the program sets it
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    for (const QString& titulo : {QStringLiteral("Cheque - Nivo Profissional"), QStringLiteral("Nivo Profissional")}) {
        SCOPED_TRACE(titulo.toStdString());
        const QString naBarra = titulo + QStringLiteral(" \u2014 Nivo");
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
        EXPECT_GE(largura, QFontMetrics(fonte).horizontalAdvance(naBarra) + 100);
    }
    QGuiApplication::setApplicationDisplayName(nomeAntes);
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
    // The chooser restores the columns it was closed with: here a detail list
    // closed with the date column as wide as Qt makes it for a two-digit year
    // ("10/29/81 02:02PM"), in settings of the test's own.
    QTemporaryDir configuracao;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracao.path());
    {
        QTreeView modelo;
        QStandardItemModel colunas(0, 4);
        modelo.setModel(&colunas);
        const QFontMetrics medida(modelo.font());
        const int larguras[] = {medida.horizontalAdvance(QStringLiteral("wwwwwwwwwwwwwwwwwwwwwwwwww")),
                                medida.horizontalAdvance(QStringLiteral("128.88 GB")),
                                medida.horizontalAdvance(QStringLiteral("mp3Folder")),
                                medida.horizontalAdvance(QStringLiteral("10/29/81 02:02PM"))};
        for (int i = 0; i < 4; ++i)
            modelo.header()->resizeSection(i, larguras[i]);
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.beginGroup(QStringLiteral("FileDialog"));
        qt.setValue(QStringLiteral("treeViewHeader"), modelo.header()->saveState());
        qt.setValue(QStringLiteral("viewMode"), QStringLiteral("Detail"));
    }
    QString data, tamanho;
    int larguraData = -1, larguraTexto = -1;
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
        // In the detail list the date column holds the whole date and time
        // ("18/12/2026 09:07", not "18/12/… 09:07") by its own width, not only
        // when the window is wide enough for the last column to stretch.
        seletor->setViewMode(QFileDialog::Detail);
        QApplication::processEvents();
        lista->header()->setStretchLastSection(false);
        larguraData = lista->header()->sectionSize(3);
        lista->resizeColumnToContents(3); // the width its texts need
        larguraTexto = lista->header()->sectionSize(3);
        seletor->reject();
    });
    EXPECT_TRUE(
        dialogos().abrirArquivo(QStringLiteral("Abrir"), QStringLiteral("PDF (*.pdf)"), pasta.path()).isEmpty());
    EXPECT_EQ(data, QStringLiteral("18/12/2026 09:07"));
    EXPECT_EQ(tamanho, QStringLiteral("1,27 KiB"));
    EXPECT_GT(larguraTexto, 0);
    EXPECT_GE(larguraData, larguraTexto);
    EXPECT_EQ(QLocale::system(), sistema);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    definirDialogosPadrao(nullptr);
    instalarDialogos(anterior);
}

} // namespace
