// The report generator's listing over a SQLite database of N people: the
// statement built, the rows read forward on the read-only connection and the
// pages prepared. Target: 2,000 rows under 1 s; 100,000 rows measured (time,
// pages, peak memory of the process). The preview's way (the first page laid
// out and painted, the rest as the preview lays it out) is measured first, in
// a process whose peak memory no full layout has raised yet: time and memory
// to the first page, and the time per page against bench_relatorio's.
#include "modelo/dm_banco.h"
#include "reports/gerador/gerador_relatorios.h"
#include "reports/gerador/gerador_sql.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double picoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// The process's resident memory now (not its peak).
double residenteMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

QString gerarBanco(const QTemporaryDir& dir, int n)
{
    const QString arquivo = dir.filePath(QStringLiteral("nivo.sqlite3"));
    auto banco = db::Database::abrirSqlite(arquivo);
    dmbanco::criarSeVazio(*banco);
    db::Transacao t(*banco);
    for (int i = 1; i <= n; ++i)
        banco->executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cidade, endereco) VALUES (?, ?, ?, ?)"),
                        {double(i), QStringLiteral("Cliente %1 de Oliveira Santos").arg(i),
                         i % 2 ? QStringLiteral("Campinas") : QStringLiteral("Goiânia"),
                         QStringLiteral("Rua %1, número %2").arg(i % 300).arg(i)});
    t.confirmar();
    return arquivo;
}

gerador::Definicao definicao()
{
    gerador::Definicao d;
    d.sql = QStringLiteral("SELECT \r\nCodigo\r\n,\r\nNome\r\n,\r\nCidade\r\n,\r\nEndereco\r\n FROM Clientes");
    d.ordenacao = QStringLiteral("Nome");
    return d;
}

// Every page laid out before anything is shown (printing and PDF).
void BM_ListagemGerador(benchmark::State& state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString arquivo = gerarBanco(dir, n);
    const gerador::Definicao d = definicao();
    int paginas = 0;
    for (auto _ : state) {
        auto leitura = db::Database::abrirSqliteLeitura(arquivo);
        gerador::Consulta c = gerador::montarConsulta(d);
        auto q = gerador::abrirConsulta(*leitura, c);
        auto r = gerador::relatorioListagem(std::move(q), c, {}, QDateTime::currentDateTime());
        paginas = r->preparar()->paginas();
    }
    state.counters["paginas"] = paginas;
    state.counters["pico_MB"] = picoMb();
}
BENCHMARK(BM_ListagemGerador)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the preview does: the statement run, the first page laid out and
// painted (the time measured, "primeira_pagina"), then the rest laid out in
// the preview's slices ("ms_por_pagina" over all the pages, the first one
// included). Memory: resident at the first page, and the peak.
void BM_VisualizacaoGerador(benchmark::State& state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString arquivo = gerarBanco(dir, n);
    const gerador::Definicao d = definicao();
    const double antesMb = residenteMb();
    double primeiraMs = 0, primeiraMb = 0, porPagina = 0;
    int paginas = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto leitura = db::Database::abrirSqliteLeitura(arquivo);
        gerador::Consulta c = gerador::montarConsulta(d);
        auto q = gerador::abrirConsulta(*leitura, c);
        auto r = gerador::relatorioListagem(std::move(q), c, {}, QDateTime::currentDateTime());
        relatorio::RelatorioSobDemanda doc(*r);
        QImage folha(794, 1123, QImage::Format_RGB32);
        folha.fill(Qt::white);
        {
            QPainter p(&folha);
            doc.pintarPagina(p, 0);
        }
        primeiraMs = double(t.nsecsElapsed()) / 1e6;
        primeiraMb = residenteMb() - antesMb;
        state.PauseTiming();
        QElapsedTimer resto;
        resto.start();
        while (doc.prepararMais(40)) {
        }
        paginas = doc.paginas();
        porPagina = (primeiraMs + double(resto.nsecsElapsed()) / 1e6) / std::max(1, paginas);
        state.ResumeTiming();
    }
    state.counters["primeira_pagina_ms"] = primeiraMs;
    state.counters["MB_na_primeira_pagina"] = primeiraMb;
    state.counters["paginas"] = paginas;
    state.counters["ms_por_pagina"] = porPagina;
    state.counters["pico_MB"] = picoMb();
}
BENCHMARK(BM_VisualizacaoGerador)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListagemGerador)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
