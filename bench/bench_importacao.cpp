// Importing an export file of 20,000 rows (10,000 rents, each with its
// agency-share row; NIVO_BENCH_ALUGUEIS rents when set) in one transaction: into empty tables, and the same file
// again in mode "Pulo" (every row already there). SQLite always (in a
// temporary folder); PostgreSQL when NIVO_PG_HOST names a server
// (NIVO_PG_PORT, NIVO_PG_USER), in a database made for the run and dropped
// after it.
#include "modelo/esquema.h"
#include "core/importacao_dados.h"
#include "core/main_modulos.h"
#include "platform/db/database.h"
#include "platform/text/win1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// NIVO_BENCH_ALUGUEIS changes the number of rents (10,000 when not set), to see
// how the import grows with the rows.
const int Alugueis = [] {
    // An unset, non-numeric, zero or negative value leaves n at 0 or below, so the default of
    // 10,000 applies.
    const int n = qEnvironmentVariableIntValue("NIVO_BENCH_ALUGUEIS");
    return n > 0 ? n : 10000;
}();

// Builds the whole export in memory, all rents first and then all shares. Each row is a pair of
// lines: an INSERT without Codigo, then an UPDATE that repeats the values and finds the row by
// Codigo = i. For i = 1 the rent has Imovel 1, Pagar 1001.5, Vencimento 10.02.2024 and Parcela
// 2/12.
QByteArray arquivo()
{
    QString t;
    for (int i = 1; i <= Alugueis; ++i) {
        const QString venc = QStringLiteral("10.%1.2024").arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
        // In "%2.5" the marker is %2 and ".5" is literal text, so 1001 becomes 1001.5.
        t += QStringLiteral("INSERT INTO alugueis (Imovel,Mes,Ano,Pagar,Vencimento,Repasse,Cod_CDebito,Parcela) "
                            "VALUES (%1,'Março',2024,%2.5,'%3',False,%4,'%5/12');\r\n")
                 .arg(i % 500)
                 .arg(1000 + i % 700)
                 .arg(venc)
                 .arg(i)
                 .arg(i % 12 + 1);
        // %4 appears twice, so a single arg(i) fills both Cod_CDebito and Codigo: rent i refers to
        // share i.
        t += QStringLiteral(
                 "UPDATE alugueis SET Imovel=%1,Mes = 'Março',Ano=2024,Pagar = %2.5,Vencimento = '%3',Repasse=False,"
                 "Cod_CDebito=%4,Parcela = '%5/12' WHERE Codigo = %4;\r\n")
                 .arg(i % 500)
                 .arg(1000 + i % 700)
                 .arg(venc)
                 .arg(i)
                 .arg(i % 12 + 1);
    }
    for (int i = 1; i <= Alugueis; ++i) {
        t += QStringLiteral("INSERT INTO c_debitos (Imovel,Mes,Ano,Descricao,Valor,Credito) "
                            "VALUES (%1,'Março',2024,'Comissão %2',%3.25,True);\r\n")
                 .arg(i % 500)
                 .arg(i)
                 .arg(100 + i % 50);
        t += QStringLiteral(
                 "UPDATE c_debitos SET Imovel=%1,Mes = 'Março',Ano=2024,Descricao = 'Comissão %2',Valor = %3.25,"
                 "Credito=True WHERE Codigo = %2;\r\n")
                 .arg(i % 500)
                 .arg(i)
                 .arg(100 + i % 50);
    }
    // The importer takes bytes, so accented text such as "Março" is encoded here as Windows-1252.
    return win1252::codificar(t);
}

// pasta holds the temporary folder of the SQLite file and stays null for PostgreSQL.
struct Backend {
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<db::Database> banco;
};

// Connected to the "postgres" database, because PostgreSQL cannot drop the database a session is
// using. It stays null until a PostgreSQL benchmark runs, which tells main whether there is
// anything to drop.
std::unique_ptr<db::Database> admin;
QString bancoPg;
Backend sqlite, postgres;

