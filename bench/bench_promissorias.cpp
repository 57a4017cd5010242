// Promissory notes and the lot booklet: a series of 120 notes saved through
// the notes table on a new SQLite data folder (target under 1 s), 120 notes
// printed to PDF (target under 3 s) and a 120-coupon lot booklet to PDF
// (target under 2 s).
//   build/bench/bench_promissorias [--benchmark_filter=Serie]
#include "bench/apoio_imobiliaria.h"
#include "core/main_modulos.h"
#include "lots/carne_lote/carne_lote_regras.h"
#include "lots/carne_lote/carne_lote_relatorios.h"
#include "lots/promissorias/promissorias_regras.h"
#include "lots/promissorias/promissorias_relatorios.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <memory>

namespace {

using namespace apoiobench;

const QDate Hoje(2025, 6, 30);

// A data folder with one note, current in TblPromissoria.
std::unique_ptr<TdmDados> dmComNota(const QTemporaryDir& pasta)
{
    auto dm = std::make_unique<TdmDados>(opcoesSqlite(pasta, Hoje));
    dm->abrirTabelas();
    db::Table& t = *dm->TblPromissoria;
    t.append();
    t.campo(campos::Promissoria::Vencimento).setAsDate(QDate(2025, 1, 10));
    t.campo(campos::Promissoria::Valor).setAsCurrency(Currency::fromReais(350));
    t.campo(campos::Promissoria::Emitente).setAsString(QStringLiteral("Maria Souza"));
    t.campo(campos::Promissoria::QuemFavorecido).setAsInteger(2);
    t.campo(campos::Promissoria::Descricao).setAsString(QStringLiteral("Parcela do lote 7 da quadra B"));
    t.campo(campos::Promissoria::Pago).setAsBoolean(false);
    t.post();
    return dm;
}

void SerieDe120Notas(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        auto pasta = std::make_unique<QTemporaryDir>();
        auto dm = dmComNota(*pasta);
        estado.ResumeTiming();
        const auto r = promissorias::gerarSerie(*dm, *dm->TblPromissoria, 120, {.diaFixo = true, .dia = 10});
        if (!r.gravada)
            estado.SkipWithError(r.mensagem.toStdString().c_str());
        estado.PauseTiming();
        dm.reset();
        pasta.reset();
        estado.ResumeTiming();
    }
}
BENCHMARK(SerieDe120Notas)->Unit(benchmark::kMillisecond);

void NotasEmPdf120(benchmark::State& estado)
{
    QTemporaryDir pasta;
    auto dm = dmComNota(pasta);
    promissorias::gerarSerie(*dm, *dm->TblPromissoria, 120, {.diaFixo = true, .dia = 10});
    const QString pdf = pasta.filePath(QStringLiteral("notas.pdf"));
    for (auto _ : estado) {
        auto rel = promissorias::relatorioPromissorias(
            promissorias::linhasNotas(dm->banco(), promissorias::FaixaCodigos{0, 1000000}, 0));
        if (!rel->gerarPdf(pdf))
            estado.SkipWithError("o PDF não foi gerado");
    }
}
BENCHMARK(NotasEmPdf120)->Unit(benchmark::kMillisecond);

void CarneDoLote120Cupons(benchmark::State& estado)
{
    carnelote::CarneLote c;
    c.localPagamento = QStringLiteral("Imobiliária Horizonte");
    c.cliente = QStringLiteral("Ana Compradora");
    c.cpf = QStringLiteral("222.333.444-55");
    c.endereco = QStringLiteral("Rua 12, Quadra B, Lote 7");
    c.bairro = QStringLiteral("Setor Sul");
    c.cidade = QStringLiteral("Goiânia");
    c.instrucoes = QStringLiteral("{\\rtf1\\ansi Não receber após 30 dias do vencimento.}");
    for (int k = 1; k <= 120; ++k)
        c.cupons.push_back({k, QDate(2025, 1, 10).addMonths(k - 1), Currency::fromReais(850), QStringLiteral("B"),
                            QStringLiteral("7"), QStringLiteral("%1/120").arg(k), QStringLiteral("3457%1").arg(k)});
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("carne.pdf"));
    for (auto _ : estado) {
        auto rel = carnelote::relatorioCarneLote(c, QDateTime(Hoje, QTime(9, 0)));
        if (!rel->gerarPdf(pdf))
            estado.SkipWithError("o PDF não foi gerado");
    }
}
BENCHMARK(CarneDoLote120Cupons)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrarModulos();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
