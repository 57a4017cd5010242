// The boleto engine at volume: barcode and digitable line for a million titles,
// a remittance of 100,000 titles written to disk, and a return file of 100,000
// detail lines read back. The bank is the engine tests' example bank (CNAB 400),
// built on the same toolkit as the real ones.
//
//   build/bench/bench_motorboleto --benchmark_time_unit=ms
#include "billing/motor/codigo_barras.h"
#include "billing/motor/registro_bancos.h"
#include "billing/motor/remessa.h"
#include "tests/billing/motor/banco_exemplo.h"
#include "tests/billing/motor/linha_retorno.h"
#include "tests/billing/motor/titulos_teste.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const TBancoExemplo Exemplo;
const RegistroTemporarioBanco Registro(Exemplo);

std::vector<TTitulo> titulos(int n)
{
    std::vector<TTitulo> v;
    v.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        TTitulo t = tituloDeTeste(i);
        t.DataVencimento = QDate(2024, 1, 1).addDays(i % 800);
        t.ValorDocumento = Currency::fromCentavos(10000 + i * 7);
        v.push_back(std::move(t));
    }
    return v;
}

void BM_CodigoBarrasELinhaDigitavel(benchmark::State& state)
{
    const std::vector<TTitulo> ts = titulos(1000);
    const int n = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const TCodigoBarras cb = ts[std::size_t(i % 1000)].MontarCodigoBarras();
            QString linha = MontarLinhaDigitavel(cb);
            benchmark::DoNotOptimize(linha);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CodigoBarrasELinhaDigitavel)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_GerarRemessa(benchmark::State& state)
{
    QTemporaryDir dir;
    TRemessa r;
    r.NomeArquivo = dir.filePath(QStringLiteral("remessa.rem"));
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    r.NumeroArquivo = 1;
    for (TTitulo& t : titulos(int(state.range(0))))
        r.Titulos.Adicionar(std::move(t));
    for (auto _ : state) {
        r.LayoutArquivo = laCNAB400;
        benchmark::DoNotOptimize(r.GerarArquivoRemessa());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GerarRemessa)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_LerRetorno(benchmark::State& state)
{
    QTemporaryDir dir;
    const int n = int(state.range(0));
    QStringList linhas{cnab::LinhaFixa(linharetorno::cabecalho400(u"900"))
                           .campo(47, 30, cnab::Formato::A, "IMOBILIARIA")
                           .campo(95, 6, cnab::Formato::DDMMAA, QDate(2024, 3, 12))
                           .campo(107, 7, cnab::Formato::N, 1)};
    for (int i = 0; i < n; ++i) {
        TTitulo t;
        t.NossoNumero = QString::number(i);
        t.SeuNumero = QStringLiteral("ALUGUEL %1").arg(i);
        t.OcorrenciaOriginal = QStringLiteral("06");
        t.DataOcorrencia = QDate(2024, 3, 11);
        t.DataVencimento = QDate(2024, 3, 10);
        t.ValorDocumento = Currency::fromCentavos(150000 + i);
        t.ValorRecebido = Currency::fromCentavos(150000 + i);
        t.DataCredito = QDate(2024, 3, 12);
        linhas << cnab::Escrever(exemplo::DetalheRetorno, t);
    }
    linhas << linharetorno::trailer400();
    TRemessa r;
    r.NomeArquivo = dir.filePath(QStringLiteral("retorno.ret"));
    linharetorno::gravar(r.NomeArquivo, linhas);
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.LerArquivoRetorno());
        if (r.Titulos.Count() != n)
            state.SkipWithError("títulos faltando");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LerRetorno)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
