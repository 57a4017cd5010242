// The safety copy made at close: the day's folder, a consistent snapshot of a
// live SQLite database, the files left out, a second close of the day, and the
// dump of a PostgreSQL database.
#include "modelo/copia_seguranca.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/core/inicio/apoio.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

using namespace inicioteste;

namespace {

const QDate dia(2026, 12, 15);

TEST(CopiaSeguranca, PastaDoDiaEArquivosQueEntram)
{
    EXPECT_EQ(copiaseguranca::pastaDoDia(QStringLiteral("/home/ana"), dia),
              QStringLiteral("/home/ana/Temp/Nivo/15122026"));
    EXPECT_EQ(copiaseguranca::pastaDoDia(QStringLiteral("/b"), QDate(2027, 1, 5)),
              QStringLiteral("/b/Temp/Nivo/05012027"));
    for (const char* nome : {"nivo.sqlite3", "atualiza.sqlite3", "Fotos.txt", "path.ali"})
        EXPECT_TRUE(copiaseguranca::entraNaCopia(QString::fromLatin1(nome))) << nome;
    for (const char* nome : {"bd_cep.mdb", "BD_CEP.MDB", "bd_cep.sqlite3", "bd_cep.sqlite3-wal", "nivo.sqlite3-wal",
                             "nivo.sqlite3-shm", "nivo.sqlite3-journal", ".nivo.sqlite3.parcial"})
        EXPECT_FALSE(copiaseguranca::entraNaCopia(QString::fromLatin1(nome))) << nome;
}

TEST(CopiaSeguranca, PastaBaseEUmaConfiguracao)
{
    QTemporaryDir config;
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    EXPECT_EQ(copiaseguranca::pastaBase(), QDir::homePath());
    nivotest::escreverArquivo(config.filePath(QStringLiteral("nivo/nivo.ini")),
                              "[CopiaSeguranca]\nPasta=/srv/copias\n");
    EXPECT_EQ(copiaseguranca::pastaBase(), QStringLiteral("/srv/copias"));
    if (antes.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", antes);
}

template <typename B>
class CopiaTeste : public PorBackend<B> {};
TYPED_TEST_SUITE(CopiaTeste, Backends, NomesBackends);

TYPED_TEST(CopiaTeste, CopiaDoBancoEmUso)
{
    this->abrirDm();
    db::Database& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"), {1, QStringLiteral("Primeira")});
    const QString banco = this->amb->caminho(QStringLiteral("Banco"));
    // The postal-code files come with the program and stay out.
    nivotest::escreverArquivo(banco + QStringLiteral("/bd_cep.mdb"), "mdb");
    nivotest::escreverArquivo(banco + QStringLiteral("/bd_cep.sqlite3"), "cache");
    nivotest::escreverArquivo(banco + QStringLiteral("/leiame.txt"), "notas");

    QTemporaryDir base;
    QStringList erros;
    copiaseguranca::Opcoes o;
    o.pastaBase = base.path();
    o.dia = dia;
    o.registrarErro = [&](const QString& m) { erros << m; };
    // While the database is still in use (its WAL holds the last rows), and
    // with no umask at all: the copy is private anyway.
    const mode_t umaskAnterior = ::umask(0);
    const auto r = copiaseguranca::copiar(copiaseguranca::origemDe(*this->dm), o);
    ::umask(umaskAnterior);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.erros.isEmpty());
    const QString pasta = QDir(base.filePath(QStringLiteral("Temp/Nivo/15122026")))
                              .filePath(copiaseguranca::nomeDaCopia(copiaseguranca::origemDe(*this->dm)));
    EXPECT_EQ(r.pasta, pasta);
    EXPECT_NE(QFileInfo(pasta).fileName(), QStringLiteral("15122026"));
    for (const QString& p : {base.filePath(QStringLiteral("Temp")), pasta})
        EXPECT_EQ(QFileInfo(p).permissions() & 0x0077, QFileDevice::Permissions()) << p.toStdString();
    // The database's copy, a snapshot or the server's dump, is private too.
    const QString copiaDoBanco = pasta + (this->pg ? QStringLiteral("/nivo.dump") : QStringLiteral("/nivo.sqlite3"));
    EXPECT_EQ(QFileInfo(copiaDoBanco).permissions() & 0x0077, QFileDevice::Permissions()) << copiaDoBanco.toStdString();
    // Banco is the data folder on SQLite: its other files go along. On a
    // server it is only the station's folder: its own file alone goes.
    QStringList esperados{QStringLiteral("atualiza.sqlite3")};
    esperados << (this->pg ? QStringLiteral("nivo.dump") : QStringLiteral("nivo.sqlite3"));
    if (!this->pg)
        esperados << QStringLiteral("leiame.txt");
    esperados.sort();
    QStringList presentes = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    presentes.sort();
    EXPECT_EQ(presentes, esperados);

    if (!this->pg) {
        // The copy opens cleanly and holds every row.
        auto copia = db::Database::abrirSqlite(pasta + QStringLiteral("/nivo.sqlite3"));
        EXPECT_EQ(copia->valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(copia->valor(QStringLiteral("SELECT nome FROM clientes WHERE codigo = 1")).toString(),
                  QStringLiteral("Primeira"));
        copia.reset();
    } else {
        // The dump is one the server's restore tool reads.
        const QString restore = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
        if (!restore.isEmpty()) {
            QProcess p;
            p.start(restore, {QStringLiteral("--list"), pasta + QStringLiteral("/nivo.dump")});
            ASSERT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            EXPECT_TRUE(p.readAllStandardOutput().contains("TABLE DATA public clientes"));
        }
    }

    // A second close on the same day replaces the day's copy.
    b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"), {2, QStringLiteral("Segunda")});
    const auto r2 = copiaseguranca::copiar(copiaseguranca::origemDe(*this->dm), o);
    EXPECT_TRUE(r2.erros.isEmpty()) << r2.erros.join(QLatin1Char('|')).toStdString();
    QStringList depois = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    depois.sort();
    EXPECT_EQ(depois, esperados);
    if (!this->pg) {
        auto copia = db::Database::abrirSqlite(pasta + QStringLiteral("/nivo.sqlite3"));
        EXPECT_EQ(copia->valor(QStringLiteral("SELECT count(*) FROM clientes")).toInt(), 2);
    }
}

// The dump of a database on a server.
class CopiaPgTeste : public PorBackend<dmteste::Postgres> {};

TEST_F(CopiaPgTeste, SemPgDumpUmaLinhaNoLogDeErros)
{
    this->abrirDm();
    QTemporaryDir base;
    QStringList erros;
    copiaseguranca::Opcoes o;
    o.pastaBase = base.path();
    o.dia = dia;
    o.programaPgDump = base.filePath(QStringLiteral("nao-instalado/pg_dump"));
    o.registrarErro = [&](const QString& m) { erros << m; };
    const auto r = copiaseguranca::copiar(copiaseguranca::origemDe(*this->dm), o);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(QStringLiteral("pg_dump"))) << erros.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(r.pasta + QStringLiteral("/nivo.dump")));
    // The station's own file is copied all the same.
    EXPECT_TRUE(QFileInfo::exists(r.pasta + QStringLiteral("/atualiza.sqlite3")));
}

