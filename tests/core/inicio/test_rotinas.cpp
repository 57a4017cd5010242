// The main window's shared routines: the character replacement, what ExecFile
// opens and what it refuses, JumpTo's address, plain-line printing.
#include "core/principal.h"
#include "core/principal_rotinas.h"
#include "platform/db/erro.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QPdfWriter>

namespace {

// Each row gives a text, what to search for, the replacement and the expected result. Every
// occurrence is replaced, so "//" becomes "..", and an empty replacement deletes the character, so
// "a/b" becomes "ab". An empty search string must leave the text unchanged.
TEST(BuscaTroca, Casos)
{
    struct Caso {
        const char* texto;
        const char* busca;
        const char* troca;
        const char* resultado;
    } casos[] = {
        {"15/12/2026", "/", ".", "15.12.2026"},
        {"15122026", "/", ".", "15122026"},
        {"", "/", ".", ""},
        {"1,5", ",", ".", "1.5"},
        {"//", "/", ".", ".."},
        {"a/b", "/", "", "ab"},
        {"a/b", "", ".", "a/b"},
        {"a/b/c", "/.", "-", "a-b-c"}, // only the first character is searched for
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFrmPrincipal::BuscaTroca(QString::fromUtf8(c.texto), QString::fromUtf8(c.busca),
                                            QString::fromUtf8(c.troca)),
                  QString::fromUtf8(c.resultado))
            << c.texto;
}

// verificarArquivo classifies a path without opening it, giving 0 for a file that may be opened
// and otherwise a code that mensagemExecFile turns into the user's text. Both halves are pinned
// here, since ExecFile's visible behaviour depends on them agreeing.
TEST(ExecFile, CodigosEMensagens)
{
    // The folder and all it holds are deleted when this object goes out of scope, so the paths
    // below are valid only inside the test.
    QTemporaryDir pasta;
    const QString manual = pasta.filePath(QStringLiteral("Manual Nivo.htm"));
    nivotest::escreverArquivo(manual, "<html><body>Manual</body></html>");
    const QString script = pasta.filePath(QStringLiteral("leia-me.txt"));
    nivotest::escreverArquivo(script, "#!/bin/sh\necho oi\n");
    // The execute bit contradicts the harmless .txt name, which is why code 5 is expected for this
    // file further down.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString desktop = pasta.filePath(QStringLiteral("atalho.desktop"));
    // Unlike the script, this launcher is not given the execute bit by the test, yet it must still
    // be refused.
    nivotest::escreverArquivo(desktop, "[Desktop Entry]\nType=Application\nExec=/bin/true\n");
    const QString programa = pasta.filePath(QStringLiteral("programa"));
    // QFile::copy carries the permissions over, so this is an executable binary with no extension
    // to give it away.
    QFile::copy(QStringLiteral("/bin/true"), programa);

    EXPECT_EQ(rotinas::verificarArquivo(manual), 0);
    // The folder exists and only the file is missing, which gives 2; on the next line the folder
    // is missing too, which gives 3.
    EXPECT_EQ(rotinas::verificarArquivo(pasta.filePath(QStringLiteral("falta.htm"))), 2);
    EXPECT_EQ(rotinas::verificarArquivo(pasta.filePath(QStringLiteral("nao/existe/falta.htm"))), 3);
    // A folder exists but is not a file to open, hence 11 instead of 0 or 2.
    EXPECT_EQ(rotinas::verificarArquivo(pasta.path()), 11);
    // An empty path counts as a missing file, not as a missing folder.
    EXPECT_EQ(rotinas::verificarArquivo(QString()), 2);
    // Programs are never started, whatever their names say.
    EXPECT_EQ(rotinas::verificarArquivo(script), 5);
    EXPECT_EQ(rotinas::verificarArquivo(desktop), 5);
    EXPECT_EQ(rotinas::verificarArquivo(programa), 5);

    EXPECT_EQ(rotinas::mensagemExecFile(2), QStringLiteral("O arquivo especificado não foi encontrado."));
    EXPECT_EQ(rotinas::mensagemExecFile(3), QStringLiteral("O caminho especificado não foi encontrado."));
    EXPECT_EQ(rotinas::mensagemExecFile(5), QStringLiteral("Acesso negado."));
    EXPECT_EQ(rotinas::mensagemExecFile(11), QStringLiteral("Arquivo inválido."));
    EXPECT_EQ(rotinas::mensagemExecFile(26), QStringLiteral("Ocorreu um erro de violação de compartilhamento"));
    EXPECT_EQ(rotinas::mensagemExecFile(31),
              QStringLiteral("Não existe um programa associado ou capaz de abrir este arquivo."));
    EXPECT_EQ(rotinas::mensagemExecFile(32), QStringLiteral("Dll não encontrada."));
    // Success and codes without a text of their own give an empty string.
    EXPECT_TRUE(rotinas::mensagemExecFile(0).isEmpty());
    EXPECT_TRUE(rotinas::mensagemExecFile(4).isEmpty());
    EXPECT_TRUE(rotinas::mensagemExecFile(42).isEmpty());
}

// Receives what the desktop would open, instead of opening it.
class Desktop : public QObject {
    Q_OBJECT
public:
    // The handler is registered by slot name, so abrir must remain a slot known to the meta-object
    // system; that is also why the .moc is included at the end of the file.
    Desktop()
    {
        for (const char* e : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(e), this, "abrir");
    }
    // URL handlers are global to the process. Left registered, they would still refer to this
    // object after its destruction.
    ~Desktop() override
    {
        for (const char* e : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(e));
    }
    // URLs in the order they were opened; the tests rely on the positions.
    QList<QUrl> abertos;

public Q_SLOTS:
    void abrir(const QUrl& url) { abertos << url; }
};

TEST(ExecFile, AbreDocumentosERecusaProgramas)
{
    QTemporaryDir pasta;
    const QString manual = pasta.filePath(QStringLiteral("Manual Nivo.htm"));
    nivotest::escreverArquivo(manual, "<html></html>");
    const QString script = pasta.filePath(QStringLiteral("script.sh"));
    nivotest::escreverArquivo(script, "#!/bin/sh\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);

    // Must exist before the first ExecFile call, or the documents would go to the real desktop.
    Desktop desktop;
    nivotest::Roteiro r;
    TFrmPrincipal j;
    EXPECT_TRUE(j.ExecFile(manual));
    EXPECT_TRUE(j.ExecFile(QStringLiteral("https://exemplo.com.br/boleto")));
    EXPECT_FALSE(j.ExecFile(script));
    EXPECT_FALSE(j.ExecFile(pasta.filePath(QStringLiteral("falta.htm"))));
    // Four calls but two entries, because the refused ones never reach the desktop. ASSERT stops
    // the test here so that at() cannot run past the end of the list.
    ASSERT_EQ(desktop.abertos.size(), 2);
    EXPECT_EQ(desktop.abertos.at(0), QUrl::fromLocalFile(manual));
    EXPECT_EQ(desktop.abertos.at(1), QUrl(QStringLiteral("https://exemplo.com.br/boleto")));
    // One message per refusal, in call order: code 5 for the script, then code 2 for the missing
    // file. The two successful calls add none.
    EXPECT_EQ(r.mensagens(), (QStringList{QStringLiteral("Acesso negado."),
                                          QStringLiteral("O arquivo especificado não foi encontrado.")}));

    // JumpTo puts the plain web scheme in front of an address without one.
    TFrmPrincipal::JumpTo(QStringLiteral("www.exemplo.com.br"));
    TFrmPrincipal::JumpTo(QStringLiteral("https://seguro.exemplo.com.br"));
    // The list still holds the two earlier URLs, so the JumpTo results are at positions 2 and 3.
    ASSERT_EQ(desktop.abertos.size(), 4);
    EXPECT_EQ(desktop.abertos.at(2), QUrl(QStringLiteral("http://www.exemplo.com.br")));
    EXPECT_EQ(desktop.abertos.at(3), QUrl(QStringLiteral("https://seguro.exemplo.com.br")));
}

TEST(MemoPrint, UmaLinhaImpressaPorItem)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("linhas.pdf"));
    QStringList linhas;
    for (int i = 1; i <= 120; ++i)
        linhas << QStringLiteral("Linha %1 do relatório").arg(i);
    {
        // The inner block destroys the writer, so the PDF is complete before pdftotext reads it.
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A4));
        ASSERT_TRUE(rotinas::imprimirLinhas(w, linhas));
    }
    QProcess p;
    // The final "-" sends the text to standard output. The wait below also fails if pdftotext is
    // not installed.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // Samples from the start, middle and end. The newline in the pattern shows that nothing else
    // shares the printed row. pdftotext ends each page with a form feed, so two of them mean at
    // least two pages.
    for (int i : {1, 2, 60, 119, 120})
        EXPECT_TRUE(texto.contains(QStringLiteral("Linha %1 do relatório\n").arg(i))) << i;
    // 120 lines do not fit one page.
    EXPECT_GE(texto.count(QLatin1Char('\f')), 2);
}

TEST(Rotinas, HoraEAbortar)
{
    const QTime h = TFrmPrincipal::Hora();
    EXPECT_EQ(h.msec(), 0);
    // The difference is signed, hence abs; two seconds allow for the dropped milliseconds and the
    // time between both clock readings.
    EXPECT_LE(std::abs(h.secsTo(QTime::currentTime())), 2);
    EXPECT_THROW(TFrmPrincipal::Abortar(), db::Abortar);
    // The trailing slash lets callers append a file name directly.
    EXPECT_TRUE(TFrmPrincipal::DiretoriodoExecutavel().endsWith(QLatin1Char('/')));
}

} // namespace

#include "test_rotinas.moc"
