// The start-up of the main program up to the login panel on an agency's data
// (10,000 people, 5,000 properties, 300,000 rents, 100,000 cash entries, made
// by the generator): the data module with its database, every table opened in
// the start-up order, the update check's forms, the main window shown with its
// clean-up statements. Target under 1.5 s. On SQLite, and on PostgreSQL when
// NIVO_PG_HOST names a server (the test cluster). The information panel is not
// part of it yet.
#include "bench/gerador/gerador.h"
#include "core/atualiza.h"
#include "core/configuracao_banco.h"
#include "core/dm.h"
#include "core/dm_banco.h"
#include "core/erros_registro.h"
#include "core/inicializacao.h"
#include "core/principal.h"
#include "platform/db/database.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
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

struct Ambiente {
    std::string nome;
    QTemporaryDir pasta;
    OpcoesDm opcoes;
};

std::vector<std::unique_ptr<Ambiente>> ambientes;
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

// Start-up to the login panel, as core/main.cpp runs it.
void BM_InicioAteOLogin(benchmark::State& estado, Ambiente* a)
{
    for (auto _ : estado) {
        auto janela = std::make_unique<TFrmPrincipal>();
        auto dm = std::make_unique<TdmDados>(a->opcoes);
        if (!inicio::abrirBanco(*dm)) {
            estado.SkipWithError("uma tabela não abriu");
            break;
        }
        auto* verificador = new VerificadorAtualizacao(inicio::contextoAtualizacao(*dm), janela.get());
        janela->definirVerificador(verificador);
        verificador->verificarNoInicio();
        janela->show();
        QCoreApplication::processEvents();
        if (!janela->PnSenha->isVisible())
            estado.SkipWithError("o painel de login não apareceu");
        estado.PauseTiming(); // closing is not part of the start-up
        janela.reset();
        dm.reset();
        erros::definirTratador({});
        estado.ResumeTiming();
    }
}

// The clean-up statements alone (nine statements over the rents and the cash book).
void BM_LimpezaInicial(benchmark::State& estado, Ambiente* a)
{
    auto dm = std::make_unique<TdmDados>(a->opcoes);
    for (auto _ : estado)
        benchmark::DoNotOptimize(inicio::limpezaInicial(dm->banco()));
}

void preparar(const std::string& nome, std::unique_ptr<Ambiente> a, db::Database& banco)
{
    std::cerr << "Gerando a imobiliária em " << nome << "..." << std::endl;
    QElapsedTimer t;
    t.start();
    const auto resumo = gerador::gerar(banco, tamanhoDeImobiliaria());
    std::cerr << "  " << resumo.texto().toStdString() << " em " << t.elapsed() / 1000.0 << " s" << std::endl;
    a->nome = nome;
    ambientes.push_back(std::move(a));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoNivo app(argc, argv);
    benchmark::Initialize(&argc, argv);
    inicio::FormataData();
    try {
        {
            auto a = std::make_unique<Ambiente>();
            a->opcoes.pastaPrograma = a->pasta.path();
            a->opcoes.aliasBanco = QStringLiteral("Nivo");
            a->opcoes.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};
            a->opcoes.hoje = hoje;
            const auto local = configbanco::resolver(a->opcoes.aliasBanco, a->opcoes.pastaPrograma,
                                                     *a->opcoes.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            preparar("SQLite", std::move(a), *aberto.banco);
        }
        if (!qEnvironmentVariableIsEmpty("NIVO_PG_HOST")) {
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            const QString nome = QStringLiteral("nivo_bench_inicio_%1").arg(QCoreApplication::applicationPid());
            admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
            admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nome));
            bancosPg << nome;
            auto a = std::make_unique<Ambiente>();
            const auto c = servidorPg(nome);
            configbanco::EntradaAlias e;
            e.tipo = configbanco::TipoBanco::PostgreSQL;
            e.servidor = c.host;
            e.porta = c.porta;
            e.banco = c.banco;
            e.usuario = c.usuario;
            const QString ini = a->pasta.filePath(QStringLiteral("motor.ini"));
            configbanco::gravarAlias(ini, QStringLiteral("Bench"), e);
            a->opcoes.pastaPrograma = a->pasta.path();
            a->opcoes.aliasBanco = QStringLiteral("Bench");
            a->opcoes.arquivosConfiguracao = configbanco::ArquivosConfiguracao{ini, {}};
            a->opcoes.hoje = hoje;
            auto banco = db::Database::abrirPostgres(c);
            preparar("PostgreSQL", std::move(a), *banco);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }

    for (auto& a : ambientes)
        benchmark::RegisterBenchmark(("InicioAteOLogin/" + a->nome).c_str(), BM_InicioAteOLogin, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    for (auto& a : ambientes)
        benchmark::RegisterBenchmark(("LimpezaInicial/" + a->nome).c_str(), BM_LimpezaInicial, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    int r = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        r = 1;
    }
    benchmark::Shutdown();
    ambientes.clear();
    if (admin)
        for (const QString& b : bancosPg)
            admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(b));
    return r;
}