// Opens the database on first use and returns the same one afterwards, so the tables are created
// once per engine.
Backend& backend(bool pg)
{
    Backend& b = pg ? postgres : sqlite;
    if (b.banco)
        return b;
    if (pg) {
        db::ConfigPostgres c;
        c.host = qEnvironmentVariable("NIVO_PG_HOST");
        c.porta = qEnvironmentVariableIntValue("NIVO_PG_PORT") ? qEnvironmentVariableIntValue("NIVO_PG_PORT") : 5432;
        c.usuario = qEnvironmentVariable("NIVO_PG_USER", QStringLiteral("postgres"));
        c.banco = QStringLiteral("postgres");
        admin = db::Database::abrirPostgres(c);
        bancoPg = QStringLiteral("nivo_bench_importacao_%1").arg(QCoreApplication::applicationPid());
        // A database name cannot be a bound parameter, so it goes into the text. The drop clears a
        // leftover from an earlier process with the same id.
        admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(bancoPg));
        // template0 accepts UTF8 even when the server's default template uses another encoding.
        admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(bancoPg));
        c.banco = bancoPg;
        b.banco = db::Database::abrirPostgres(c);
    } else {
        b.pasta = std::make_unique<QTemporaryDir>();
        b.banco = db::Database::abrirSqlite(b.pasta->filePath(QStringLiteral("nivo.sqlite3")));
    }
    for (const char* t : {"Alugueis", "C_Debitos"}) {
        b.banco->criarTabela(*esquema::porTabela(QLatin1String(t)));
        b.banco->criarIndices(*esquema::porTabela(QLatin1String(t)));
    }
    return b;
}

void importar(benchmark::State& estado, bool pg, bool duasVezes)
{
    // The PostgreSQL benchmarks are registered whether or not a server is named, so the check
    // happens here, before backend() tries to connect.
    if (pg && qEnvironmentVariableIsEmpty("NIVO_PG_HOST")) {
        estado.SkipWithError("NIVO_PG_HOST não definido");
        return;
    }
    // Built once and outside the timed loop; every benchmark imports the same bytes.
    static const QByteArray conteudo = arquivo();
    db::Database& banco = *backend(pg).banco;
    importacao::Opcoes o;
    for (auto _ : estado) {
        estado.PauseTiming();
        banco.executar(QStringLiteral("DELETE FROM alugueis"));
        banco.executar(QStringLiteral("DELETE FROM c_debitos"));
        // This untimed import fills the tables, so the timed one meets rows that already exist.
        if (duasVezes)
            importacao::importar(banco, conteudo, o);
        estado.ResumeTiming();
        const importacao::Resultado r = importacao::importar(banco, conteudo, o);
        // Adding included and skipped rows lets one check serve both modes: 10,000 rents must give
        // 20,000.
        if (!r.ok || r.contagem.incluidos + r.contagem.pulados != 2 * Alugueis) {
            estado.SkipWithError(r.mensagem.toUtf8().constData());
            break;
        }
    }
    // Counts rows, not statements: each rent adds two rows but four lines to the file.
    estado.SetItemsProcessed(estado.iterations() * 2 * Alugueis);
}

void BM_ImportarNoBancoVazio_SQLite(benchmark::State& e)
{
    importar(e, false, false);
}
void BM_ImportarDeNovoModoPulo_SQLite(benchmark::State& e)
{
    importar(e, false, true);
}
void BM_ImportarNoBancoVazio_PostgreSQL(benchmark::State& e)
{
    importar(e, true, false);
}
void BM_ImportarDeNovoModoPulo_PostgreSQL(benchmark::State& e)
{
    importar(e, true, true);
}

BENCHMARK(BM_ImportarNoBancoVazio_SQLite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportarDeNovoModoPulo_SQLite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportarNoBancoVazio_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportarDeNovoModoPulo_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The modules' save rules, buttons and openers, as the program registers them.
    registrarModulos();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both connections close before the drop, since PostgreSQL refuses to drop a database with
    // open sessions.
    sqlite = {};
    postgres = {};
    if (admin) // the database made for the run goes
        admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(bancoPg));
    admin.reset();
    return 0;
}
