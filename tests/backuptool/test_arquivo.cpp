// The backup archive: known bytes of small cases, a round trip of several
// files, the reader's refusals and the writer's failures.
#include "backuptool/arquivo_backup.h"
#include "tests/support/disco_cheio.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace arquivobackup;
using nivotest::LimiteDeTamanho;

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

void escrever(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << s(caminho);
    ASSERT_EQ(f.write(dados), dados.size());
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QByteArray le32(qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

QByteArray zlib9(const QByteArray& dados)
{
    uLongf n = compressBound(uLong(dados.size()));
    QByteArray out(qsizetype(n), Qt::Uninitialized);
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(dados.constData()),
                        uLong(dados.size()), 9),
              Z_OK);
    out.resize(qsizetype(n));
    return out;
}

class Arquivo : public ::testing::Test {
protected:
    QString em(const QString& nome) const { return QDir(pasta.path()).filePath(nome); }
    QTemporaryDir pasta;
};

TEST_F(Arquivo, PastaVaziaNaoCriaArquivo)
{
    const QString origem = em(QStringLiteral("vazia"));
    ASSERT_TRUE(QDir().mkpath(origem));
    const QStringList lista = ListFolderFiles(origem);
    EXPECT_TRUE(lista.isEmpty());
    GravaArquivoBackup(lista, em(QStringLiteral("17122026.bkp")));
    EXPECT_FALSE(QFile::exists(em(QStringLiteral("17122026.bkp"))));
}

TEST_F(Arquivo, ArquivoDeTamanhoZeroTemTamanhoZeroEOFluxoMinimo)
{
    escrever(em(QStringLiteral("vazio.db")), {});
    GravaArquivoBackup({em(QStringLiteral("vazio.db"))}, em(QStringLiteral("a.bkp")));
    const QByteArray esperado =
        le32(1) + le32(8) + QByteArray("vazio.db") + le32(0) + QByteArray::fromHex("78DA030000000001");
    EXPECT_EQ(ler(em(QStringLiteral("a.bkp"))).toHex(' '), esperado.toHex(' '));
}

TEST_F(Arquivo, NomeDeDozeCaracteresTemComprimentoDoze)
{
    const QString nome = QStringLiteral("Clientes.dbf");
    ASSERT_EQ(nome.size(), 12);
    const QByteArray conteudo("abcabcabcabc-123");
    escrever(em(nome), conteudo);
    GravaArquivoBackup({em(nome)}, em(QStringLiteral("a.bkp")));
    const QByteArray a = ler(em(QStringLiteral("a.bkp")));
    EXPECT_EQ(a.left(4), le32(1));
    EXPECT_EQ(a.mid(4, 4), le32(12));
    EXPECT_EQ(a.mid(8, 12), QByteArray("Clientes.dbf"));
    EXPECT_EQ(a.mid(20, 4), le32(conteudo.size()));
    // The stream is what zlib itself makes at level 9, and nothing follows it.
    EXPECT_EQ(a.mid(24).toHex(), zlib9(conteudo).toHex());
}

TEST_F(Arquivo, NomeGuardadoEmWindows1252)
{
    const QString nome = QStringLiteral("Relatório ção.txt");
    escrever(em(nome), "x");
    GravaArquivoBackup({em(nome)}, em(QStringLiteral("a.bkp")));
    const QByteArray a = ler(em(QStringLiteral("a.bkp")));
    const QByteArray bytes("Relat\xF3rio \xE7\xE3o.txt");
    EXPECT_EQ(a.mid(4, 4), le32(bytes.size()));
    EXPECT_EQ(a.mid(8, bytes.size()), bytes);
    const QList<Entrada> l = listar(em(QStringLiteral("a.bkp")));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(s(l[0].nome), s(nome));
}