TEST_F(CopiaPgTeste, FalhaDoPgDumpNaoMostraASenha)
{
    this->abrirDm();
    auto origem = copiaseguranca::origemDe(*this->dm);
    origem.postgresConfig.banco = QStringLiteral("banco_que_nao_existe");
    origem.postgresConfig.senha = QStringLiteral("senha-secreta");
    QTemporaryDir base;
    QStringList erros;
    copiaseguranca::Opcoes o;
    o.pastaBase = base.path();
    o.dia = dia;
    o.registrarErro = [&](const QString& m) { erros << m; };
    copiaseguranca::copiar(origem, o);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(QStringLiteral("pg_dump falhou"))) << erros.first().toStdString();
    EXPECT_FALSE(erros.first().contains(QStringLiteral("senha-secreta")));
    EXPECT_FALSE(QFileInfo::exists(copiaseguranca::pastaDoDia(base.path(), dia) + QStringLiteral("/") +
                                   copiaseguranca::nomeDaCopia(origem) + QStringLiteral("/nivo.dump")));
}

TEST(CopiaSeguranca, NomeDaCopiaSeparaOsBancos)
{
    copiaseguranca::Origem vazia;
    vazia.pastaLocal = QStringLiteral("/opt/nivo/Banco");
    EXPECT_EQ(copiaseguranca::nomeDaCopia(vazia), QString());

    struct Caso {
        const char* pasta;
        const char* host;
        int porta;
        const char* banco;
        const char* nome;
    };
    const Caso casos[] = {
        {"/srv/dados/Nivo", "", 0, "", "srv_dados_Nivo"},
        {"/srv/dados/Nivo/", "", 0, "", "srv_dados_Nivo"},
        {"/home/ana/Imobiliária Sol/dados", "", 0, "", "home_ana_Imobili_ria_Sol_dados"},
        {"", "servidor", 5432, "nivo", "servidor_5432_nivo"},
        {"", "", 5433, "escritorio", "local_5433_escritorio"},
        {"", "/run/postgresql", 5432, "nivo", "run_postgresql_5432_nivo"},
    };
    for (const Caso& c : casos) {
        copiaseguranca::Origem o;
        o.pastaDados = QString::fromUtf8(c.pasta);
        o.postgres = o.pastaDados.isEmpty();
        o.postgresConfig.host = QString::fromUtf8(c.host);
        o.postgresConfig.porta = c.porta;
        o.postgresConfig.banco = QString::fromUtf8(c.banco);
        EXPECT_EQ(copiaseguranca::nomeDaCopia(o), QString::fromUtf8(c.nome)) << c.pasta << c.host;
    }
}

