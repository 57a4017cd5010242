// The report form's reports over the generated agency (300,000 rents, 50,000
// instalments): each report of one year read and laid out ("consulta", target
// under 1 s), then its pages prepared and written to PDF (ms per page, to be
// compared with bench_relatorio's per-page figure of the same run, target
// within 1.5x); a one-property landlord statement of a year (target under
// 200 ms). Peak memory is reported. On SQLite, and on PostgreSQL when
// NIVO_PG_HOST names a server.
//
//   build/bench/bench_relatorios_form [--benchmark_filter=Extrato]
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/report/saida.h"
#include "reports/relatorios/relatorios_relatorios.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace {

using apoiobench::servidorPg;
using namespace relatorios;

// A fixed "today" shared by the data generator and the reports, so what counts as due or overdue
// does not move with the day of the run.
const QDate Hoje(2025, 6, 30);
const QDateTime Agora(Hoje, QTime(10, 0));
const Periodo Ano2024{QDate(2024, 1, 1), QDate(2024, 12, 31)};

// One generated database with the label that ends its benchmarks' names. The benchmarks keep a raw
// pointer to banco, so the list must stay filled until they have run.
struct Ambiente {
    std::string nome;
    std::unique_ptr<db::Database> banco;
};
std::vector<Ambiente>& ambientes()
{
    static std::vector<Ambiente> lista;
    return lista;
}
// Points at a local of main, set before any benchmark is run; BM_Relatorio writes its PDF there.
QTemporaryDir* pasta = nullptr;
// Connection to the server's "postgres" database, kept open to create the benchmark database and
// to drop it at the end.
std::unique_ptr<db::Database> admin;
QString bancoPg;

// ru_maxrss is in KB on Linux and is a high-water mark of the whole process. It cannot fall
// between benchmarks, so a report's figure also covers data generation and the reports run before
// it.
double picoMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// An owner of exactly one let property, and a subdivision.
qint64 donoDeUmImovel(db::Database& b)
{
    // The ordering fixes which owner comes first; without it each database could pick a different
    // one and the statements would not be comparable.
    return b
        .valor(QStringLiteral("SELECT proprietario FROM imoveis WHERE modalidade = 1 AND proprietario IS NOT NULL "
                              "GROUP BY proprietario HAVING COUNT(*) = 1 ORDER BY proprietario"))
        .toLongLong();
}

using Montagem = std::function<Pdf(db::Database&)>;

// Times the two phases apart: montar reads the data and builds the report, then preparar and
// gerarPdf make the pages.
void BM_Relatorio(benchmark::State& estado, db::Database* banco, Montagem montar)
{
    const QString arquivo = pasta->filePath(QStringLiteral("relatorio.pdf"));
    double consultaMs = 0, paginasMs = 0;
    int paginas = 0;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        Pdf r = montar(*banco);
        // Assigned, not summed: the counters show the last iteration, which is enough because
        // registrar asks for one. With more iterations these would have to be averaged.
        consultaMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const auto doc = r->preparar();
        paginas = doc->paginas();
        if (!relatorio::gerarPdf(*doc, arquivo))
            estado.SkipWithError("PDF não gravado");
        paginasMs = double(t.nsecsElapsed()) / 1e6;
    }
    estado.counters["consulta_ms"] = consultaMs;
    estado.counters["paginas"] = paginas;
    estado.counters["ms_por_pagina"] = paginas ? paginasMs / paginas : 0;
    estado.counters["pico_MB"] = picoMb();
}