TEST_F(Arquivo, IdaEVoltaDeVariosArquivosByteAByte)
{
    const QString origem = em(QStringLiteral("origem"));
    ASSERT_TRUE(QDir().mkpath(origem));
    QRandomGenerator gerador(35);
    QByteArray aleatorio(700 * 1024 + 13, Qt::Uninitialized);
    for (char& c : aleatorio)
        c = char(gerador.bounded(256));
    QByteArray repetido;
    for (int i = 0; i < 60000; ++i)
        repetido += "linha " + QByteArray::number(i % 97) + ";";
    const QList<std::pair<QString, QByteArray>> arquivos{
        {QStringLiteral("a.bin"), aleatorio},
        {QStringLiteral("b.txt"), repetido},
        {QStringLiteral("c.vazio"), {}},
        {QStringLiteral(".oculto"), QByteArray("oculto\n")},
        {QStringLiteral("nivo.sqlite3"), QByteArray(300000, '\0')},
    };
    for (const auto& [nome, dados] : arquivos)
        escrever(QDir(origem).filePath(nome), dados);
    ASSERT_TRUE(QDir().mkpath(QDir(origem).filePath(QStringLiteral("subpasta"))));

    const QStringList lista = ListFolderFiles(origem);
    ASSERT_EQ(lista.size(), arquivos.size()) << "só os arquivos, sem a subpasta";
    GravaArquivoBackup(lista, em(QStringLiteral("a.bkp")));

    const QString destino = em(QStringLiteral("destino"));
    ASSERT_TRUE(QDir().mkpath(destino));
    const QList<Entrada> extraidos = extrair(em(QStringLiteral("a.bkp")), destino);
    ASSERT_EQ(extraidos.size(), lista.size());
    for (int i = 0; i < lista.size(); ++i)
        EXPECT_EQ(s(extraidos[i].nome), s(QFileInfo(lista[i]).fileName())) << "na ordem da lista";
    for (const auto& [nome, dados] : arquivos) {
        SCOPED_TRACE(s(nome));
        EXPECT_TRUE(ler(QDir(destino).filePath(nome)) == dados);
        const auto e =
            std::find_if(extraidos.begin(), extraidos.end(), [&](const Entrada& x) { return x.nome == nome; });
        ASSERT_NE(e, extraidos.end());
        EXPECT_EQ(e->tamanho, dados.size());
    }
}

TEST_F(Arquivo, LeitorRecusaNomesPerigososEArquivosDanificados)
{
    const QByteArray fluxo = zlib9("conteudo");
    auto entrada = [&](const QByteArray& nome) { return le32(nome.size()) + nome + le32(8) + fluxo; };
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"barra", le32(1) + entrada("../x/y.db")},
        {"barra simples", le32(1) + entrada("pasta/y.db")},
        {"contrabarra", le32(1) + entrada("pasta\\y.db")},
        {"ponto ponto", le32(1) + entrada("..")},
        {"ponto", le32(1) + entrada(".")},
        {"nome vazio", le32(1) + le32(0) + le32(8) + fluxo},
        {"truncado", (le32(1) + entrada("a.db")).chopped(3)},
        {"faltando entrada", le32(2) + entrada("a.db")},
        {"sobra no fim", le32(1) + entrada("a.db") + "lixo"},
        {"tamanho errado", le32(1) + le32(4) + "a.db" + le32(9) + fluxo},
        {"fluxo corrompido", le32(1) + le32(4) + "a.db" + le32(8) + QByteArray("\x78\xDA\xFF\xFF\xFF\xFF", 6)},
        {"contagem negativa", le32(-1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString destino = em(QString::fromLatin1(c.caso));
        ASSERT_TRUE(QDir().mkpath(destino + QStringLiteral("/dentro")));
        escrever(em(QStringLiteral("ruim.bkp")), c.bytes);
        EXPECT_THROW(extrair(em(QStringLiteral("ruim.bkp")), destino + QStringLiteral("/dentro")), ErroArquivoBackup);
        EXPECT_FALSE(QFile::exists(destino + QStringLiteral("/x/y.db")));
        EXPECT_FALSE(QFile::exists(destino + QStringLiteral("/y.db")));
    }
    // The well-formed entry is accepted, so the cases above fail for their fault.
    escrever(em(QStringLiteral("bom.bkp")), le32(1) + entrada("a.db"));
    const QList<Entrada> l = listar(em(QStringLiteral("bom.bkp")));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(s(l[0].nome), "a.db");
}

// A device that takes a fixed number of bytes, then fails as a full disk does.
class DispositivoCheio : public QIODevice {
public:
    explicit DispositivoCheio(qint64 limite) : m_limite(limite) { open(QIODevice::WriteOnly); }
    qint64 gravados = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override
    {
        if (gravados >= m_limite) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 k = qMin(n, m_limite - gravados);
        gravados += k;
        return k;
    }

private:
    qint64 m_limite;
};

