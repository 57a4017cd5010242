// The cash book at 100,000 entries (made by the generator, as
// `nivo-gerador --caixa 100000`): the cash screen shown on a day (target
// under 150 ms), changing its date with the balances recomputed (under
// 30 ms), one posting through the posting service with its action-log row
// and its commit (under 5 ms on SQLite), and the month's detail report to PDF
// (under 2 s). On SQLite, and on PostgreSQL when NIVO_PG_HOST names a server.
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "modelo/dm_banco.h"
#include "modelo/sessao.h"
#include "platform/report/relatorio.h"
#include "rentals/caixa/caixa.h"
#include "rentals/caixa/caixa_relatorios.h"
#include "rentals/caixa/lancamento_regras.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);

struct Ambiente {
    std::string nome;
    QTemporaryDir pasta;
    std::unique_ptr<TdmDados> dm;
};

std::vector<std::unique_ptr<Ambiente>>& ambientes()
{
    static std::vector<std::unique_ptr<Ambiente>> lista;
    return lista;
}

std::unique_ptr<db::Database> admin;
QString bancoPg;

gerador::Parametros tamanho()
{
    gerador::Parametros p;
    p.semente = 2025;
    p.hoje = hoje;
    p.pessoas = 1000;
    p.imoveis = 500;
    p.alugueis = 2000;
    p.caixa = 100000;
    p.contas = 2000;
    p.parcelas = 1000;
    p.boletos = 200;
    p.log = 2000;
    return p;
}

void usar(Ambiente* a)
{
    dmDados = a->dm.get();
}

void BM_TelaDoCaixa(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    for (auto _ : estado) {
        auto f = std::make_unique<TFrmCaixa>();
        f->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f->rotuloSaldo(0)->text());
        f->close();
    }
}

void BM_MudarData(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    auto f = std::make_unique<TFrmCaixa>();
    f->show();
    int i = 0;
    for (auto _ : estado)
        f->seletorData()->setDate(hoje.addDays(-(++i % 300)));
    f->close();
}

// The four balances alone (the SQL sums of a date change).
void BM_Saldos(benchmark::State& estado, Ambiente* a)
{
    int i = 0;
    for (auto _ : estado)
        benchmark::DoNotOptimize(caixa::calcularSaldos(a->dm->banco(), hoje.addDays(-(++i % 300)), 1));
}

void BM_Lancamento(benchmark::State& estado, Ambiente* a)
{
    usar(a);
    for (auto _ : estado) {
        if (!caixa::lancar(*a->dm, {.data = hoje,
                                    .caixa = 1,
                                    .conta = QStringLiteral("Recebimento de Aluguel"),
                                    .descricao = QStringLiteral("Imóvel 12 locado por: Ana Souza"),
                                    .valor = Currency::fromCentavos(85050),
                                    .entrada = true}))
            estado.SkipWithError("o lançamento falhou");
    }
}

void BM_DetalhamentoDoMesEmPdf(benchmark::State& estado, Ambiente* a)
{
    const QString pdf = a->pasta.filePath(QStringLiteral("detalhe.pdf"));
    int linhas = 0;
    for (auto _ : estado) {
        db::Database& b = a->dm->banco();
        const caixa::Detalhamento d = caixa::detalhamento(b, {QDate(2025, 5, 1), QDate(2025, 5, 31)});
        auto r = caixa::relatorioDetalhamento(caixa::dadosEmpresa(b), d, QDateTime(hoje, QTime(10, 0)), true);
        QString erro;
        if (!r->gerarPdf(pdf, &erro))
            estado.SkipWithError(erro.toStdString().c_str());
        linhas = int(d.linhas.size());
    }
    estado.counters["linhas"] = linhas;
}

void preparar(const std::string& nome, std::unique_ptr<Ambiente> a, OpcoesDm o, db::Database& banco)
{
    gerarImobiliaria(nome, banco, tamanho());
    a->nome = nome;
    a->dm = std::make_unique<TdmDados>(o);
    if (!a->dm->abrirTabelas().isEmpty())
        throw std::runtime_error("tabelas que não abriram em " + nome);
    ambientes().push_back(std::move(a));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrarModulos();
    sessao::entrar({1, QStringLiteral("bench"), 10, false});
    try {
        {
            auto a = std::make_unique<Ambiente>();
            OpcoesDm o = opcoesSqlite(a->pasta, hoje);
            const auto local = configbanco::resolver(o.aliasBanco, o.pastaPrograma, *o.arquivosConfiguracao);
            auto aberto = dmbanco::abrir(local);
            preparar("SQLite", std::move(a), o, *aberto.banco);
        }
        if (temServidorPg()) {
            admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
            bancoPg = QStringLiteral("nivo_bench_caixa_%1").arg(QCoreApplication::applicationPid());
            criarBancoPg(*admin, bancoPg);
            auto a = std::make_unique<Ambiente>();
            OpcoesDm o = opcoesPg(a->pasta, bancoPg, hoje);
            auto banco = db::Database::abrirPostgres(servidorPg(bancoPg));
            preparar("PostgreSQL", std::move(a), o, *banco);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    for (auto& a : ambientes()) {
        benchmark::RegisterBenchmark(("TelaDoCaixa/" + a->nome).c_str(), BM_TelaDoCaixa, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("MudarData/" + a->nome).c_str(), BM_MudarData, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Saldos/" + a->nome).c_str(), BM_Saldos, a.get())->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Lancamento/" + a->nome).c_str(), BM_Lancamento, a.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DetalhamentoDoMesEmPdf/" + a->nome).c_str(), BM_DetalhamentoDoMesEmPdf, a.get())
            ->Unit(benchmark::kMillisecond);
    }
    const int r = rodar();
    ambientes().clear();
    if (admin)
        apagarBancoPg(*admin, bancoPg);
    admin.reset();
    return r;
}
