// One boleto per PDF, as the billing form writes a slip to attach to an e-mail:
// GerarPDF of 100 different titles (four banks, different payers, amounts, due
// dates and instructions) in one process. Targets: at most 15 ms and 25 KB per
// one-slip PDF. Beside it, 200 slip pages of different titles in one PDF (what
// a bulk print of bank slips would write): at most 3 KB a slip, the fonts and
// bank logos stored once for all the pages.
//
//   build/bench/bench_boleto_pdf
#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/preencher_layout.h"
#include "boleto/layout/saida_boleto.h"
#include "boleto/motor/relogio.h"
#include "platform/report/saida.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

std::vector<TTitulo> titulos(int n)
{
    static const char* const bancos[] = {"237", "409", "748", "356"};
    static const char* const nomes[] = {"Ana Beatriz Gonçalves", "João Pedro de Araújo Lima", "Condomínio Edifício Ipê",
                                        "Marcos Vinícius Teixeira", "Lúcia Helena Prates"};
    std::vector<TTitulo> v;
    for (int i = 0; i < n; ++i) {
        TTitulo t = tituloDeTeste(i, QString::fromLatin1(bancos[i % 4]));
        t.Sacado.Nome = QStringLiteral("%1 %2").arg(QString::fromUtf8(nomes[i % 5])).arg(i);
        t.Sacado.NumeroCPFCGC = QStringLiteral("%1").arg(10000000000LL + i * 7919LL);
        t.DataVencimento = QDate(2024, 1, 10).addMonths(i % 24);
        t.ValorDocumento = Currency::fromCentavos(85000 + i * 1371);
        t.Carteira = i % 3 ? QStringLiteral("17") : QStringLiteral("01");
        t.ValorMoraJuros = Currency::fromCentavos(30 + i);
        t.DataMoraJuros = t.DataVencimento.addDays(1);
        if (i % 2)
            t.ValorAbatimento = Currency::fromReais(10);
        t.Instrucoes =
            QStringList{QStringLiteral("Aluguel de %1.").arg(t.DataVencimento.toString(QStringLiteral("MM/yyyy"))),
                        QStringLiteral("Não receber após 30 dias do vencimento.")};
        v.push_back(std::move(t));
    }
    return v;
}

void BM_GerarPdfDe100Titulos(benchmark::State& state)
{
    const relogio::Fixo hoje(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    std::vector<TTitulo> ts = titulos(100);
    QTemporaryDir dir;
    // Fonts and logos are loaded once per program: the first slip is not timed.
    GerarPDF(ts[0], dir.filePath(QStringLiteral("aquecimento.pdf")), QString());

    double maiorKb = 0, somaKb = 0, somaMs = 0;
    int arquivos = 0;
    for (auto _ : state) {
        QElapsedTimer relogioPdf;
        relogioPdf.start();
        for (std::size_t i = 0; i < ts.size(); ++i)
            GerarPDF(ts[i], dir.filePath(QStringLiteral("boleto-%1.pdf").arg(i)), QString());
        somaMs += double(relogioPdf.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const double kb = double(QFileInfo(dir.filePath(QStringLiteral("boleto-%1.pdf").arg(i))).size()) / 1024.0;
            maiorKb = std::max(maiorKb, kb);
            somaKb += kb;
            ++arquivos;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(ts.size()));
    state.counters["ms_por_pdf"] = somaMs / std::max(1, arquivos);
    state.counters["kB_medio"] = somaKb / std::max(1, arquivos);
    state.counters["kB_maior"] = maiorKb;
}
BENCHMARK(BM_GerarPdfDe100Titulos)->Unit(benchmark::kMillisecond)->Iterations(5);

// The slip pages of many titles, one after the other in one document.
class Boletos final : public relatorio::DocumentoPaginado {
public:
    explicit Boletos(std::vector<TLayoutBoleto>& layouts) : m_layouts(layouts) {}
    QPageLayout layoutPagina() const override { return m_layouts.front().layoutPagina(); }
    int paginas() const override { return int(m_layouts.size()); }
    void pintarPagina(QPainter& p, int indice) const override { m_layouts[std::size_t(indice)].pintarPagina(p, 0); }

private:
    std::vector<TLayoutBoleto>& m_layouts;
};

void BM_PdfDe200Boletos(benchmark::State& state)
{
    const relogio::Fixo hoje(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    std::vector<TTitulo> ts = titulos(200);
    QTemporaryDir dir;
    const QString pasta = qEnvironmentVariable("NIVO_BENCH_PASTA"); // keeps the PDF for a look
    const QString caminho = (pasta.isEmpty() ? dir.path() : pasta) + QStringLiteral("/boletos-200.pdf");
    double somaMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        std::vector<TLayoutBoleto> layouts(ts.size());
        for (std::size_t i = 0; i < ts.size(); ++i)
            PreencherLayout(ts[i], layouts[i]);
        Boletos doc(layouts);
        QString erro;
        if (!relatorio::gerarPdf(doc, caminho, &erro)) {
            state.SkipWithError(erro.toStdString().c_str());
            return;
        }
        somaMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double kb = double(QFileInfo(caminho).size()) / 1024.0;
    state.SetItemsProcessed(state.iterations() * std::int64_t(ts.size()));
    state.counters["kB_por_boleto"] = kb / double(ts.size());
    state.counters["ms_por_boleto"] = somaMs / double(state.iterations()) / double(ts.size());
    state.counters["pdf_kB"] = kb;
}
BENCHMARK(BM_PdfDe200Boletos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
