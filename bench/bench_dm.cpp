// The data module at an agency's size (10,000 people, 5,000 properties,
// 300,000 rents, 100,000 cash entries, 50,000 instalments, made by the
// generator): a new empty data folder (target under 1 s), creating the data
// module and opening every table in the start-up order (target under 300 ms),
// and the start-up purge of 50,000 old action-log rows. On SQLite, and on
// PostgreSQL when NIVO_PG_HOST names a server (the test cluster).
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/text/currency.h"
#include "modelo/dm_banco.h"

#include <QtCore/QCoreApplication>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);

// A program folder whose database name leads to the agency's data.
struct Ambiente {
    std::string nome;
    QTemporaryDir pasta;
    OpcoesDm opcoes;
    std::unique_ptr<db::Database> banco; // a connection of its own, for the purge
};

std::vector<std::unique_ptr<Ambiente>>& ambientes()
{
    static std::vector<std::unique_ptr<Ambiente>> lista;
    return lista;
}

std::unique_ptr<db::Database> admin;
QStringList bancosPg;

QString novoBancoPg()
{
    const QString nome =
        QStringLiteral("nivo_bench_dm_%1_%2").arg(QCoreApplication::applicationPid()).arg(bancosPg.size());
    criarBancoPg(*admin, nome);
    bancosPg << nome;
    return nome;
}

void BM_NovaPastaDeDados(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        auto pasta = std::make_unique<QTemporaryDir>();
        estado.ResumeTiming();
        auto dm = std::make_unique<TdmDados>(opcoesSqlite(*pasta, hoje));
        if (!dm->bancoCriado())
            estado.SkipWithError("o banco não foi criado");
        estado.PauseTiming();
        dm.reset();
        pasta.reset();
        estado.ResumeTiming();
    }
}

void BM_BancoPostgresNovo(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        QTemporaryDir pasta;
        const OpcoesDm o = opcoesPg(pasta, novoBancoPg(), hoje);
        estado.ResumeTiming();
        auto dm = std::make_unique<TdmDados>(o);
        if (!dm->bancoCriado())
            estado.SkipWithError("o banco não foi criado");
        estado.PauseTiming();
        dm.reset();
        estado.ResumeTiming();
    }
}

void BM_CriarModuloEAbrirTabelas(benchmark::State& estado, Ambiente* a)
{
    for (auto _ : estado) {
        auto dm = std::make_unique<TdmDados>(a->opcoes);
        const QStringList falhas = dm->abrirTabelas();
        if (!falhas.isEmpty())
            estado.SkipWithError(falhas.join(QStringLiteral(", ")).toStdString().c_str());
        estado.PauseTiming(); // closing is not part of the start-up
        dm.reset();
        estado.ResumeTiming();
    }
}

void BM_PurgaDoLog50000(benchmark::State& estado, Ambiente* a)
{
    quint64 semente = 1;
    for (auto _ : estado) {
        estado.PauseTiming();
        gerador::gerarLog(*a->banco, semente++, hoje, 50000, 91, 600);
        estado.ResumeTiming();
        if (!dmbanco::limparLog(*a->banco, hoje))
            estado.SkipWithError("a purga falhou");
    }
}

// 10,000 posts of the agency's share rows through the data module, each with
// its action-log row written by the save rules, in one transaction (as a
// generation or an import writes them).
void BM_Posts10000ComLog(benchmark::State& estado, Ambiente* a)
{
    auto dm = std::make_unique<TdmDados>(a->opcoes);
    db::Table& t = *dm->TblC_Debitos;
    t.open();
    const auto logs = [&] { return dm->banco().valor(QStringLiteral("SELECT COUNT(*) FROM log")).toLongLong(); };
    const qint64 antes = logs();
    const quint64 comandos = dm->banco().comandosExecutados();
    for (auto _ : estado) {
        db::Transacao tx(dm->banco());
        for (int i = 0; i < 10000; ++i) {
            t.append();
            t.campo(campos::C_Debitos::Imovel).setAsFloat(i % 5000 + 1);
            t.campo(campos::C_Debitos::Mes).setAsString(QStringLiteral("Dezembro"));
            t.campo(campos::C_Debitos::Ano).setAsFloat(2026);
            t.campo(campos::C_Debitos::Descricao).setAsString(QStringLiteral("Comissão"));
            t.campo(campos::C_Debitos::Vencimento).setAsDate(QDate(2026, 12, 10));
            t.campo(campos::C_Debitos::Valor).setAsCurrency(Currency::fromCentavos(12050));
            t.post();
        }
        tx.confirmar();
    }
    estado.counters["linhasDoLog"] = static_cast<double>(logs() - antes);
    // Statements sent to the database per post, its log row included.
    estado.counters["comandosPorPost"] =
        static_cast<double>(dm->banco().comandosExecutados() - comandos) / (10000.0 * estado.iterations());
}

void preparar(const std::string& nome, OpcoesDm opcoes, std::unique_ptr<db::Database> banco,
              std::unique_ptr<Ambiente> a)
{
    gerarImobiliaria(nome, *banco, tamanhoDeImobiliaria(hoje));
    a->nome = nome;
    a->opcoes = std::move(opcoes);
    a->banco = std::move(banco);
    ambientes().push_back(std::move(a));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const apoiobench::AoSair fechar([] {
        ambientes().clear();
        admin.reset();
    });
    benchmark::Initialize(&argc, argv);
    // The modules' save rules, buttons and openers, as the program registers them.
    registrarModulos();
    try {
        {
            auto a = std::make_unique<Ambiente>();
            OpcoesDm o = opcoesSqlite(a->pasta, hoje);
            const auto local = configbanco::resolver(o.aliasBanco, o.pastaPrograma, *o.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            preparar("SQLite", o, std::move(aberto.banco), std::move(a));
        }
        if (temServidorPg()) {
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            auto a = std::make_unique<Ambiente>();
            const QString banco = novoBancoPg();
            OpcoesDm o = opcoesPg(a->pasta, banco, hoje);
            preparar("PostgreSQL", o, db::Database::abrirPostgres(servidorPg(banco)), std::move(a));
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }

    benchmark::RegisterBenchmark("NovaPastaDeDados/SQLite", BM_NovaPastaDeDados)->Unit(benchmark::kMillisecond);
    if (admin)
        benchmark::RegisterBenchmark("BancoNovo/PostgreSQL", BM_BancoPostgresNovo)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    for (auto& a : ambientes()) {
        benchmark::RegisterBenchmark(("CriarModuloEAbrirTabelas/" + a->nome).c_str(), BM_CriarModuloEAbrirTabelas,
                                     a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Posts10000ComLog/" + a->nome).c_str(), BM_Posts10000ComLog, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("PurgaDoLog50000/" + a->nome).c_str(), BM_PurgaDoLog50000, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    const int r = rodar();
    ambientes().clear();
    if (admin) {
        for (const QString& b : bancosPg)
            apagarBancoPg(*admin, b);
    }
    return r;
}
