// The secret store: encrypted passwords that the programs read back, the key
// file that protects them, and the older clear values.
#include <gtest/gtest.h>

#include "platform/os/segredos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

#include <thread>
#include <vector>

namespace {

class Segredos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_chave = m_pasta.filePath(QStringLiteral("config/nivo/chave-segredos"));
        segredos::definirCaminhoChave(m_chave);
    }
    void TearDown() override { segredos::definirCaminhoChave({}); }

    static mode_t modo(const QString& caminho)
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
        return st.st_mode & 07777;
    }
    static QByteArray conteudo(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The message of the ErroSegredo that `f` throws (fails the test when none).
    template <typename F>
    static QString erroDe(F&& f)
    {
        try {
            f();
        } catch (const segredos::ErroSegredo& e) {
            return e.mensagem();
        }
        ADD_FAILURE() << "nenhum ErroSegredo";
        return {};
    }

    QTemporaryDir m_pasta;
    QString m_chave;
};

TEST_F(Segredos, CifraEDecifraCriandoAChaveSoDoDono)
{
    const QString senha = QStringLiteral("s3nh@ çãé €");
    const QString guardado = segredos::cifrar(senha, segredos::CriarChave::SeAusente);

    EXPECT_TRUE(guardado.startsWith(QStringLiteral("nivo1:")));
    EXPECT_FALSE(guardado.contains(senha));
    EXPECT_TRUE(segredos::ehCifrado(guardado));
    EXPECT_EQ(segredos::decifrar(guardado), senha);
    EXPECT_EQ(segredos::lerArmazenado(guardado), senha);

    ASSERT_TRUE(QFileInfo::exists(m_chave));
    EXPECT_EQ(modo(m_chave), 0600u);
    EXPECT_EQ(modo(QFileInfo(m_chave).absolutePath()), 0700u); // the folder it created
    EXPECT_EQ(QFileInfo(m_chave).size(), 32);
    // Nothing but the key is left in the folder.
    EXPECT_EQ(QDir(QFileInfo(m_chave).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("chave-segredos")});
}

TEST_F(Segredos, CadaCifragemTemSeuNonceEAChaveNaoMuda)
{
    const QString a = segredos::cifrar(QStringLiteral("x"), segredos::CriarChave::SeAusente);
    const QByteArray chave = conteudo(m_chave);
    const QString b = segredos::cifrar(QStringLiteral("x"), segredos::CriarChave::SeAusente);
    EXPECT_NE(a, b);
    EXPECT_EQ(conteudo(m_chave), chave); // an existing key is never replaced
    EXPECT_EQ(segredos::decifrar(a), QStringLiteral("x"));
    EXPECT_EQ(segredos::decifrar(b), QStringLiteral("x"));
    EXPECT_EQ(segredos::decifrar(segredos::cifrar(QString(), segredos::CriarChave::Nao)), QString());
}

TEST_F(Segredos, ChaveAusenteEhInformadaENuncaCriadaAoDecifrar)
{
    const QString guardado = segredos::cifrar(QStringLiteral("senha"), segredos::CriarChave::SeAusente);
    ASSERT_TRUE(QFile::remove(m_chave));

    const QString msg = erroDe([&] { segredos::decifrar(guardado); });
    EXPECT_TRUE(msg.contains(QStringLiteral("não foi encontrado"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(m_chave)) << msg.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_chave));

    // Secrets exist elsewhere: the caller forbids creating a key.
    erroDe([&] { segredos::cifrar(QStringLiteral("outra"), segredos::CriarChave::Nao); });
    EXPECT_FALSE(QFileInfo::exists(m_chave));
    EXPECT_FALSE(segredos::existeChave());
}

TEST_F(Segredos, ChaveDeOutraEstacaoOuTextoAlterado)
{
    const QString guardado = segredos::cifrar(QStringLiteral("senha do e-mail"), segredos::CriarChave::SeAusente);

    // Altered ciphertext: every byte position matters.
    const QByteArray caixa = QByteArray::fromBase64(guardado.mid(6).toLatin1());
    for (qsizetype i : {qsizetype(0), qsizetype(23), qsizetype(24), qsizetype(39), caixa.size() - 1}) {
        QByteArray alterada = caixa;
        alterada[i] = char(alterada[i] ^ 0x01);
        const QString texto = QStringLiteral("nivo1:") + QString::fromLatin1(alterada.toBase64());
        const QString msg = erroDe([&] { segredos::decifrar(texto); });
        EXPECT_TRUE(msg.contains(QStringLiteral("não pôde ser decifrada"))) << i << msg.toStdString();
    }

    // Another station's key.
    segredos::definirCaminhoChave(m_pasta.filePath(QStringLiteral("outra/chave")));
    segredos::cifrar(QStringLiteral("cria a outra chave"), segredos::CriarChave::SeAusente);
    const QString msg = erroDe([&] { segredos::decifrar(guardado); });
    EXPECT_TRUE(msg.contains(QStringLiteral("não é o que a cifrou"))) << msg.toStdString();
}

TEST_F(Segredos, TextosMalFormados)
{
    segredos::cifrar(QStringLiteral("chave criada"), segredos::CriarChave::SeAusente);
    struct Caso {
        const char* texto;
        const char* trecho;
    };
    const Caso casos[] = {
        {"nivo1:", "danificada"},
        {"nivo1:AAAA", "danificada"},
        {"nivo1:!!!!não-base64", "danificada"},
        {"nivo2:QUJD", "versão mais nova"},
        {"senha antiga", "não está cifrada"},
    };
    for (const auto& c : casos) {
        const QString msg = erroDe([&] { segredos::decifrar(QString::fromUtf8(c.texto)); });
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.trecho))) << c.texto << ": " << msg.toStdString();
    }
}

