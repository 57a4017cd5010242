// The receipt, booklet and contract prints to PDF, from values (no database):
// a two-copy receipt, a 12-coupon and a 1,000-coupon booklet (its peak memory
// reported, the logo drawn on every coupon), and a five-page contract with
// justified rich text.
//   build/bench/bench_recibos [--benchmark_filter=Carne]
#include "bench/apoio_carne.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/text/currency.h"
#include "rentals/carnes/carnes_regras.h"
#include "rentals/carnes/carnes_relatorios.h"
#include "rentals/contratos/contratos_regras.h"
#include "rentals/contratos/contratos_relatorios.h"
#include "rentals/recibos/recibos_regras.h"
#include "rentals/recibos/recibos_relatorios.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

const QDateTime Agora(QDate(2025, 6, 16), QTime(9, 30));

QTemporaryDir& pasta()
{
    static QTemporaryDir d;
    return d;
}

QString logotipo()
{
    const QString caminho = pasta().filePath(QStringLiteral("logo.png"));
    if (!QFileInfo::exists(caminho)) {
        apoiobench::imagemLogotipo().save(caminho);
    }
    return caminho;
}

relatorio::DadosEmpresa empresa()
{
    relatorio::DadosEmpresa d;
    d.nome = QStringLiteral("Imobiliária Horizonte");
    d.endereco = QStringLiteral("Av. Goiás, 1500");
    d.bairro = QStringLiteral("Centro");
    d.cidade = QStringLiteral("Goiânia");
    d.uf = QStringLiteral("GO");
    d.telefone = QStringLiteral("(62)3222-0000");
    d.logotipo = logotipo();
    return d;
}

void gerar(relatorio::Relatorio& r, benchmark::State& state, const QString& nome)
{
    QString erro;
    if (!r.gerarPdf(pasta().filePath(nome), &erro))
        state.SkipWithError(erro.toStdString().c_str());
}

void ReciboDuasVias(benchmark::State& state)
{
    recibos::ReciboImpresso r;
    r.codigo = 123;
    r.nome = QStringLiteral("Ana Maria");
    r.endereco = QStringLiteral("Rua das Acácias, 10");
    r.valor = Currency::fromReais(1450);
    r.multa = Currency::fromCentavos(5050);
    r.total = Currency::fromCentavos(150050);
    r.legendaMulta = QStringLiteral("Multa");
    r.extenso = QStringLiteral("Um Mil e Quinhentos Reais, e Cinquenta Centavos.");
    r.periodo = QStringLiteral("período de 11/05/2025 a 10/06/2025 / parc. 6/12");
    r.consideracoes = QStringLiteral("Imóvel: 30 - Rua das Acácias, 10 - Centro - Goiânia\rLOCADOR: Pedro Dono");
    r.cpfPagador = QStringLiteral("CPF/CNPJ: 222.222.222-22");
    r.assinante = QStringLiteral("Carlos Mendes");
    r.cheque = QStringLiteral("Pagamento realizado com cheque Nº 123, Banco do Brasil.");
    r.localData = QStringLiteral("Goiânia, 10/06/2025");
    const auto e = empresa();
    for (auto _ : state) {
        auto rel = recibos::relatorioRecibo(r, e, Agora);
        gerar(*rel, state, QStringLiteral("recibo.pdf"));
    }
}
BENCHMARK(ReciboDuasVias)->Unit(benchmark::kMillisecond);

carnes::Carne carne(int cupons)
{
    return apoiobench::carneDeAluguel(cupons, QStringLiteral("Ana Maria"));
}

void Carne(benchmark::State& state)
{
    const carnes::Carne c = carne(int(state.range(0)));
    for (auto _ : state) {
        auto rel = carnes::relatorioCarne(c, Agora);
        gerar(*rel, state, QStringLiteral("carne.pdf"));
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["pico_MiB"] = double(uso.ru_maxrss) / 1024.0;
    state.counters["pdf_KiB"] = double(QFileInfo(pasta().filePath(QStringLiteral("carne.pdf"))).size()) / 1024.0;
}
BENCHMARK(Carne)->Arg(12)->Arg(1000)->Unit(benchmark::kMillisecond);

void ContratoCincoPaginas(benchmark::State& state)
{
    contratos::Impressao im;
    im.tipo = contratos::Aluguel;
    im.codigo = 7;
    for (const char* titulo : {"Locador", "Locatário", "Fiador"}) {
        contratos::Parte p;
        p.titulo = QString::fromUtf8(titulo);
        p.achada = true;
        p.pessoa.nome = QStringLiteral("Maria D'Ávila");
        p.pessoa.cpf = QStringLiteral("111.222.333-44");
        p.pessoa.endereco = QStringLiteral("Rua 7, 120");
        p.pessoa.conjuge = QStringLiteral("José D'Ávila");
        im.partes.push_back(p);
    }
    im.fiador = true;
    im.termos = {{QStringLiteral("Contrato Número"), QStringLiteral("7")},
                 {QStringLiteral("Duração (em meses)"), QStringLiteral("12")}};
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 1; i <= 110; ++i)
        rtf += QStringLiteral("\\b Cláusula %1.\\b0  O locatário se obriga a conservar o imóvel e a devolvê-lo no "
                              "estado em que o recebeu, salvo o desgaste natural do uso normal, respondendo pelos "
                              "danos que causar e pagando pontualmente o aluguel e os encargos.\\par ")
                   .arg(i);
    im.clausulas = rtf + QStringLiteral("}");
    im.justificado = true;
    im.cidadeData = QStringLiteral("Goiânia, 20/12/2023");
    const auto e = empresa();
    for (auto _ : state) {
        auto rel = contratos::relatorioContrato(im, e, {}, Agora);
        gerar(*rel, state, QStringLiteral("contrato.pdf"));
    }
    auto rel = contratos::relatorioContrato(im, e, {}, Agora);
    state.counters["paginas"] = rel->preparar()->paginas();
}
BENCHMARK(ContratoCincoPaginas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