// Registers each report once for this database. The owner is looked up here, outside the timed
// code, and captured by value in the lambdas that need it.
void registrar(Ambiente& a)
{
    db::Database* b = a.banco.get();
    const qint64 dono = donoDeUmImovel(*b);
    const std::vector<std::pair<std::string, Montagem>> lista = {
        {"ControleAlugueis",
         [](db::Database& d) { return controleAlugueis(d, QStringLiteral("Maio"), 2024, true, Agora); }},
        {"PrevisaoAlugueisAno", [](db::Database& d) { return previsaoAlugueis(d, Ano2024, std::nullopt, Agora); }},
        {"RecebimentoAlugueisAno", [](db::Database& d) { return recebimentoAlugueis(d, Ano2024, Agora); }},
        {"ResumoLocacaoAno", [](db::Database& d) { return resumoLocacao(d, Ano2024, std::nullopt, Agora); }},
        {"Renovacoes", [](db::Database& d) { return renovacoes(d, Agora); }},
        {"BoletosAno", [](db::Database& d) { return boletos(d, Ano2024, Agora); }},
        {"Aniversariantes", [](db::Database& d) { return aniversariantes(d, 5, Agora); }},
        {"ControleParcelamento",
         [](db::Database& d) {
             return controleParcelamento(d, QStringLiteral("Maio"), 2024, false, std::nullopt, Agora);
         }},
        {"LotesFinanceiro",
         [](db::Database& d) {
             return lotesFinanceiro(d, false, true, QStringLiteral("Todos"), 2024, std::nullopt, Agora);
         }},
        {"PrevisaoLotesAno", [](db::Database& d) { return previsaoLotes(d, Ano2024, std::nullopt, Agora); }},
        {"RecebimentoLotesAno", [](db::Database& d) { return recebimentoLotes(d, Ano2024, std::nullopt, Agora); }},
        {"DisponibilidadeLotes",
         [](db::Database& d) { return disponibilidadeLotes(d, std::nullopt, std::nullopt, Agora); }},
        {"ClientesLotes", [](db::Database& d) { return clientesLotes(d, 1, std::nullopt, Agora); }},
        {"VisaoGeralLotes", [](db::Database& d) { return visaoGeralLotes(d, 1, QString(), std::nullopt, Agora); }},
        {"ComissaoAno", [](db::Database& d) { return comissao(d, Ano2024, Agora); }},
        {"RepassesAno", [](db::Database& d) { return repasses(d, Ano2024, false, Agora); }},
        {"ImpostoRenda", [dono](db::Database& d) { return impostoRenda(d, dono, 2024, Agora); }},
        {"ExtratoLocadorUmImovelAno", [dono](db::Database& d) { return extratoLocador(d, dono, Ano2024, {}, Agora); }},
        {"EspolioUmImovelAno", [dono](db::Database& d) { return espolio(d, dono, Ano2024, {}, Agora); }},
    };
    // The name joins report and database, as in "BoletosAno/SQLite", so a filter can select
    // either. The benchmark keeps its own copy of f, since lista is gone when this function
    // returns.
    for (const auto& [nome, f] : lista)
        benchmark::RegisterBenchmark((nome + "/" + a.nome).c_str(), BM_Relatorio, b, f)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrarModulos();
    // Declared before the databases are opened and destroyed when main returns, by which time the
    // SQLite file inside has been closed by the clear() below.
    QTemporaryDir dir;
    pasta = &dir;
    try {
        auto sqlite = db::Database::abrirSqlite(dir.filePath(QStringLiteral("nivo.sqlite3")));
        apoiobench::gerarImobiliaria("SQLite", *sqlite, apoiobench::tamanhoDeImobiliaria(Hoje));
        ambientes().push_back({"SQLite", std::move(sqlite)});
        if (apoiobench::temServidorPg()) {
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            // The process id keeps two runs on the same server from using the same database name.
            bancoPg = QStringLiteral("nivo_bench_relatorios_%1").arg(QCoreApplication::applicationPid());
            apoiobench::criarBancoPg(*admin, bancoPg);
            auto pg = db::Database::abrirPostgres(servidorPg(bancoPg));
            apoiobench::gerarImobiliaria("PostgreSQL", *pg, apoiobench::tamanhoDeImobiliaria(Hoje));
            ambientes().push_back({"PostgreSQL", std::move(pg)});
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    // Registration waits until both databases are filled, because registrar already queries them.
    for (auto& a : ambientes())
        registrar(a);
    const int r = apoiobench::rodar();
    // Closes the databases first: PostgreSQL refuses to drop one that still has connections.
    ambientes().clear();
    if (admin)
        apoiobench::apagarBancoPg(*admin, bancoPg);
    // admin is a global, so it is closed by hand here while the application object still exists.
    admin.reset();
    return r;
}
