// The writer of the files the clerk saves, on a disk that fills at every size
// around the file's length: the file is whole, or refused with a Portuguese
// reason naming it, nothing left behind and an earlier file of that name as it
// was; private whatever the umask, also when it replaces a file.
#include "platform/os/arquivo_salvo.h"

#include "tests/support/disco_cheio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t modo(const QString& caminho)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
    return st.st_mode & 07777;
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QStringList conteudoDaPasta(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Bytes that vary, so that a file cut anywhere differs from the whole one.
QByteArray conteudo(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char('a' + (i * 7) % 26);
    return b;
}

// What the clerk is told is Portuguese: no text of the system's in English.
void semIngles(const QString& m)
{
    for (const char* ingles : {"No space", "File too large", "Unknown error", "Failure", "error"})
        EXPECT_FALSE(m.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << m.toStdString();
}

// One whole write and writes in pieces, of sizes that end inside and past
// Qt's write buffer (16 KiB) and past the writer's own first block.
TEST(ArquivoSalvo, InteiroOuRecusadoEmCadaTamanhoDeDisco)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("evolução.csv"));
    for (const int tamanho : {300, 16 * 1024 + 5, 70000}) {
        const QByteArray dados = conteudo(tamanho);
        for (const bool emPedacos : {false, true}) {
            for (const rlim_t limite : nivotest::limitesEmVolta(rlim_t(tamanho))) {
                SCOPED_TRACE(testing::Message()
                             << "tamanho " << tamanho << ", limite " << limite << (emPedacos ? ", em pedaços" : ""));
                QFile::remove(caminho);
                QString erro;
                {
                    nivotest::LimiteDeTamanho disco{limite};
                    arquivos::ArquivoSalvo a(caminho, QStringLiteral("o arquivo CSV"));
                    if (a.abrir()) {
                        if (emPedacos) {
                            for (int i = 0; i < tamanho; i += 1000)
                                a.escrever(dados.mid(i, 1000));
                        } else {
                            a.escrever(dados);
                        }
                        a.concluir();
                    }
                    erro = a.erro();
                }
                if (limite >= rlim_t(tamanho)) {
                    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
                    EXPECT_EQ(ler(caminho), dados);
                    EXPECT_EQ(modo(caminho), 0600u);
                    continue;
                }
                EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo CSV \"%1\": ")
                                                .arg(QDir::toNativeSeparators(caminho))))
                    << erro.toStdString();
                semIngles(erro);
                EXPECT_FALSE(QFile::exists(caminho));
                EXPECT_TRUE(conteudoDaPasta(pasta.path()).isEmpty())
                    << conteudoDaPasta(pasta.path()).join(' ').toStdString();
            }
        }
    }
}

TEST(ArquivoSalvo, RecusadoDeixaOArquivoAnteriorComoEstava)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(arquivos::gravarArquivo(caminho, "anterior").isEmpty());
    const QByteArray dados = conteudo(40000);
    QString erro;
    {
        nivotest::LimiteDeTamanho disco{rlim_t(dados.size() - 10)};
        erro = arquivos::gravarArquivo(caminho, dados, QStringLiteral("o arquivo PDF"));
    }
    EXPECT_TRUE(erro.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\"").arg(QDir::toNativeSeparators(caminho))))
        << erro.toStdString();
    EXPECT_EQ(ler(caminho), QByteArray("anterior"));
    EXPECT_EQ(conteudoDaPasta(pasta.path()), QStringList{QStringLiteral("lista.pdf")});
}

// 0600 under the usual umask (022), for a new file and for one that replaces
// a file readable by everyone.
TEST(ArquivoSalvo, PrivadoQualquerQueSejaAUmask)
{
    QTemporaryDir pasta;
    const QString novo = pasta.filePath(QStringLiteral("novo.csv"));
    const QString antigo = pasta.filePath(QStringLiteral("antigo.csv"));
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QFile::setPermissions(antigo, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const mode_t anterior = ::umask(022);
    const QString e1 = arquivos::gravarArquivo(novo, "Ana;123.456.789-01\r\n");
    const QString e2 = arquivos::gravarArquivo(antigo, "Ana;123.456.789-01\r\n");
    ::umask(anterior);
    ASSERT_TRUE(e1.isEmpty()) << e1.toStdString();
    ASSERT_TRUE(e2.isEmpty()) << e2.toStdString();
    EXPECT_EQ(modo(novo), 0600u);
    EXPECT_EQ(modo(antigo), 0600u);
}

TEST(ArquivoSalvo, CaminhoRuimExplicadoEmPortugues)
{
    QTemporaryDir pasta;
    const struct {
        QString caminho;
        const char* motivo;
    } casos[] = {
        {QString(), "nome do arquivo vazio"},
        {pasta.path(), "o caminho é uma pasta"},
        {pasta.filePath(QStringLiteral("nao/existe/x.pdf")), "não pôde ser criado"},
    };
    for (const auto& c : casos) {
        const QString erro = arquivos::gravarArquivo(c.caminho, "x");
        EXPECT_TRUE(erro.startsWith(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(QDir::toNativeSeparators(c.caminho))))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
        semIngles(erro);
    }
    EXPECT_EQ(conteudoDaPasta(pasta.path()), QStringList{});
}

// A writer that takes a device (the PDF writer) and stops: the file is
// dropped with the reason given.
TEST(ArquivoSalvo, CanceladoNaoDeixaNada)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("boleto.pdf"));
    {
        arquivos::ArquivoSalvo a(caminho, QStringLiteral("o arquivo PDF"));
        ASSERT_TRUE(a.abrir());
        a.dispositivo().write("%PDF-1.4\n");
        a.cancelar(QStringLiteral("falha ao desenhar a página"));
        EXPECT_EQ(a.erro(), QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": falha ao desenhar a página.")
                                .arg(QDir::toNativeSeparators(caminho)));
        EXPECT_EQ(a.motivo(), QStringLiteral("falha ao desenhar a página"));
        EXPECT_TRUE(conteudoDaPasta(pasta.path()).isEmpty()) << "removed at once, not when the writer ends";
    }
    EXPECT_TRUE(conteudoDaPasta(pasta.path()).isEmpty());
}

} // namespace
