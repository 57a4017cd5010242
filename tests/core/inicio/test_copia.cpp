// The safety copy made at close: the day's folder, a consistent snapshot of a
// live SQLite database, the files left out, a second close of the day, and the
// dump of a PostgreSQL database.
#include "modelo/copia_seguranca.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/core/inicio/apoio.h"
#include "tests/support/disco_cheio.h"
#include "tests/support/dump_pg.h"
#include "tests/support/pg.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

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

// The close's dump of the server's database under a file-size limit at every
// length around the dump's end (pg_dump ends without error when its last
// writes are cut): each close either leaves a whole dump that restores to the
// same rows, or is refused, saying in Portuguese which folder and why, with
// nothing called done and the earlier close's dump left as it was.
TEST_F(CopiaPgTeste, DumpCortadoPeloDiscoNuncaEChamadoDeCopia)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
        GTEST_SKIP() << "pg_dump/pg_restore não instalados";
    this->abrirDm();
    db::Database& b = this->banco();
    for (int i = 1; i <= 400; ++i)
        b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                   {i, QStringLiteral("Cliente %1 da imobiliária, Rua %2").arg(i).arg(i * 7919)});
    const auto origem = copiaseguranca::origemDe(*this->dm);
    QTemporaryDir base;
    QStringList erros;
    copiaseguranca::Opcoes o;
    o.pastaBase = base.path();
    o.dia = dia;
    o.registrarErro = [&](const QString& m) { erros << m; };

    // An earlier close of the day, when a name was still another.
    b.executar(QStringLiteral("UPDATE clientes SET nome = ? WHERE codigo = 400"), {QStringLiteral("Antes")});
    const auto anterior = copiaseguranca::copiar(origem, o);
    ASSERT_TRUE(anterior.erros.isEmpty()) << anterior.erros.join(QLatin1Char('|')).toStdString();
    const QString dump = anterior.pasta + QStringLiteral("/nivo.dump");
    const QByteArray dumpAnterior = nivotest::lerArquivo(dump);
    ASSERT_FALSE(dumpAnterior.isEmpty());
    b.executar(QStringLiteral("UPDATE clientes SET nome = ? WHERE codigo = 400"), {QStringLiteral("Depois")});
    const QMap<QString, QString> conteudo = nivotest::conteudoBancoPg(origem.postgresConfig.banco);

    // How long today's dump is, made without a limit elsewhere.
    QTemporaryDir medida;
    copiaseguranca::Opcoes livre = o;
    livre.pastaBase = medida.path();
    const auto inteira = copiaseguranca::copiar(origem, livre);
    ASSERT_TRUE(inteira.erros.isEmpty()) << inteira.erros.join(QLatin1Char('|')).toStdString();
    const rlim_t tamanho = rlim_t(QFileInfo(inteira.pasta + QStringLiteral("/nivo.dump")).size());
    ASSERT_GT(tamanho, rlim_t(20000));

    std::vector<rlim_t> limites = nivotest::limitesEmVolta(tamanho);
    // The last 511 bytes, where pg_dump's last buffered write is cut without an error.
    for (const rlim_t falta : {511, 400, 256, 255, 128, 64, 32, 16, 8, 4, 3, 2})
        limites.push_back(tamanho - falta);
    std::sort(limites.begin(), limites.end());
    limites.erase(std::unique(limites.begin(), limites.end()), limites.end());
    int inteiras = 0, recusadas = 0;
    for (const rlim_t limite : limites) {
        SCOPED_TRACE(testing::Message() << "limite " << limite << " de " << tamanho);
        nivotest::escreverArquivo(dump, dumpAnterior);
        erros.clear();
        copiaseguranca::Resultado r;
        {
            nivotest::LimiteDeTamanho disco{limite};
            r = copiaseguranca::copiar(origem, o);
        }
        EXPECT_EQ(r.erros, erros);
        for (const QString& n : QDir(r.pasta).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(n.contains(QStringLiteral("parcial")) || n.contains(QStringLiteral("espaco")))
                << n.toStdString();
        if (limite >= tamanho) {
            ++inteiras;
            EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(r.arquivos.contains(QStringLiteral("nivo.dump")));
            const nivotest::Restauracao rest = nivotest::restaurarDumpPg(dump);
            EXPECT_EQ(rest.codigo, 0) << rest.erros.toStdString();
            EXPECT_EQ(nivotest::conteudoBancoPg(rest.banco), conteudo);
            nivotest::apagarBancoPg(rest.banco);
            continue;
        }
        ++recusadas;
        EXPECT_FALSE(r.arquivos.contains(QStringLiteral("nivo.dump")));
        EXPECT_TRUE(r.semEspaco);
        // Nothing took the place of the earlier close's copy.
        EXPECT_EQ(nivotest::lerArquivo(dump), dumpAnterior);
        const QString esperado = QStringLiteral("Cópia de segurança: a cópia do banco do servidor (nivo.dump) não foi "
                                                "gravada na pasta \"%1\": não há espaço no disco dessa pasta")
                                     .arg(r.pasta);
        bool nomeada = false;
        for (const QString& e : r.erros) {
            nomeada = nomeada || e.startsWith(esperado);
            for (const char* ingles : {"File too large", "end of file", "could not", "pg_restore:", "pg_dump:"})
                EXPECT_FALSE(e.contains(QLatin1String(ingles))) << e.toStdString();
        }
        EXPECT_TRUE(nomeada) << r.erros.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(inteiras, 3);
    EXPECT_GE(recusadas, 20);

    // With room again the next close copies the day's data whole.
    const auto depois = copiaseguranca::copiar(origem, o);
    EXPECT_TRUE(depois.erros.isEmpty()) << depois.erros.join(QLatin1Char('|')).toStdString();
    const nivotest::Restauracao rest = nivotest::restaurarDumpPg(dump);
    EXPECT_EQ(rest.codigo, 0) << rest.erros.toStdString();
    EXPECT_EQ(nivotest::conteudoBancoPg(rest.banco), conteudo);
    nivotest::apagarBancoPg(rest.banco);
}

// A disk that is really full, where the system lets the test make a small
// one (a tmpfs of its own size, which only root may mount; skipped where it
// cannot): the close's dump, with a little less room than it needs, is
// refused naming the folder, the earlier close's dump stays, and once room is
// made the next close is whole.
TEST_F(CopiaPgTeste, DiscoCheioDeVerdadeRecusaEGuardaACopiaAnterior)
{
    const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
    const QString umount = QStandardPaths::findExecutable(QStringLiteral("umount"));
    if (::geteuid() != 0 || mount.isEmpty() || umount.isEmpty())
        GTEST_SKIP() << "só o administrador monta um disco pequeno (tmpfs)";
    if (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
        GTEST_SKIP() << "pg_dump/pg_restore não instalados";
    this->abrirDm();
    db::Database& b = this->banco();
    for (int i = 1; i <= 400; ++i)
        b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                   {i, QStringLiteral("Cliente %1 da imobiliária, Rua %2").arg(i).arg(i * 7919)});
    const auto origem = copiaseguranca::origemDe(*this->dm);
    QTemporaryDir medida;
    copiaseguranca::Opcoes livre;
    livre.pastaBase = medida.path();
    livre.dia = dia;
    livre.registrarErro = [](const QString&) {};
    const auto inteira = copiaseguranca::copiar(origem, livre);
    ASSERT_TRUE(inteira.erros.isEmpty()) << inteira.erros.join(QLatin1Char('|')).toStdString();
    qint64 ocupado = 0;
    for (const QFileInfo& f : QDir(inteira.pasta).entryInfoList(QDir::Files))
        ocupado += (f.size() + 4095) / 4096 * 4096;
    const qint64 tamanhoDump = QFileInfo(inteira.pasta + QStringLiteral("/nivo.dump")).size();

    // Room for the earlier copy and for today's, and some to spare.
    QTemporaryDir ponto;
    const QString tamanhoDisco = QString::number((2 * ocupado + 1024 * 1024) / 1024) + QStringLiteral("k");
    QProcess montar;
    montar.start(mount, {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=") + tamanhoDisco + QStringLiteral(",mode=0700"), QStringLiteral("tmpfs"),
                         ponto.path()});
    if (!montar.waitForFinished(30000) || montar.exitStatus() != QProcess::NormalExit || montar.exitCode() != 0)
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno: "
                     << montar.readAllStandardError().toStdString();
    const auto desmontar = qScopeGuard([&] {
        QProcess p;
        p.start(umount, {ponto.path()});
        p.waitForFinished(30000);
    });

    QStringList erros;
    copiaseguranca::Opcoes o;
    o.pastaBase = ponto.path();
    o.dia = dia;
    o.registrarErro = [&](const QString& m) { erros << m; };
    const auto anterior = copiaseguranca::copiar(origem, o);
    ASSERT_TRUE(anterior.erros.isEmpty()) << anterior.erros.join(QLatin1Char('|')).toStdString();
    const QString dump = anterior.pasta + QStringLiteral("/nivo.dump");
    const QByteArray dumpAnterior = nivotest::lerArquivo(dump);
    b.executar(QStringLiteral("UPDATE clientes SET nome = ? WHERE codigo = 400"), {QStringLiteral("Depois")});
    const QMap<QString, QString> conteudo = nivotest::conteudoBancoPg(origem.postgresConfig.banco);

    // A file that leaves the disk only `livre` bytes.
    const QString enchimento = ponto.filePath(QStringLiteral("outros-arquivos"));
    auto deixarLivre = [&](qint64 bytes) {
        QFile::remove(enchimento);
        struct statvfs sv {};
        ASSERT_EQ(::statvfs(QFile::encodeName(ponto.path()).constData(), &sv), 0);
        const qint64 agora = qint64(sv.f_bavail) * qint64(sv.f_frsize);
        ASSERT_GT(agora, bytes);
        QFile f(enchimento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bloco(4096, 'e');
        for (qint64 falta = agora - bytes; falta > 0; falta -= bloco.size())
            ASSERT_EQ(f.write(bloco.constData(), std::min<qint64>(falta, bloco.size())),
                      std::min<qint64>(falta, bloco.size()));
        ASSERT_TRUE(f.flush());
    };
    for (const qint64 paginas : {1, 2, 8}) {
        SCOPED_TRACE(testing::Message() << "faltam " << paginas << " páginas de " << tamanhoDump << " bytes");
        deixarLivre(tamanhoDump / 4096 * 4096 - paginas * 4096);
        erros.clear();
        const auto r = copiaseguranca::copiar(origem, o);
        EXPECT_FALSE(r.arquivos.contains(QStringLiteral("nivo.dump")));
        EXPECT_TRUE(r.semEspaco);
        EXPECT_EQ(nivotest::lerArquivo(dump), dumpAnterior);
        bool nomeada = false;
        for (const QString& e : erros)
            nomeada = nomeada || e.startsWith(QStringLiteral("Cópia de segurança: a cópia do banco do servidor "
                                                             "(nivo.dump) não foi gravada na pasta \"%1\": não há "
                                                             "espaço no disco dessa pasta")
                                                  .arg(r.pasta));
        EXPECT_TRUE(nomeada) << erros.join(QLatin1Char('|')).toStdString();
        for (const QString& n : QDir(r.pasta).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(n.contains(QStringLiteral("parcial")) || n.contains(QStringLiteral("espaco")))
                << n.toStdString();
    }

    // Room made: the next close is whole and restores.
    QFile::remove(enchimento);
    const auto depois = copiaseguranca::copiar(origem, o);
    EXPECT_TRUE(depois.erros.isEmpty()) << depois.erros.join(QLatin1Char('|')).toStdString();
    const nivotest::Restauracao rest = nivotest::restaurarDumpPg(dump);
    EXPECT_EQ(rest.codigo, 0) << rest.erros.toStdString();
    EXPECT_EQ(nivotest::conteudoBancoPg(rest.banco), conteudo);
    nivotest::apagarBancoPg(rest.banco);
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
    // The server's refusal told as the program tells it everywhere.
    EXPECT_TRUE(
        erros.first().startsWith(QStringLiteral("Cópia de segurança: a cópia do banco do servidor não foi feita. "
                                                "Não foi possível conectar ao servidor PostgreSQL")))
        << erros.first().toStdString();
    EXPECT_TRUE(erros.first().contains(QStringLiteral("o banco banco_que_nao_existe não existe no servidor.")))
        << erros.first().toStdString();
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
