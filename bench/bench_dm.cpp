// The data module at an agency's size (10,000 people, 5,000 properties,
// 300,000 rents, 100,000 cash entries, 50,000 instalments, made by the
// generator): a new empty data folder (target under 1 s), creating the data
// module and opening every table in the start-up order (target under 300 ms),
// and the start-up purge of 50,000 old action-log rows. On SQLite, and on
// PostgreSQL when NIVO_PG_HOST names a server (the test cluster).
#include "bench/gerador/gerador.h"
#include "core/configuracao_banco.h"
#include "core/dm.h"
#include "core/dm_banco.h"
#include "platform/db/database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

const QDate hoje(2025, 6, 30);

gerador::Parametros tamanhoDeImobiliaria()
{
    gerador::Parametros p;
    p.semente = 2025;
    p.hoje = hoje;
    p.pessoas = 10000;
    p.imoveis = 5000;
    p.alugueis = 300000;
    p.caixa = 100000;
    p.contas = 10000;
    p.parcelas = 50000;
    p.boletos = 5000;
    p.log = 20000;
    return p;
}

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

db::ConfigPostgres servidorPg(const QString& banco)
{
    db::ConfigPostgres c;
    c.host = qEnvironmentVariable("NIVO_PG_HOST");
    c.porta = qEnvironmentVariableIntValue("NIVO_PG_PORT") ? qEnvironmentVariableIntValue("NIVO_PG_PORT") : 5432;
    c.usuario = qEnvironmentVariable("NIVO_PG_USER", QStringLiteral("postgres"));
    c.banco = banco;
    return c;
}

QString novoBancoPg()
{
    const QString nome = QStringLiteral("nivo_bench_dm_%1_%2").arg(QCoreApplication::applicationPid()).arg(bancosPg.size());
    admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
    admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nome));
    bancosPg << nome;
    return nome;
}

// An engine configuration naming a PostgreSQL database as the alias "Bench".
OpcoesDm opcoesPg(const QTemporaryDir& pasta, const QString& banco)
{
    const auto c = servidorPg(banco);
    configbanco::EntradaAlias e;
    e.tipo = configbanco::TipoBanco::PostgreSQL;
    e.servidor = c.host;
    e.porta = c.porta;
    e.banco = c.banco;
    e.usuario = c.usuario;
    const QString ini = pasta.filePath(QStringLiteral("motor.ini"));
    configbanco::gravarAlias(ini, QStringLiteral("Bench"), e);
    OpcoesDm o;
    o.pastaPrograma = pasta.path();
    o.aliasBanco = QStringLiteral("Bench");
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{ini, {}};
    o.hoje = hoje;
    return o;
}

OpcoesDm opcoesSqlite(const QTemporaryDir& pasta)
{
    OpcoesDm o;
    o.pastaPrograma = pasta.path();
    o.aliasBanco = QStringLiteral("Nivo");
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};
    o.hoje = hoje;
    return o;
}

void BM_NovaPastaDeDados(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        auto pasta = std::make_unique<QTemporaryDir>();
        estado.ResumeTiming();
        auto dm = std::make_unique<TdmDados>(opcoesSqlite(*pasta));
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
        const OpcoesDm o = opcoesPg(pasta, novoBancoPg());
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

void preparar(const std::string& nome, OpcoesDm opcoes, std::unique_ptr<db::Database> banco,
              std::unique_ptr<Ambiente> a)
{
    std::cerr << "Gerando a imobiliária em " << nome << "..." << std::endl;
    QElapsedTimer t;
    t.start();
    const auto resumo = gerador::gerar(*banco, tamanhoDeImobiliaria());
    std::cerr << "  " << resumo.texto().toStdString() << " em " << t.elapsed() / 1000.0 << " s" << std::endl;
    a->nome = nome;
    a->opcoes = std::move(opcoes);
    a->banco = std::move(banco);
    ambientes().push_back(std::move(a));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        {
            auto a = std::make_unique<Ambiente>();
            OpcoesDm o = opcoesSqlite(a->pasta);
            const auto local = configbanco::resolver(o.aliasBanco, o.pastaPrograma, *o.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            preparar("SQLite", o, std::move(aberto.banco), std::move(a));
        }
        if (!qEnvironmentVariableIsEmpty("NIVO_PG_HOST")) {
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            auto a = std::make_unique<Ambiente>();
            const QString banco = novoBancoPg();
            OpcoesDm o = opcoesPg(a->pasta, banco);
            preparar("PostgreSQL", o, db::Database::abrirPostgres(servidorPg(banco)), std::move(a));
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }

    benchmark::RegisterBenchmark("NovaPastaDeDados/SQLite", BM_NovaPastaDeDados)->Unit(benchmark::kMillisecond);
    if (admin)
        benchmark::RegisterBenchmark("BancoNovo/PostgreSQL", BM_BancoPostgresNovo)->Unit(benchmark::kMillisecond)->Iterations(5);
    for (auto& a : ambientes()) {
        benchmark::RegisterBenchmark(("CriarModuloEAbrirTabelas/" + a->nome).c_str(), BM_CriarModuloEAbrirTabelas, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PurgaDoLog50000/" + a->nome).c_str(), BM_PurgaDoLog50000, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    int r = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        r = 1;
    }
    benchmark::Shutdown();
    ambientes().clear();
    if (admin) {
        for (const QString& b : bancosPg)
            admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(b));
    }
    return r;
}
