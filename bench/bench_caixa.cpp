// The cash book at 100,000 entries (made by the generator, as
// `nivo-gerador --caixa 100000`): the cash screen shown on a day (target
// under 150 ms), changing its date with the balances recomputed (under
// 30 ms), one posting through the posting service with its action-log row
// and its commit (under 5 ms on SQLite), and the month's detail report to PDF
// (under 2 s). On SQLite, and on PostgreSQL when NIVO_PG_HOST names a server.
#include "bench/apoio_agencia.h"
#include "platform/report/relatorio.h"
#include "rentals/caixa/caixa.h"
#include "rentals/caixa/caixa_relatorios.h"
#include "rentals/caixa/lancamento_regras.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <memory>

namespace {

using namespace apoiobench;

const QDate hoje(2025, 6, 30);

using Ambiente = Agencia;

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

} // namespace

int main(int argc, char** argv)
{
    semTela();
    QApplication app(argc, argv);
    iniciar(argc, argv);
    Agencias<Ambiente> agencias(QStringLiteral("nivo_bench_caixa"));
    if (!agencias.montar(tamanho()))
        return 1;
    for (Ambiente* a : agencias.lista()) {
        medir("TelaDoCaixa", BM_TelaDoCaixa, a);
        medir("MudarData", BM_MudarData, a);
        medir("Saldos", BM_Saldos, a);
        medir("Lancamento", BM_Lancamento, a);
        medir("DetalhamentoDoMesEmPdf", BM_DetalhamentoDoMesEmPdf, a);
    }
    const int r = rodar();
    agencias.fechar();
    return r;
}
