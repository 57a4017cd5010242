// What the database name means: a folder, an alias of the user's or the
// system's engine configuration, the embedded default; and where the data
// module opens its tables for each (Atualiza always in the program folder).
#include "modelo/configuracao_banco.h"
#include "modelo/dm.h"
#include "modelo/dm_banco.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/os/segredos.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using configbanco::TipoBanco;

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

// Gives a test its own temporary directory, under which the key file, the program folder and both
// configuration files have their paths. The tests differ in what they write there before calling
// resolver() or building a data module.
class ConfiguracaoBancoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with paths
        // built from a directory that could not be made.
        ASSERT_TRUE(pasta.isValid());
        // The key path belongs to the process, not to the fixture. It has to be set before a test
        // encrypts or resolves a password.
        segredos::definirCaminhoChave(pasta.filePath(QStringLiteral("chave")));
    }
    // Runs before the members are destroyed. Without it the process would go on pointing at a key
    // inside a directory that `pasta` is about to delete.
    void TearDown() override { segredos::definirCaminhoChave({}); }

    // Just a path: the folder itself does not exist until a test, or the data module, creates it.
    QString programa() const { return pasta.filePath(QStringLiteral("programa")); }
    // Neither file exists until a test writes it, so a lookup made before that meets no
    // configuration.
    configbanco::ArquivosConfiguracao arquivos() const
    {
        return {pasta.filePath(QStringLiteral("usuario/motor.ini")),
                pasta.filePath(QStringLiteral("sistema/motor.ini"))};
    }
    void escrever(const QString& arquivo, const char* texto) { nivotest::escreverArquivo(arquivo, QByteArray(texto)); }
    configbanco::LocalBanco resolver(const QString& nome)
    {
        return configbanco::resolver(nome, programa(), arquivos());
    }

    QTemporaryDir pasta;
};

