// The RTF reader and the filter parser on hostile input, as a memo or a filter
// text may arrive from an imported file: deep group nesting, thousands of tab
// stops copied into every group and paragraph, deep parentheses and "not".
// Each case also reports the peak memory of one read ("MB_pico"), measured in
// a child process limited to 4 GB (a read that fails there is reported as an
// error instead of a time).
//
//   build/bench/bench_rtf --benchmark_min_time=0.01
#include "platform/db/erro.h"
#include "platform/db/filtro.h"
#include "platform/text/rtf.h"
#include "platform/text/rtf_documento.h"

#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <benchmark/benchmark.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Peak resident memory of running `f` once, in MB above a child that does
// nothing; negative when the child did not finish normally.
double picoMB(const std::function<void()>& f)
{
    auto medir = [](const std::function<void()>& g) -> long {
        const pid_t filho = ::fork();
        if (filho < 0)
            return -1;
        if (filho == 0) {
            rlimit r{4096L << 20, 4096L << 20};
            ::setrlimit(RLIMIT_AS, &r);
            try {
                g();
            } catch (const db::Erro&) {
                // a refused filter is a finished analysis
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int estado = 0;
        rusage uso{};
        if (::wait4(filho, &estado, 0, &uso) != filho || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
            return -1;
        return uso.ru_maxrss; // KB
    };
    const long base = medir([] {});
    const long pico = medir(f);
    return pico < 0 ? -1 : double(pico - base) / 1024.0;
}

// `tabs` tab stops, then `grupos` nested groups, then a word.
QString tabsEGrupos(int tabs, int grupos)
{
    QString s = QStringLiteral("{\\rtf1\\ansi\\pard");
    for (int i = 0; i < tabs; ++i)
        s += QStringLiteral("\\tx%1").arg((tabs - i) * 7);
    s += QString(grupos, u'{') + QStringLiteral("texto") + QString(grupos, u'}') + u'}';
    return s;
}

// `tabs` tab stops and `paragrafos` empty paragraphs that keep them.
QString tabsEParagrafos(int tabs, int paragrafos)
{
    QString s = QStringLiteral("{\\rtf1\\ansi\\pard");
    for (int i = 0; i < tabs; ++i)
        s += QStringLiteral("\\tx%1").arg((tabs - i) * 7);
    s += QStringLiteral("\\par").repeated(paragrafos) + u'}';
    return s;
}

// A contract clause as the rich-edit writes it, repeated to about `kb` KB.
QString memoComum(int kb)
{
    const QString paragrafo =
        QStringLiteral("\\pard\\qj\\li360\\sa120\\tx1440\\tqr\\tx8505\\f0\\fs20 O LOCAT\\'c1RIO pagar\\'e1 o aluguel "
                       "mensal de {\\b R$ 1.234,50} at\\'e9 o dia 10 de cada m\\'eas, \\i sob pena de multa\\i0 .\\tab "
                       "Cl\\'e1usula\\tab 3\\par\n");
    QString s = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
                               "{\\colortbl ;\\red192\\green0\\blue0;}\n");
    while (s.size() < kb * 1024)
        s += paragrafo;
    return s + u'}';
}

void lerRtf(benchmark::State& estado, const QString& texto)
{
    estado.counters["KB"] = double(texto.size()) / 1024.0;
    const double mb = picoMB([&] { benchmark::DoNotOptimize(rtf::ler(QStringView(texto))); });
    if (mb < 0) {
        estado.SkipWithError("a leitura não terminou (memória esgotada ou falha)");
        return;
    }
    estado.counters["MB_pico"] = mb;
    for (auto _ : estado)
        benchmark::DoNotOptimize(rtf::ler(QStringView(texto)));
}

void BM_RtfGruposAninhados(benchmark::State& e)
{
    const int n = int(e.range(0));
    lerRtf(e, QStringLiteral("{\\rtf1 ") + QString(n, u'{') + QString(n, u'}') + u'}');
}
// Stops written once and copied into every group: 10,000 stops and 12,000
// groups make the memo of about 104 KB that took 800 MB.
void BM_RtfTabsEGrupos(benchmark::State& e)
{
    lerRtf(e, tabsEGrupos(int(e.range(0)), int(e.range(1))));
}
// Stops kept by every paragraph; one paragraph with 20,000 stops.
void BM_RtfTabsEParagrafos(benchmark::State& e)
{
    lerRtf(e, tabsEParagrafos(int(e.range(0)), int(e.range(1))));
}
// Escaped bytes of another code page between plain letters: every run of
// bytes is decoded on its own.
void BM_RtfPaginaDeCodigo_1MB(benchmark::State& e)
{
    lerRtf(e, QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 ") + QStringLiteral("\\'e0a").repeated(256 * 1024) + u'}');
}
void BM_RtfMemoComum_1MB(benchmark::State& e)
{
    lerRtf(e, memoComum(1024));
}

// The same memos on to the document an editor or a report shows.
void BM_RtfDocumento(benchmark::State& e)
{
    const QString texto = e.range(0) == 0 ? tabsEGrupos(60000, 500000) : tabsEParagrafos(32, int(e.range(1)));
    const double mb = picoMB([&] {
        QTextDocument doc;
        rtf::lerDocumento(texto, doc);
    });
    if (mb < 0) {
        e.SkipWithError("a leitura não terminou (memória esgotada ou falha)");
        return;
    }
    e.counters["KB"] = double(texto.size()) / 1024.0;
    e.counters["MB_pico"] = mb;
    for (auto _ : e) {
        QTextDocument doc;
        rtf::lerDocumento(texto, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
}

BENCHMARK(BM_RtfGruposAninhados)->Arg(512 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTabsEGrupos)
    ->Args({10000, 12000})
    ->Args({15000, 20000})
    ->Args({60000, 500000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTabsEParagrafos)->Args({20000, 1})->Args({32, 250000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfPaginaDeCodigo_1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfMemoComum_1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfDocumento)->Args({0, 0})->Args({1, 10000})->Args({1, 250000})->Unit(benchmark::kMillisecond);

// A filter text nested `n` levels: parentheses or "not". A text the parser
// refuses still counts (the refusal is what is timed).
void analisarFiltro(benchmark::State& estado, const QString& texto)
{
    bool recusado = false;
    const double mb = picoMB([&] { (void)db::Filtro::analisar(texto); });
    if (mb < 0) {
        estado.SkipWithError("a análise não terminou (pilha esgotada ou falha)");
        return;
    }
    estado.counters["MB_pico"] = mb;
    for (auto _ : estado) {
        try {
            benchmark::DoNotOptimize(db::Filtro::analisar(texto));
        } catch (const db::Erro&) {
            recusado = true;
        }
    }
    estado.counters["recusado"] = recusado ? 1 : 0;
}

void BM_FiltroParenteses(benchmark::State& e)
{
    const int n = int(e.range(0));
    analisarFiltro(e, QString(n, u'(') + QStringLiteral("A = 1") + QString(n, u')'));
}
void BM_FiltroNot(benchmark::State& e)
{
    analisarFiltro(e, QStringLiteral("not ").repeated(int(e.range(0))) + QStringLiteral("A = 1"));
}
void BM_FiltroLongoSemAninhar(benchmark::State& e)
{
    QStringList partes;
    for (int i = 0; i < e.range(0); ++i)
        partes << QStringLiteral("(Codigo = %1 and Nome <> 'x%1')").arg(i);
    analisarFiltro(e, partes.join(QStringLiteral(" or ")));
}

BENCHMARK(BM_FiltroParenteses)->Arg(100)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiltroNot)->Arg(100)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiltroLongoSemAninhar)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the documents
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
