// The report generator's listing over a SQLite database of N people: the
// statement built, the rows read forward on the read-only connection and the
// pages prepared (what the preview shows). Target: 2,000 rows under 1 s;
// 100,000 rows measured (time, pages, peak memory of the process).
#include "modelo/dm_banco.h"
#include "reports/gerador/gerador_relatorios.h"
#include "reports/gerador/gerador_sql.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

void BM_ListagemGerador(benchmark::State& state)
{
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nivo.sqlite3"));
    {
        auto banco = db::Database::abrirSqlite(arquivo);
        dmbanco::criarSeVazio(*banco);
        db::Transacao t(*banco);
        for (int i = 1; i <= n; ++i)
            banco->executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cidade, endereco) VALUES (?, ?, ?, ?)"),
                            {double(i), QStringLiteral("Cliente %1 de Oliveira Santos").arg(i),
                             i % 2 ? QStringLiteral("Campinas") : QStringLiteral("Goiânia"),
                             QStringLiteral("Rua %1, número %2").arg(i % 300).arg(i)});
        t.confirmar();
    }
    gerador::Definicao d;
    d.sql = QStringLiteral("SELECT \r\nCodigo\r\n,\r\nNome\r\n,\r\nCidade\r\n,\r\nEndereco\r\n FROM Clientes");
    d.ordenacao = QStringLiteral("Nome");
    int paginas = 0;
    for (auto _ : state) {
        auto leitura = db::Database::abrirSqliteLeitura(arquivo);
        gerador::Consulta c = gerador::montarConsulta(d);
        auto q = gerador::abrirConsulta(*leitura, c);
        auto r = gerador::relatorioListagem(std::move(q), c, {}, QDateTime::currentDateTime());
        paginas = r->preparar()->paginas();
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["paginas"] = paginas;
    state.counters["pico_MB"] = double(uso.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ListagemGerador)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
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