TEST_F(Segredos, ArquivoDeChaveDanificado)
{
    const QString guardado = segredos::cifrar(QStringLiteral("a"), segredos::CriarChave::SeAusente);
    QFile f(m_chave);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("curta");
    f.close();
    EXPECT_TRUE(erroDe([&] { segredos::decifrar(guardado); }).contains(QStringLiteral("danificado")));
    EXPECT_TRUE(erroDe([&] {
                    segredos::cifrar(QStringLiteral("b"), segredos::CriarChave::SeAusente);
                }).contains(QStringLiteral("danificado")));
    EXPECT_EQ(conteudo(m_chave), QByteArray("curta")); // never replaced
}

// A key others could read (a copy made with the umask's 0644, a group bit) is
// refused with the command that fixes it; fixed, it works again.
TEST_F(Segredos, ChaveLegivelPorOutrosEhRecusada)
{
    const QString guardado = segredos::cifrar(QStringLiteral("segredo"), segredos::CriarChave::SeAusente);
    ASSERT_EQ(modo(m_chave), 0600u);
    for (const mode_t m : {mode_t(0644), mode_t(0640), mode_t(0604), mode_t(0620), mode_t(0660)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(m_chave).constData(), m), 0);
        const QString msg = erroDe([&] { segredos::decifrar(guardado); });
        EXPECT_TRUE(msg.contains(
            QStringLiteral("pode ser lido ou alterado por outros usuários (permissões %1)").arg(QString::number(m, 8))))
            << msg.toStdString();
        EXPECT_TRUE(msg.contains(QStringLiteral("chmod 600 ") + QDir::toNativeSeparators(m_chave)))
            << msg.toStdString();
        EXPECT_FALSE(erroDe([&] { segredos::cifrar(QStringLiteral("x"), segredos::CriarChave::SeAusente); }).isEmpty());
        EXPECT_EQ(modo(m_chave), m) << "the program never changes the key's mode itself";
    }
    ASSERT_EQ(::chmod(QFile::encodeName(m_chave).constData(), 0400), 0);
    EXPECT_EQ(segredos::decifrar(guardado), QStringLiteral("segredo")); // read-only for its owner is fine
}

TEST_F(Segredos, ValoresClarosDeVersoesAnteriores)
{
    struct Caso {
        const char* texto;
        bool cifrado;
    };
    const Caso casos[] = {
        {"", false},         {"minhasenha", false}, {"nivo", false},  {"nivo:abc", false},
        {"nivo1abc", false}, {"Nivo1:abc", false},  {"nivo1:", true}, {"nivo12:abc", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(segredos::ehCifrado(QString::fromUtf8(c.texto)), c.cifrado) << c.texto;

    // A clear value reads as itself without any key.
    EXPECT_EQ(segredos::lerArmazenado(u"senha antiga"), QStringLiteral("senha antiga"));
    EXPECT_EQ(segredos::lerArmazenado(u""), QString());
    EXPECT_FALSE(QFileInfo::exists(m_chave));
}

TEST_F(Segredos, LarguraDasColunas)
{
    // 104 UTF-8 bytes fit a 200-character column, 146 a 255-character one.
    EXPECT_LE(segredos::cifrar(QString(104, QLatin1Char('a')), segredos::CriarChave::SeAusente).size(), 200);
    EXPECT_GT(segredos::cifrar(QString(105, QLatin1Char('a')), segredos::CriarChave::Nao).size(), 200);
    EXPECT_LE(segredos::cifrar(QString(146, QLatin1Char('a')), segredos::CriarChave::Nao).size(), 255);
}

TEST_F(Segredos, CriacaoSimultaneaFicaComUmaSoChave)
{
    constexpr int N = 8;
    std::vector<QString> guardados(N);
    std::vector<std::thread> fios;
    for (int i = 0; i < N; ++i)
        fios.emplace_back([&guardados, i] {
            try {
                guardados[i] = segredos::cifrar(QString::number(i), segredos::CriarChave::SeAusente);
            } catch (const std::exception& e) {
                guardados[i] = QString::fromUtf8(e.what());
            }
        });
    for (auto& f : fios)
        f.join();
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(segredos::decifrar(guardados[i]), QString::number(i)) << guardados[i].toStdString();
}

TEST(SegredosCaminho, PadraoSegueXdgConfigHome)
{
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg-teste");
    EXPECT_EQ(segredos::caminhoChavePadrao(), QStringLiteral("/tmp/cfg-teste/nivo/chave-segredos"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(segredos::caminhoChavePadrao(), QDir::homePath() + QStringLiteral("/.config/nivo/chave-segredos"));
    if (!antes.isNull())
        qputenv("XDG_CONFIG_HOME", antes);

    segredos::definirCaminhoChave(QStringLiteral("/tmp/x/chave"));
    EXPECT_EQ(segredos::caminhoChave(), QStringLiteral("/tmp/x/chave"));
    segredos::definirCaminhoChave({});
    EXPECT_EQ(segredos::caminhoChave(), segredos::caminhoChavePadrao());
}

} // namespace