TEST_F(Arquivo, DiscoCheioEhInformadoComACausa)
{
    escrever(em(QStringLiteral("a.bin")), QByteArray(100000, 'a') + QByteArray::number(12345));
    DispositivoCheio cheio(40);
    try {
        gravar({em(QStringLiteral("a.bin"))}, cheio);
        FAIL() << "gravou num disco cheio";
    } catch (const ErroArquivoBackup& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("No space left on device"))) << s(e.mensagem());
    }
}

TEST_F(Arquivo, DiscoQueEncheNaUltimaGravacaoNaoDaSucesso)
{
    // A large file that does not compress, then a small one: the archive's
    // last bytes are small writes, still buffered when the file is closed.
    QByteArray aleatorio(300000, Qt::Uninitialized);
    QRandomGenerator gerador(49);
    for (char& c : aleatorio)
        c = char(gerador.bounded(256));
    escrever(em(QStringLiteral("grande.db")), aleatorio);
    escrever(em(QStringLiteral("z.txt")), "fim");
    const QStringList arquivos{em(QStringLiteral("grande.db")), em(QStringLiteral("z.txt"))};
    const QString medida = em(QStringLiteral("medida.bkp"));
    GravaArquivoBackup(arquivos, medida);
    const qint64 tamanho = QFileInfo(medida).size();
    ASSERT_GT(tamanho, 300000);

    const QString bkp = em(QStringLiteral("17122026.bkp"));
    for (const qint64 falta : {qint64(5), qint64(40)}) {
        nivotest::LimiteDeTamanho limite{rlim_t(tamanho - falta)};
        try {
            GravaArquivoBackup(arquivos, bkp);
            ADD_FAILURE() << "gravou o arquivo com " << falta << " bytes a menos";
        } catch (const ErroArquivoBackup& e) {
            EXPECT_TRUE(e.mensagem().startsWith(
                QStringLiteral("Não foi possível gravar o arquivo de backup %1").arg(QDir::toNativeSeparators(bkp))))
                << s(e.mensagem());
            EXPECT_FALSE(e.mensagem().contains(QStringLiteral("Unknown error"))) << s(e.mensagem());
        }
        EXPECT_FALSE(QFile::exists(bkp));
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "nenhum temporário sobrou";
    {
        nivotest::LimiteDeTamanho limite{rlim_t(tamanho)};
        GravaArquivoBackup(arquivos, bkp);
    }
    EXPECT_EQ(ler(bkp), ler(medida));
}

TEST_F(Arquivo, FalhaDeixaOArquivoAnteriorIntacto)
{
    const QString bkp = em(QStringLiteral("17122026.bkp"));
    escrever(bkp, "anterior");
    escrever(em(QStringLiteral("a.db")), "a");
    EXPECT_THROW(GravaArquivoBackup({em(QStringLiteral("a.db")), em(QStringLiteral("sumiu.db"))}, bkp),
                 ErroArquivoBackup);
    EXPECT_EQ(ler(bkp), QByteArray("anterior"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "nenhum temporário sobrou";
    // A complete run replaces it.
    GravaArquivoBackup({em(QStringLiteral("a.db"))}, bkp);
    ASSERT_EQ(listar(bkp).size(), 1);
}

TEST_F(Arquivo, ArquivoDeDoisGigabytesEhRecusado)
{
    const QString grande = em(QStringLiteral("grande.db"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sparse: no disk space is used.
        ASSERT_TRUE(f.resize(TamanhoMaximo + 1));
    }
    try {
        GravaArquivoBackup({grande}, em(QStringLiteral("a.bkp")));
        FAIL() << "aceitou 2 GB";
    } catch (const ErroArquivoBackup& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("2 GB"))) << s(e.mensagem());
    }
    EXPECT_FALSE(QFile::exists(em(QStringLiteral("a.bkp"))));
}

TEST_F(Arquivo, PastaDeDestinoInexistenteEhInformada)
{
    escrever(em(QStringLiteral("a.db")), "a");
    EXPECT_THROW(GravaArquivoBackup({em(QStringLiteral("a.db"))}, em(QStringLiteral("nao/existe/a.bkp"))),
                 ErroArquivoBackup);
}

} // namespace