// In these cases a name is a folder when it holds a slash or a backslash, and an alias otherwise.
// The check takes the text alone, so none of these folders needs to exist and a Windows path is
// recognised on other systems too.
TEST_F(ConfiguracaoBancoTeste, PastaOuAlias)
{
    const struct {
        const char* nome;
        bool pasta;
    } casos[] = {
        {"Nivo", false},           {"Escritorio", false}, {"/srv/nivo/Banco", true}, {"Dados/Banco", true},
        {"C:\\Nivo\\Banco", true}, {"~/nivo", true},      {"./dados", true},         {"../dados", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(configbanco::ehPasta(QString::fromUtf8(c.nome)), c.pasta) << c.nome;
}

// Whatever way the folder is written, the result is SQLite with nivo.sqlite3 inside it. A closing
// slash is dropped, backslashes become slashes, and a relative name starts at the program folder
// rather than the current directory: "dados\banco" gives programa()/dados/banco/nivo.sqlite3.
// `padrao` stays false because the user named the place.
TEST_F(ConfiguracaoBancoTeste, PastaAbsolutaRelativaOuDoUsuario)
{
    const struct {
        QString nome;
        QString pasta;
    } casos[] = {
        {QStringLiteral("/srv/nivo/Banco/"), QStringLiteral("/srv/nivo/Banco")},
        {QStringLiteral("./dados"), programa() + QStringLiteral("/dados")},
        {QStringLiteral("dados\\banco"), programa() + QStringLiteral("/dados/banco")},
        {QStringLiteral("~/nivo"), QDir::homePath() + QStringLiteral("/nivo")},
    };
    for (const auto& c : casos) {
        const auto l = resolver(c.nome);
        EXPECT_EQ(l.tipo, TipoBanco::SQLite) << s(c.nome);
        EXPECT_EQ(l.pasta, c.pasta) << s(c.nome);
        EXPECT_EQ(l.arquivo(), c.pasta + QStringLiteral("/nivo.sqlite3"));
        EXPECT_FALSE(l.padrao);
    }
}

TEST_F(ConfiguracaoBancoTeste, NivoSemEntradaEAPastaBancoDoPrograma)
{
    // Has to run before the system file is written below, since the built-in folder is used just
    // while no entry for Nivo exists. Both spellings lead to it.
    for (const char* nome : {"Nivo", "nivo"}) {
        const auto l = resolver(QString::fromLatin1(nome));
        EXPECT_EQ(l.pasta, programa() + QStringLiteral("/Banco")) << nome;
        EXPECT_TRUE(l.padrao);
    }
    // An entry for Nivo takes its place.
    escrever(arquivos().sistema, "[Nivo]\nTipo=SQLite\nPasta=/srv/nivo\n");
    const auto l = resolver(QStringLiteral("Nivo"));
    EXPECT_EQ(l.pasta, QStringLiteral("/srv/nivo"));
    // `padrao` tells of the built-in folder, not of the name Nivo, so an entry of that name clears
    // it.
    EXPECT_FALSE(l.padrao);
}

TEST_F(ConfiguracaoBancoTeste, AliasDoUsuarioEscondeODoSistema)
{
    escrever(arquivos().sistema,
             "[Escritorio]\nTipo=SQLite\nPasta=/srv/sistema\n\n[Filial]\nTipo=SQLite\nPasta=/srv/filial\n");
    // Section, keys and type are in lower case here, yet the lookup of "Escritorio" must still
    // find them and prefer this folder to the system's.
    escrever(arquivos().usuario, "[escritorio]\ntipo=sqlite\npasta=/home/ana/dados\n");
    EXPECT_EQ(resolver(QStringLiteral("Escritorio")).pasta, QStringLiteral("/home/ana/dados"));
    // Not in the user's file: the system's.
    EXPECT_EQ(resolver(QStringLiteral("FILIAL")).pasta, QStringLiteral("/srv/filial"));
}

TEST_F(ConfiguracaoBancoTeste, AliasPostgresComSenhaCifrada)
{
    configbanco::EntradaAlias e;
    e.tipo = TipoBanco::PostgreSQL;
    e.servidor = QStringLiteral("192.168.0.10");
    e.porta = 5433;
    e.banco = QStringLiteral("imobiliaria");
    e.usuario = QStringLiteral("nivo");
    // The temporary directory holds no key yet, so this call has to be allowed to create one at
    // the path SetUp gave. The resolver reads the same key later to get the password back.
    e.senhaArmazenada = segredos::cifrar(QStringLiteral("s3nh@ forte"), segredos::CriarChave::SeAusente);
    configbanco::gravarAlias(arquivos().sistema, QStringLiteral("Escritorio"), e);

    const QByteArray texto = nivotest::lerArquivo(arquivos().sistema);
    // Searches for the part before the blank, so the check still holds if the file format writes
    // blanks in another way.
    EXPECT_FALSE(texto.contains("s3nh@")) << "senha gravada às claras";
    // The mask keeps the read bits of group and others; zero means that neither may read the file,
    // though the password in it is encrypted.
    EXPECT_EQ(QFileInfo(arquivos().sistema).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    const auto l = resolver(QStringLiteral("Escritorio"));
    EXPECT_EQ(l.tipo, TipoBanco::PostgreSQL);
    EXPECT_EQ(l.postgres.host, QStringLiteral("192.168.0.10"));
    EXPECT_EQ(l.postgres.porta, 5433);
    EXPECT_EQ(l.postgres.banco, QStringLiteral("imobiliaria"));
    EXPECT_EQ(l.postgres.usuario, QStringLiteral("nivo"));
    EXPECT_EQ(l.postgres.senha, QStringLiteral("s3nh@ forte"));
    // The description must leave the password out even though the resolved `postgres` data carries
    // it decrypted.
    EXPECT_FALSE(l.descricao().contains(QStringLiteral("s3nh@")));

    // A station without the office's key cannot read it, and says so.
    segredos::definirCaminhoChave(pasta.filePath(QStringLiteral("outra-chave")));
    // Caught by hand because the message matters too: it has to name the alias whose password
    // could not be read. An empty or garbled password handed back instead would reach FAIL().
    try {
        resolver(QStringLiteral("Escritorio"));
        FAIL() << "senha lida sem a chave";
    } catch (const configbanco::ErroConfiguracao& erro) {
        EXPECT_TRUE(erro.mensagem().contains(QStringLiteral("Escritorio"))) << s(erro.mensagem());
    }
}

TEST_F(ConfiguracaoBancoTeste, GravarAliasMantemOsOutrosESoAceitaSenhaCifrada)
{
    // The type is left at its default, which resolves to a folder.
    configbanco::EntradaAlias a;
    a.pasta = QStringLiteral("/srv/a");
    configbanco::gravarAlias(arquivos().usuario, QStringLiteral("A"), a);
    configbanco::EntradaAlias b;
    b.pasta = QStringLiteral("/srv/b");
    configbanco::gravarAlias(arquivos().usuario, QStringLiteral("B"), b);
    a.pasta = QStringLiteral("/srv/a2");
    // Same alias in another case: it must replace the entry "A", so /srv/a becomes /srv/a2, and
    // leave "B" as it was.
    configbanco::gravarAlias(arquivos().usuario, QStringLiteral("a"), a);
    EXPECT_EQ(resolver(QStringLiteral("A")).pasta, QStringLiteral("/srv/a2"));
    EXPECT_EQ(resolver(QStringLiteral("B")).pasta, QStringLiteral("/srv/b"));

    configbanco::EntradaAlias pg;
    pg.tipo = TipoBanco::PostgreSQL;
    pg.servidor = QStringLiteral("h");
    pg.banco = QStringLiteral("b");
    // Not a result of segredos::cifrar, so gravarAlias must refuse the entry instead of writing a
    // readable password to the file.
    pg.senhaArmazenada = QStringLiteral("clara");
    EXPECT_THROW(configbanco::gravarAlias(arquivos().usuario, QStringLiteral("P"), pg), configbanco::ErroConfiguracao);
    // The entry `a` was accepted above, so the name alone causes this error. With its slash,
    // "/pasta" would be taken for a folder when resolved, and the alias could not be reached.
    EXPECT_THROW(configbanco::gravarAlias(arquivos().usuario, QStringLiteral("/pasta"), a),
                 configbanco::ErroConfiguracao);
}

TEST_F(ConfiguracaoBancoTeste, EntradasIncompletasOuDesconhecidasSaoErros)
{
    // Each section has one defect. A missing type is not guessed from Pasta, and a port that is no
    // number does not fall back to a default. "Inexistente", in the list below, has no section at
    // all.
    escrever(arquivos().usuario, "[SemTipo]\nPasta=/x\n"
                                 "[TipoEstranho]\nTipo=Paradox\n"
                                 "[SemPasta]\nTipo=SQLite\n"
                                 "[SemBanco]\nTipo=PostgreSQL\nServidor=h\n"
                                 "[PortaRuim]\nTipo=PostgreSQL\nServidor=h\nBanco=b\nPorta=abc\n");
    for (const char* alias : {"SemTipo", "TipoEstranho", "SemPasta", "SemBanco", "PortaRuim", "Inexistente"}) {
        try {
            resolver(QString::fromLatin1(alias));
            // Records the failure without leaving the loop, so the remaining aliases are still
            // tried.
            ADD_FAILURE() << alias << " aceito";
        } catch (const configbanco::ErroConfiguracao& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromLatin1(alias))) << s(e.mensagem());
        }
    }
}

// The data module on the name path.ali gives.
class AliasNoModuloTeste : public ConfiguracaoBancoTeste {
protected:
    // Points the data module at the fixture's folder and files, so that path.ali, the aliases and
    // the databases all come from the temporary directory.
    OpcoesDm opcoes()
    {
        OpcoesDm o;
        o.pastaPrograma = programa();
        o.arquivosConfiguracao = arquivos();
        return o;
    }
    // Writes the name as UTF-8 with a Windows line ending. The data module must strip that ending,
    // since the tests compare AliasBanco() with the bare name.
    void pathAli(const QString& linha)
    {
        nivotest::escreverArquivo(programa() + QStringLiteral("/path.ali"), linha.toUtf8() + "\r\n");
    }
};

TEST_F(AliasNoModuloTeste, SemPathAliUsaABancoDoPrograma)
{
    // The program folder is made but not Banco inside it: for the built-in default the data module
    // creates the folder itself, unlike a folder named in path.ali.
    QDir().mkpath(programa());
    TdmDados dm(opcoes());
    EXPECT_EQ(dm.AliasBanco(), QStringLiteral("Nivo"));
    ASSERT_TRUE(dm.conectado()) << s(dm.erroConexao());
    EXPECT_TRUE(QFileInfo::exists(programa() + QStringLiteral("/Banco/nivo.sqlite3")));
    EXPECT_TRUE(dm.abrirTabelas().isEmpty());
}

TEST_F(AliasNoModuloTeste, PastaDoPathAliGuardaOsDadosMasAtualizaFicaNoPrograma)
{
    // Blanks and an accented letter in the path check that it goes from path.ali to the database
    // file unchanged.
    const QString dados = pasta.filePath(QStringLiteral("dados da imobiliária"));
    QDir().mkpath(dados);
    pathAli(dados);
    TdmDados dm(opcoes());
    EXPECT_EQ(dm.AliasBanco(), dados);
    ASSERT_TRUE(dm.conectado()) << s(dm.erroConexao());
    EXPECT_TRUE(dm.abrirTabelas().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dados + QStringLiteral("/nivo.sqlite3")));
    EXPECT_FALSE(QFileInfo::exists(programa() + QStringLiteral("/Banco/nivo.sqlite3")));
    // Compares addresses: the table must use the module's own local connection, not a second one
    // to the same file.
    EXPECT_EQ(&dm.TblAtualiza->banco(), &dm.bancoLocal());
    EXPECT_EQ(dm.bancoLocal().descricao(), QStringLiteral("SQLite ") + dmbanco::arquivoLocal(programa()));
    EXPECT_TRUE(QFileInfo::exists(dmbanco::arquivoLocal(programa())));
    EXPECT_FALSE(dm.banco().existeTabela(QStringLiteral("Atualiza")));

    // The update marker is written to the station's file.
    ASSERT_TRUE(dm.TblAtualiza->edit());
    dm.TblAtualiza->campo(QStringLiteral("Data")).setAsDate(QDate(2025, 1, 31));
    ASSERT_TRUE(dm.TblAtualiza->post());
    // Read by SQL rather than through the table, to show that post() reached the database, where
    // the date is kept as ISO text.
    EXPECT_EQ(dm.bancoLocal().valor(QStringLiteral("SELECT data FROM atualiza")).toString(),
              QStringLiteral("2025-01-31"));
}

