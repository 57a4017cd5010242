// PDFs of many slips: the rent booklet (tenant's, with the agency's logo and a
// Code 128 on every coupon), the lot booklet (EAN-13 or Code 128 on every
// coupon) and the billing form's dot-matrix print, 200 slips each in one PDF.
// Target: at most 3 KB a slip. Reports the bytes and the time a slip.
//   build/bench/bench_carnes_pdf
#include "bench/apoio_carne.h"
#include "cobranca/boletos/matricial_relatorios.h"
#include "lots/carne_lote/carne_lote_regras.h"
#include "lots/carne_lote/carne_lote_relatorios.h"
#include "platform/report/relatorio.h"
#include "platform/text/currency.h"
#include "rentals/carnes/carnes_regras.h"
#include "rentals/carnes/carnes_relatorios.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Boletos = 200;
const QDateTime Agora(QDate(2025, 6, 16), QTime(9, 30));

// The PDFs are kept for a look when NIVO_BENCH_PASTA names a folder.
QString caminhoPdf(const QString& nome)
{
    static QTemporaryDir d;
    const QString pasta = qEnvironmentVariable("NIVO_BENCH_PASTA");
    return pasta.isEmpty() ? d.filePath(nome) : pasta + u'/' + nome;
}

// Writes the report's PDF once per iteration and reports bytes and time a slip.
void medir(benchmark::State& state, const std::function<std::unique_ptr<relatorio::Relatorio>()>& montar,
           const QString& nome)
{
    const QString caminho = caminhoPdf(nome);
    double somaMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto rel = montar();
        QString erro;
        if (!rel->gerarPdf(caminho, &erro)) {
            state.SkipWithError(erro.toStdString().c_str());
            return;
        }
        somaMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double bytes = double(QFileInfo(caminho).size());
    state.SetItemsProcessed(state.iterations() * Boletos);
    state.counters["kB_por_boleto"] = bytes / 1024.0 / Boletos;
    state.counters["ms_por_boleto"] =
        somaMs / double(std::max<benchmark::IterationCount>(1, state.iterations())) / Boletos;
    state.counters["pdf_kB"] = bytes / 1024.0;
}

void BM_CarneLocatario200(benchmark::State& state)
{
    carnes::Carne c = apoiobench::carneDeAluguel(Boletos, QStringLiteral("Ana Maria de Araújo"));
    c.locatario = true;
    medir(
        state, [&] { return carnes::relatorioCarne(c, Agora); }, QStringLiteral("carne-locatario.pdf"));
}
BENCHMARK(BM_CarneLocatario200)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CarneLote200(benchmark::State& state)
{
    carnelote::CarneLote c;
    c.localPagamento = QStringLiteral("Imobiliária Horizonte");
    c.cliente = QStringLiteral("Ana Compradora");
    c.cpf = QStringLiteral("222.333.444-55");
    c.endereco = QStringLiteral("Rua 12, Quadra B, Lote 7");
    c.bairro = QStringLiteral("Setor Sul");
    c.cidade = QStringLiteral("Goiânia");
    c.instrucoes = QStringLiteral("{\\rtf1\\ansi Não receber após 30 dias do vencimento.}");
    for (int k = 1; k <= Boletos; ++k) {
        // Most keys fit an EAN-13; every fifth is long enough for a Code 128.
        const QString chave =
            k % 5 ? QStringLiteral("3457%1").arg(k) : QStringLiteral("34570000000%1").arg(k, 4, 10, QChar(u'0'));
        c.cupons.push_back({k, QDate(2025, 1, 10).addMonths(k - 1), Currency::fromCentavos(85000 + k),
                            QStringLiteral("B"), QStringLiteral("7"), QStringLiteral("%1/%2").arg(k).arg(Boletos),
                            chave});
    }
    medir(
        state, [&] { return carnelote::relatorioCarneLote(c, Agora); }, QStringLiteral("carne-lote.pdf"));
}
BENCHMARK(BM_CarneLote200)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Matricial200(benchmark::State& state)
{
    matricial::Margens m;
    m.folhaLargura = 215.9;
    m.folhaAltura = 93.1;
    m.superior = m.inferior = 4;
    m.esquerda = m.direita = 6;
    QList<matricial::BoletoMatricial> bs;
    for (int i = 0; i < Boletos; ++i) {
        matricial::BoletoMatricial b;
        b.nossoNumero = 1000 + i;
        b.data = QDate(2025, 6, 1);
        b.vencimento = QDate(2025, 7, 10).addMonths(i % 12);
        b.documento = 5000 + i;
        b.valor = 850.0 + i;
        b.instrucoes =
            QStringLiteral("Após o vencimento cobrar multa de 2% e juros de 1% ao mês.\nNão receber após 30 dias.");
        b.nome = QStringLiteral("João Pedro de Araújo Lima %1").arg(i);
        b.endereco = QStringLiteral("Rua das Acácias, %1").arg(10 + i);
        b.bairro = QStringLiteral("Jardim América");
        b.cep = QStringLiteral("74000-000");
        b.cidade = QStringLiteral("Goiânia");
        b.uf = QStringLiteral("GO");
        bs.push_back(b);
    }
    medir(
        state, [&] { return matricial::montarRelatorio(m, {}, bs); }, QStringLiteral("matricial.pdf"));
}
BENCHMARK(BM_Matricial200)->Unit(benchmark::kMillisecond)->Iterations(3);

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
