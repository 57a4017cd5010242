// The start-up of the main program up to the login panel on an agency's data
// (10,000 people, 5,000 properties, 300,000 rents, 100,000 cash entries, made
// by the generator): the data module with its database, every table opened in
// the start-up order, the update check's forms, the main window shown with its
// clean-up statements. Target under 1.5 s. On SQLite, and on PostgreSQL when
// NIVO_PG_HOST names a server (the test cluster). InicioComPainel adds the
// information panel the clerk gets after the login (counts, late rents and
// lots, anniversaries, lot notices): target under 0.5 s on SQLite, 0.8 s on
// PostgreSQL. The clock stands at the agency's own date, so that the late rents
// and instalments are those of the generated agency whatever the day of the run
// (NIVO_BENCH_HOJE moves it).
#include "bench/apoio_imobiliaria.h"
#include "core/atualiza.h"
#include "modelo/dm_banco.h"
#include "core/erros_registro.h"
#include "core/inicializacao.h"
#include "core/main_modulos.h"
#include "core/painel.h"
#include "core/principal.h"
#include "platform/os/relogio.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);

struct Ambiente {
    std::string nome;
    QTemporaryDir pasta;
    OpcoesDm opcoes;
};

std::vector<std::unique_ptr<Ambiente>> ambientes;
std::unique_ptr<db::Database> admin;
QStringList bancosPg;

// Start-up to the login panel, as core/main.cpp runs it; with `comPainel`,
// then the information panel's rebuild that follows the login.
void BM_Inicio(benchmark::State& estado, Ambiente* a, bool comPainel)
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
        if (!janela->painelSenha()->isVisible())
            estado.SkipWithError("o painel de login não apareceu");
        if (comPainel) {
            const painel::Painel p = painel::montar(dm->banco(), relogio::hoje());
            estado.counters["lotes_atrasados"] = static_cast<double>(p.lotesAtrasados.size());
            estado.counters["imoveis_atrasados"] = static_cast<double>(p.imoveisAtrasados.size());
        }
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

// NIVO_BENCH_ALUGUEIS: how many rents the agency gets (300,000 when not set),
// to see whether the start-up grows with them. NIVO_BENCH_SEM_INDICE_PARCIAL=1
// drops the rents' index of null charges, as a database without it starts.
void preparar(const std::string& nome, std::unique_ptr<Ambiente> a, db::Database& banco)
{
    gerador::Parametros p = tamanhoDeImobiliaria(hoje);
    if (const int n = qEnvironmentVariableIntValue("NIVO_BENCH_ALUGUEIS"); n > 0)
        p.alugueis = n;
    gerarImobiliaria(nome, banco, p);
    if (qEnvironmentVariableIntValue("NIVO_BENCH_SEM_INDICE_PARCIAL") == 1) {
        banco.executar(QStringLiteral("DROP INDEX alugueis__porencargonulo"));
        std::cerr << "  sem o índice parcial dos encargos nulos" << std::endl;
    }
    // The agency as it stands after its first start: the clean-up has run once.
    inicio::limpezaInicial(banco);
    // A server's autovacuum has long since marked the pages of a working
    // agency's tables as visible; a freshly filled one gets it here.
    if (banco.ehPostgres())
        banco.executar(QStringLiteral("VACUUM ANALYZE"));
    a->nome = nome;
    ambientes.push_back(std::move(a));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoNivo app(argc, argv);
    // NIVO_BENCH_HOJE=aaaa-mm-dd moves the clock (not the agency): a later
    // day finds more rents and instalments late.
    const QDate dia = QDate::fromString(qEnvironmentVariable("NIVO_BENCH_HOJE"), Qt::ISODate);
    const relogio::Fixo relogioFixo(QDateTime(dia.isValid() ? dia : hoje, QTime(10, 0)));
    const apoiobench::AoSair fechar([] {
        ambientes.clear();
        admin.reset();
    });
    benchmark::Initialize(&argc, argv);
    // The modules' save rules, buttons and openers, as the program registers them.
    registrarModulos();
    inicio::FormataData();
    try {
        {
            auto a = std::make_unique<Ambiente>();
            a->opcoes = opcoesSqlite(a->pasta, hoje);
            const auto local =
                configbanco::resolver(a->opcoes.aliasBanco, a->opcoes.pastaPrograma, *a->opcoes.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            preparar("SQLite", std::move(a), *aberto.banco);
        }
        if (temServidorPg()) {
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            const QString nome = QStringLiteral("nivo_bench_inicio_%1").arg(QCoreApplication::applicationPid());
            criarBancoPg(*admin, nome);
            bancosPg << nome;
            auto a = std::make_unique<Ambiente>();
            a->opcoes = opcoesPg(a->pasta, nome, hoje);
            auto banco = db::Database::abrirPostgres(servidorPg(nome));
            preparar("PostgreSQL", std::move(a), *banco);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }

    for (auto& a : ambientes)
        benchmark::RegisterBenchmark(("InicioAteOLogin/" + a->nome).c_str(), BM_Inicio, a.get(), false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    for (auto& a : ambientes)
        benchmark::RegisterBenchmark(("InicioComPainel/" + a->nome).c_str(), BM_Inicio, a.get(), true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    for (auto& a : ambientes)
        benchmark::RegisterBenchmark(("LimpezaInicial/" + a->nome).c_str(), BM_LimpezaInicial, a.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    const int r = rodar();
    ambientes.clear();
    if (admin)
        for (const QString& b : bancosPg)
            apagarBancoPg(*admin, b);
    return r;
}