TEST_F(AliasNoModuloTeste, PastaInexistenteNaoCriaBancoEListaTodasAsTabelas)
{
    // The parent folder is missing as well, as when a disk is not mounted. Creating the path would
    // start an empty database where the office expects its data.
    const QString dados = pasta.filePath(QStringLiteral("disco-desmontado/Banco"));
    pathAli(dados);
    TdmDados dm(opcoes());
    EXPECT_FALSE(dm.conectado());
    EXPECT_TRUE(dm.erroConexao().contains(QStringLiteral("não existe"))) << s(dm.erroConexao());
    EXPECT_FALSE(QFileInfo::exists(dados));
    // May be called without a connection; it then returns the titles of the tables that failed, in
    // opening order.
    const QStringList falhas = dm.abrirTabelas();
    // Every table but the station's own update marker.
    EXPECT_EQ(falhas.size(), 50);
    EXPECT_FALSE(falhas.contains(QStringLiteral("Interno - update")));
    EXPECT_EQ(falhas.first(), QStringLiteral("Corretores"));
    EXPECT_EQ(falhas.last(), QStringLiteral("Movimentos dos aluguéis"));
    // The table objects exist and refuse work instead of crashing.
    EXPECT_THROW(dm.TblCliente->append(), db::Erro);
}

