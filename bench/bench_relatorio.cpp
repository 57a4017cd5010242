// A 2,000-row list report (company header, column header, six columns, group
// sums, "page X of Y") prepared and written to PDF. Target: under 2 s.
#include "platform/report/cabecalho_empresa.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/report/saida.h"
#include "platform/text/currency.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <benchmark/benchmark.h>

using namespace relatorio;

namespace {

// Names change once every four rows (i / 4), so 2,000 rows make 500 neighbouring groups for montar
// to sum. Each row's values must keep the order of the column names passed to the constructor.
std::unique_ptr<LinhasDados> linhas(int n)
{
    auto d = std::make_unique<LinhasDados>(QStringList{"Nome", "Fax", "Vencimento", "Mes", "Ano", "Pagar"});
    // Every value derives from i, so runs print the same data. Row 400 is tenant 0100, due on day
    // 10 of month 1 + 400 % 12 = 5, with 95000 + 54800 % 50000 = 99800 centavos, or R$ 998,00.
    for (int i = 0; i < n; ++i)
        d->adicionar({QStringLiteral("Locatário %1 de Oliveira Santos").arg(i / 4, 4, 10, QChar(u'0')),
                      QStringLiteral("(62) 9%1-0000").arg(8000 + i % 1000), QDate(2024, 1 + i % 12, 10),
                      QStringLiteral("Março"), QStringLiteral("2024"),
                      QVariant::fromValue(Currency::fromCentavos(95000 + (i * 137) % 50000))});
    return d;
}

// Describes the report band by band; the benchmark then turns it into pages with preparar(). The
// column header and the detail band share their x positions (0, 260, 390, 480, 600), so a column
// moved in one has to be moved in the other.
void montar(Relatorio& r, const QString& logo, int n)
{
    DadosEmpresa emp;
    emp.nome = QStringLiteral("Imobiliária Horizonte Ltda");
    emp.endereco = QStringLiteral("Av. Goiás, 1500 - sala 3");
    emp.bairro = QStringLiteral("Centro");
    emp.cidade = QStringLiteral("Goiânia");
    emp.uf = QStringLiteral("GO");
    emp.telefone = QStringLiteral("(62) 3222-0000");
    emp.site = QStringLiteral("www.horizonte.com.br");
    emp.logotipo = logo;
    cabecalhoEmpresa(r, emp, QStringLiteral("ALUGUÉIS ATRASADOS"));
    const Fonte negrito(QStringLiteral("Arial"), 9, Negrito);
    const Fonte normal(QStringLiteral("Arial"), 9);
    auto& col = r.cabecalhoColunas(20);
    col.rotulo({0, 2, 250, 16}, QStringLiteral("Cliente")).fonte(negrito);
    col.rotulo({260, 2, 120, 16}, QStringLiteral("Telefone")).fonte(negrito);
    col.rotulo({390, 2, 80, 16}, QStringLiteral("Vecto")).fonte(negrito);
    col.rotulo({480, 2, 100, 16}, QStringLiteral("Mês / Ano")).fonte(negrito);
    col.rotulo({600, 2, 100, 16}, QStringLiteral("Valor")).fonte(negrito).alinhar(Qt::AlignRight);
    // Ownership of the rows passes to the report here; nothing in this function keeps a pointer to
    // them.
    r.definirDados(linhas(n));
    Grupo& g = r.grupo(QStringLiteral("Nome"));
    // The same column is summed twice: once tied to group g for its footer, once without a group
    // for the closing summary. Both references are placed in their bands further down.
    const Agregado& soma = r.soma(QStringLiteral("Pagar"), &g).moeda();
    const Agregado& total = r.soma(QStringLiteral("Pagar")).moeda();
    auto& det = r.detalhe(16);
    det.campo({0, 0, 250, 16}, QStringLiteral("Nome")).fonte(normal).cortar();
    det.campo({260, 0, 120, 16}, QStringLiteral("Fax")).fonte(normal);
    det.campo({390, 0, 80, 16}, QStringLiteral("Vencimento")).fonte(normal);
    // Month and year are separate columns, so this cell is computed from the row instead of bound
    // to one field, giving "Março / 2024".
    det.texto({480, 0, 100, 16},
              [](const Contexto& c) {
                  return c.valor(QStringLiteral("Mes")).toString() + QStringLiteral(" / ") +
                         c.valor(QStringLiteral("Ano")).toString();
              })
        .fonte(normal);
    det.campo({600, 0, 100, 16}, QStringLiteral("Pagar")).fonte(normal).alinhar(Qt::AlignRight);
    auto& rod = g.rodape(20);
    rod.linha({500, 1}, {700, 1});
    rod.agregado({600, 3, 100, 16}, soma).fonte(negrito).alinhar(Qt::AlignRight);
    r.resumo(24)
        .agregado({500, 4, 200, 16}, total)
        .prefixo(QStringLiteral("Total: "))
        .fonte(negrito)
        .alinhar(Qt::AlignRight);
    r.rodapePagina(20).numeroPagina({0, 2, 718, 16}).fonte(normal).alinhar(Qt::AlignRight);
}

// Drawing the logo stays outside the loop; building, preparing and writing the report are all
// inside the timed part.
void BM_Lista2000LinhasEmPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage img(600, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is saved.
    QPainter(&img).fillRect(60, 60, 480, 480, QColor(20, 80, 160));
    img.save(logo);
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    int paginas = 0;
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Relatorio r;
        montar(r, logo, int(state.range(0)));
        const auto doc = r.preparar();
        paginas = doc->paginas();
        if (!gerarPdf(*doc, pdf))
            state.SkipWithError("PDF não gravado");
        // Summed over the iterations and divided by them below: 1,000 ms over 5 iterations and 40
        // pages gives 5 ms per page.
        ms += double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["paginas"] = paginas;
    // The yardstick of the other reports' time per page (laid out and written).
    state.counters["ms_por_pagina"] = paginas ? ms / double(state.iterations()) / paginas : 0;
    state.counters["kB"] = double(QFileInfo(pdf).size()) / 1024.0;
}
BENCHMARK(BM_Lista2000LinhasEmPdf)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QGuiApplication is created, which picks its platform then; a value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