// The close after a start whose data folder was missing: the copy of the real
// data made earlier that day stays whole, and the program folder's own Banco
// (a database nobody used) is never copied in its place.
TEST(CopiaSeguranca, BancoQueNaoAbriuNaoSubstituiACopiaDoDia)
{
    QTemporaryDir programa;
    QTemporaryDir dados;
    QTemporaryDir base;
    const QString pastaBanco = programa.filePath(QStringLiteral("Banco"));
    configbanco::ArquivosConfiguracao arquivos;
    arquivos.sistema = programa.filePath(QStringLiteral("etc/nivo.ini"));
    arquivos.usuario = programa.filePath(QStringLiteral("home/nivo.ini"));
    copiaseguranca::Opcoes o;
    o.pastaBase = base.path();
    o.dia = dia;
    QStringList erros;
    o.registrarErro = [&](const QString& m) { erros << m; };
    auto sessao = [&](const QString& alias, int clientes) {
        OpcoesDm op;
        op.pastaPrograma = programa.path();
        op.aliasBanco = alias;
        op.arquivosConfiguracao = arquivos;
        auto dm = std::make_unique<TdmDados>(op);
        if (dm->conectado()) {
            dm->abrirTabelas();
            for (int i = 1; i <= clientes; ++i)
                dm->banco().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                                     {i, QStringLiteral("Cliente %1").arg(i)});
        }
        const auto origem = copiaseguranca::origemDe(*dm);
        dm.reset();
        return copiaseguranca::copiar(origem, o);
    };
    auto clientesEm = [](const QString& arquivo) {
        auto b = db::Database::abrirSqlite(arquivo);
        return b->valor(QStringLiteral("SELECT count(*) FROM clientes")).toInt();
    };

    // A first start on the default folder leaves an empty database in Banco.
    const auto padrao = sessao(QStringLiteral("Nivo"), 0);
    ASSERT_TRUE(padrao.erros.isEmpty()) << padrao.erros.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFileInfo::exists(pastaBanco + QStringLiteral("/nivo.sqlite3")));

    // The agency's real data, elsewhere.
    const auto real = sessao(dados.path(), 1000);
    ASSERT_TRUE(real.erros.isEmpty()) << real.erros.join(QLatin1Char('|')).toStdString();
    const QString copiaReal = real.pasta + QStringLiteral("/nivo.sqlite3");
    EXPECT_EQ(clientesEm(copiaReal), 1000);
    EXPECT_NE(real.pasta, padrao.pasta);
    // Only the station's own file comes from Banco, not the database left there.
    QStringList daReal = QDir(real.pasta).entryList(QDir::Files);
    daReal.sort();
    EXPECT_EQ(daReal, (QStringList{QStringLiteral("atualiza.sqlite3"), QStringLiteral("nivo.sqlite3")}));

    // The data folder goes missing; the clerk carries on and closes.
    const auto faltando = sessao(dados.filePath(QStringLiteral("sumiu")), 0);
    EXPECT_TRUE(faltando.arquivos.isEmpty());
    EXPECT_TRUE(faltando.pasta.isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(clientesEm(copiaReal), 1000);

    // Both databases keep their own copy of the day.
    QStringList pastas =
        QDir(copiaseguranca::pastaDoDia(base.path(), dia)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(pastas.size(), 2) << pastas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(clientesEm(padrao.pasta + QStringLiteral("/nivo.sqlite3")), 0);
}

} // namespace