TEST_F(AliasNoModuloTeste, AliasDesconhecidoNaoConecta)
{
    // No slash, so this is an alias, and no configuration file defines it. The constructor must
    // not throw: the reason is kept in erroConexao() and names the alias.
    pathAli(QStringLiteral("Matriz"));
    TdmDados dm(opcoes());
    EXPECT_FALSE(dm.conectado());
    EXPECT_TRUE(dm.erroConexao().contains(QStringLiteral("Matriz"))) << s(dm.erroConexao());
}

TEST_F(AliasNoModuloTeste, AliasDoUsuarioApontaUmaPastaSQLite)
{
    const QString dados = pasta.filePath(QStringLiteral("srv"));
    QDir().mkpath(dados);
    // Follows the whole chain: path.ali gives the alias, the user's file gives the folder, and the
    // folder, empty so far, receives a new database.
    configbanco::EntradaAlias e;
    e.pasta = dados;
    configbanco::gravarAlias(arquivos().usuario, QStringLiteral("Escritorio"), e);
    pathAli(QStringLiteral("Escritorio"));
    TdmDados dm(opcoes());
    ASSERT_TRUE(dm.conectado()) << s(dm.erroConexao());
    EXPECT_TRUE(dm.bancoCriado());
    EXPECT_TRUE(QFileInfo::exists(dados + QStringLiteral("/nivo.sqlite3")));
}

} // namespace
