// New files and folders of the agency's data are private whatever the umask;
// in a folder shared by a group they take its group; what exists is left as
// it is.
#include "platform/db/database.h"
#include "platform/os/arquivo_privado.h"
#include "platform/os/erro_arquivo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modo(const QString& caminho)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
    return st.st_mode & 07777;
}

gid_t grupo(const QString& caminho)
{
    struct stat st {};
    ::stat(QFile::encodeName(caminho).constData(), &st);
    return st.st_gid;
}

// The most permissive umask a station could have, for the test's duration.
class ArquivoPrivado : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_umask = ::umask(0);
        ASSERT_TRUE(m_pasta.isValid());
        // Shared or not is decided by the folder's own bits, not the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.path()).constData(), 0755), 0);
    }
    void TearDown() override { ::umask(m_umask); }
    QString em(const QString& nome) const { return m_pasta.filePath(nome); }

    mode_t m_umask = 022;
    QTemporaryDir m_pasta;
};

TEST_F(ArquivoPrivado, PastasEArquivosNovosSoDoDono)
{
    ASSERT_TRUE(privado::criarPasta(em(QStringLiteral("a/b/c"))));
    for (const char* p : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(modo(em(QString::fromLatin1(p))), 0700u) << p;
    ASSERT_TRUE(privado::criarArquivo(em(QStringLiteral("a/b/c/dados.bin"))));
    EXPECT_EQ(modo(em(QStringLiteral("a/b/c/dados.bin"))), 0600u);

    // Never twice, and what exists keeps its mode.
    QString erro;
    EXPECT_FALSE(privado::criarArquivo(em(QStringLiteral("a/b/c/dados.bin")), &erro));
    EXPECT_FALSE(erro.isEmpty());
    ASSERT_TRUE(QDir().mkdir(em(QStringLiteral("aberta"))));
    ASSERT_EQ(::chmod(QFile::encodeName(em(QStringLiteral("aberta"))).constData(), 0755), 0);
    ASSERT_TRUE(privado::criarPasta(em(QStringLiteral("aberta/nova"))));
    EXPECT_EQ(modo(em(QStringLiteral("aberta"))), 0755u);
    EXPECT_EQ(modo(em(QStringLiteral("aberta/nova"))), 0700u);

    // A file another writer made (umask 0: 0666) becomes private when the
    // program that made it protects it.
    QFile f(em(QStringLiteral("export.cli")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_EQ(modo(em(QStringLiteral("export.cli"))), 0666u);
    ASSERT_TRUE(privado::proteger(em(QStringLiteral("export.cli"))));
    EXPECT_EQ(modo(em(QStringLiteral("export.cli"))), 0600u);
}

TEST_F(ArquivoPrivado, PastaDeUmGrupoDaOGrupoENaoOMundo)
{
    const QString compartilhada = em(QStringLiteral("Banco"));
    ASSERT_TRUE(QDir().mkdir(compartilhada));
    ASSERT_EQ(::chmod(QFile::encodeName(compartilhada).constData(), 0770), 0);
    const privado::Modo m = privado::modoEm(compartilhada);
    EXPECT_EQ(m.arquivo, 0660u);
    EXPECT_EQ(m.pasta, 0770u);
    EXPECT_EQ(m.grupo, (long long)grupo(compartilhada));
    ASSERT_TRUE(privado::criarPasta(compartilhada + QStringLiteral("/Seguranca/17122026")));
    EXPECT_EQ(modo(compartilhada + QStringLiteral("/Seguranca")), 0770u);
    EXPECT_EQ(modo(compartilhada + QStringLiteral("/Seguranca/17122026")), 0770u);
    ASSERT_TRUE(privado::criarArquivo(compartilhada + QStringLiteral("/nivo.sqlite3")));
    EXPECT_EQ(modo(compartilhada + QStringLiteral("/nivo.sqlite3")), 0660u);
    EXPECT_EQ(grupo(compartilhada + QStringLiteral("/nivo.sqlite3")), grupo(compartilhada));

    // Everyone may write /tmp: that names no group to share with.
    const QString mundo = em(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkdir(mundo));
    ASSERT_EQ(::chmod(QFile::encodeName(mundo).constData(), 01777), 0);
    EXPECT_EQ(privado::modoEm(mundo).arquivo, 0600u);
    EXPECT_EQ(privado::modoEm(mundo).grupo, -1);
}

// A new SQLite database and its journal files are private from the start; an
// existing database keeps its mode.
TEST_F(ArquivoPrivado, BancoNovoSoDoDonoEExistenteComoEsta)
{
    const QString arquivo = em(QStringLiteral("nivo.sqlite3"));
    {
        auto banco = db::Database::abrirSqlite(arquivo);
        banco->executar(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        banco->executar(QStringLiteral("INSERT INTO t VALUES (1)"));
        EXPECT_EQ(modo(arquivo), 0600u);
        for (const char* s : {"-wal", "-shm"}) {
            if (QFileInfo::exists(arquivo + QLatin1String(s))) {
                EXPECT_EQ(modo(arquivo + QLatin1String(s)), 0600u) << s;
            }
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0644), 0);
    {
        auto banco = db::Database::abrirSqlite(arquivo);
        banco->executar(QStringLiteral("INSERT INTO t VALUES (2)"));
    }
    EXPECT_EQ(modo(arquivo), 0644u) << "never tightened silently";
}

// A full disk says so in Portuguese (the system's /dev/full answers every
// write with "no space left").
TEST(ErroArquivo, DiscoCheioEmPortugues)
{
    QFile cheio(QStringLiteral("/dev/full"));
    ASSERT_TRUE(cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(cheio.write(QByteArray(4096, 'x')), -1);
    EXPECT_EQ(arquivos::motivoFalha(cheio), QStringLiteral("não há espaço em disco (ou a cota do usuário acabou)"));
    QFile ausente(QStringLiteral("/nao/existe/arquivo.cli"));
    EXPECT_FALSE(ausente.open(QIODevice::WriteOnly));
    EXPECT_TRUE(arquivos::motivoFalha(ausente).startsWith(QStringLiteral("o arquivo não pôde ser criado")))
        << arquivos::motivoFalha(ausente).toStdString();
}

} // namespace
