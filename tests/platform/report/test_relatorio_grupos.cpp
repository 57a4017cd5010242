// Groups, sums and counts, band events and the data source, read back from the
// PDF with pdftotext.
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/report/saida.h"
#include "platform/text/currency.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace relatorio;

namespace {

Currency reais(double v)
{
    return Currency::deDouble(v);
}

// Late rents of three tenants, ordered by tenant as the list query orders them.
std::unique_ptr<LinhasDados> alugueisAtrasados()
{
    // The amounts give sums that can be checked by hand: 2,075.50 for Ana, 850.00 for Bruno and
    // 333.33 + 343.33 + 343.34 = 1,020.00 for Carla, which makes 3,945.50 over six rows.
    auto d = std::make_unique<LinhasDados>(QStringList{"Nome", "Imovel", "Vencimento", "Pagar"});
    d->adicionar({QStringLiteral("Ana Souza"), 12, QDate(2024, 1, 10), QVariant::fromValue(reais(1000))});
    d->adicionar({QStringLiteral("Ana Souza"), 12, QDate(2024, 2, 10), QVariant::fromValue(reais(1075.5))});
    d->adicionar({QStringLiteral("Bruno Lima"), 7, QDate(2024, 1, 5), QVariant::fromValue(reais(850))});
    d->adicionar({QStringLiteral("Carla Dias"), 3, QDate(2024, 1, 20), QVariant::fromValue(reais(333.33))});
    d->adicionar({QStringLiteral("Carla Dias"), 3, QDate(2024, 2, 20), QVariant::fromValue(reais(343.33))});
    d->adicionar({QStringLiteral("Carla Dias"), 3, QDate(2024, 3, 20), QVariant::fromValue(reais(343.34))});
    return d;
}

// Each test gets a new fixture, and so a new directory that is removed with it. File names need to
// differ only within one test.
class RelatorioGrupos : public ::testing::Test {
protected:
    QString pdf(const QString& nome) const { return m_dir.filePath(nome); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RelatorioGrupos, QuebraDeGrupoComSomasPorGrupoEDoRelatorio)
{
    Relatorio r;
    // The report takes ownership of the rows through the unique_ptr.
    r.definirDados(alugueisAtrasados());
    auto& colunas = r.cabecalhoColunas(20);
    colunas.rotulo({0, 2, 200, 16}, QStringLiteral("Cliente")).fonte(Fonte(QStringLiteral("Arial"), 9, Negrito));
    colunas.rotulo({300, 2, 80, 16}, QStringLiteral("Vecto")).fonte(Fonte(QStringLiteral("Arial"), 9, Negrito));
    colunas.rotulo({600, 2, 100, 16}, QStringLiteral("Valor"))
        .fonte(Fonte(QStringLiteral("Arial"), 9, Negrito))
        .alinhar(Qt::AlignRight);

    // The reference is kept because the aggregates below are tied to this group by its address,
    // and its header and footer are filled in later.
    Grupo& g = r.grupo(QStringLiteral("Nome"));
    // An aggregate given a group starts again with each group; one created without a group runs
    // over the whole report. The same column therefore yields 1.020,00 in Carla's footer and
    // 3.945,50 in the summary.
    const Agregado& somaGrupo = r.soma(QStringLiteral("Pagar"), &g).moeda();
    const Agregado& contaGrupo = r.contagem(&g);
    const Agregado& somaTotal = r.soma(QStringLiteral("Pagar")).moeda();
    const Agregado& contaTotal = r.contagem();

    // The function runs when the band is printed, not here, so it sees the row that opened the
    // group.
    g.cabecalho(20).texto({0, 2, 400, 16}, [](const Contexto& c) {
        return QStringLiteral("Cliente: ") + c.valor(QStringLiteral("Nome")).toString();
    });
    auto& det = r.detalhe(18);
    det.campo({20, 1, 260, 16}, QStringLiteral("Imovel")).prefixo(QStringLiteral("Imóvel "));
    det.campo({300, 1, 90, 16}, QStringLiteral("Vencimento"));
    det.campo({600, 1, 100, 16}, QStringLiteral("Pagar")).alinhar(Qt::AlignRight);
    auto& rod = g.rodape(22);
    // The footer reads its own group's last row, not the row that broke the group.
    rod.texto({20, 2, 400, 16}, [](const Contexto& c) {
        return QStringLiteral("Subtotal de ") + c.valor(QStringLiteral("Nome")).toString();
    });
    // The footer prints the aggregate through its reference, so the value shown is the one reached
    // when the group closes, such as 2 for Ana.
    rod.agregado({420, 2, 80, 16}, contaGrupo).prefixo(QStringLiteral("Qtd "));
    rod.agregado({600, 2, 100, 16}, somaGrupo).alinhar(Qt::AlignRight);
    auto& res = r.resumo(24);
    res.agregado({420, 4, 80, 16}, contaTotal).prefixo(QStringLiteral("Qtd "));
    res.agregado({560, 4, 140, 16}, somaTotal).prefixo(QStringLiteral("Total geral ")).alinhar(Qt::AlignRight);

    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("grupos.pdf"))));
    const QStringList paginas = apoio::paginasPdf(pdf(QStringLiteral("grupos.pdf")));
    ASSERT_EQ(paginas.size(), 1);
    QStringList linhas;
    // Blank lines go and spacing is compacted, because the gaps between columns depend on how
    // pdftotext lays out the page. What remains to compare is the text and its order.
    for (const QString& l : paginas[0].split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas.append(apoio::compactar(l.trimmed()));
    // The whole list is compared, so a footer printed after the next group's header, or a missing
    // last footer before the summary, would fail as well as a wrong sum.
    const QStringList esperado = {
        QStringLiteral("Cliente Vecto Valor"),
        QStringLiteral("Cliente: Ana Souza"),
        QStringLiteral("Imóvel 12 10/01/2024 1.000,00"),
        QStringLiteral("Imóvel 12 10/02/2024 1.075,50"),
        QStringLiteral("Subtotal de Ana Souza Qtd 2 2.075,50"),
        QStringLiteral("Cliente: Bruno Lima"),
        QStringLiteral("Imóvel 7 05/01/2024 850,00"),
        QStringLiteral("Subtotal de Bruno Lima Qtd 1 850,00"),
        QStringLiteral("Cliente: Carla Dias"),
        QStringLiteral("Imóvel 3 20/01/2024 333,33"),
        QStringLiteral("Imóvel 3 20/02/2024 343,33"),
        QStringLiteral("Imóvel 3 20/03/2024 343,34"),
        QStringLiteral("Subtotal de Carla Dias Qtd 3 1.020,00"),
        QStringLiteral("Qtd 6 Total geral 3.945,50"),
    };
    EXPECT_EQ(linhas, esperado);
}

TEST_F(RelatorioGrupos, GruposAninhadosQuebramJuntosENovaPaginaPorGrupo)
{
    // Quadra B occurs in both subdivisions on neighbouring rows, so the inner value alone does not
    // change between the third and fourth rows.
    auto d = std::make_unique<LinhasDados>(QStringList{"Loteamento", "Quadra", "Lote"});
    d->adicionar({QStringLiteral("Jardim"), QStringLiteral("A"), 1});
    d->adicionar({QStringLiteral("Jardim"), QStringLiteral("A"), 2});
    d->adicionar({QStringLiteral("Jardim"), QStringLiteral("B"), 1});
    d->adicionar({QStringLiteral("Vale"), QStringLiteral("B"), 1}); // same block, other subdivision
    Relatorio r;
    r.definirDados(std::move(d));
    // The order of creation sets the nesting: Loteamento comes first and is the outer group,
    // Quadra the inner one.
    Grupo& lot = r.grupo(QStringLiteral("Loteamento"));
    // Only the outer group asks for a new page, so quadras A and B of Jardim share page 1.
    lot.novaPagina = true;
    Grupo& qua = r.grupo(QStringLiteral("Quadra"));
    // Tied to the inner group, the count gives 2 for Jardim A, then 1 for Jardim B and 1 for Vale
    // B. Were the two B blocks taken as one group, it would reach 2 there.
    const Agregado& lotes = r.contagem(&qua);
    lot.cabecalho(20).campo({0, 0, 300, 16}, QStringLiteral("Loteamento")).prefixo(QStringLiteral("Loteamento "));
    qua.cabecalho(20).campo({20, 0, 300, 16}, QStringLiteral("Quadra")).prefixo(QStringLiteral("Quadra "));
    qua.rodape(20).agregado({20, 0, 300, 16}, lotes).prefixo(QStringLiteral("Lotes na quadra: "));
    r.detalhe(18).campo({40, 0, 300, 16}, QStringLiteral("Lote")).prefixo(QStringLiteral("Lote "));

    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("aninhados.pdf"))));
    const QStringList paginas = apoio::paginasPdf(pdf(QStringLiteral("aninhados.pdf")));
    ASSERT_EQ(paginas.size(), 2) << "each subdivision starts a page";
    const QString p1 = apoio::compactar(paginas[0]);
    const QString p2 = apoio::compactar(paginas[1]);
    EXPECT_TRUE(p1.contains(QStringLiteral("Quadra A")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Lotes na quadra: 2")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Quadra B")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Lotes na quadra: 1")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Vale")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Loteamento Vale")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Quadra B"))) << "an outer break breaks the inner group too";
    EXPECT_TRUE(p2.contains(QStringLiteral("Lotes na quadra: 1")));
}

TEST_F(RelatorioGrupos, EventosDaBandaEscondemLinhasETotalDoLayout)
{
    // A layout that keeps its own total in the band events.
    auto d = std::make_unique<LinhasDados>(QStringList{"Descricao", "Pago", "Valor"});
    d->adicionar({QStringLiteral("Aluguel março"), true, QVariant::fromValue(reais(100))});
    d->adicionar({QStringLiteral("Aluguel abril"), false, QVariant::fromValue(reais(200))});
    d->adicionar({QStringLiteral("Aluguel maio"), true, QVariant::fromValue(reais(300))});
    // The handlers below capture this variable by reference, so it has to stay alive for both PDF
    // runs.
    Currency total;
    Relatorio r;
    r.definirDados(std::move(d));
    // Runs once at the start of each preparation. Without the reset the second PDF would show
    // 800,00 instead of 400,00.
    r.antesDeImprimir = [&](const Contexto&) { total = Currency(); };
    auto& det = r.detalhe(18);
    det.campo({0, 0, 300, 16}, QStringLiteral("Descricao"));
    // linha() counts data rows, not printed ones: with April hidden, May is still row 3.
    det.texto({300, 0, 100, 16}, [](const Contexto& c) { return QStringLiteral("linha %1").arg(c.linha()); });
    // Returning false keeps the band off the page for this row.
    det.antesDeImprimir = [](Banda&, const Contexto& c) { return c.valor(QStringLiteral("Pago")).toBool(); };
    // This handler is not called for a row that was hidden, so the total is 100 + 300 = 400 and
    // leaves out April's 200.
    det.depoisDeImprimir = [&](Banda&, const Contexto& c) {
        total += c.valor(QStringLiteral("Valor")).value<Currency>();
    };
    // The label starts empty because the total is known only after the last row. Its reference is
    // kept so that the handler below can fill it in.
    Texto& rotuloTotal = r.resumo(20).rotulo({0, 0, 300, 16}, QString());
    // Asking for resumo again returns the same band, so the handler runs just before the label
    // created above is printed. It returns true to let the band print.
    r.resumo(20).antesDeImprimir = [&](Banda&, const Contexto&) {
        rotuloTotal.definirTexto(QStringLiteral("Total pago: ") + total.toString());
        return true;
    };

    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("eventos.pdf"))));
    // value(0) gives an empty string when there are no pages, so the checks below fail instead of
    // reading out of range.
    const QString texto = apoio::compactar(apoio::paginasPdf(pdf(QStringLiteral("eventos.pdf"))).value(0));
    EXPECT_TRUE(texto.contains(QStringLiteral("Aluguel março linha 1")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Aluguel abril")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Aluguel maio linha 3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total pago: 400,00")));

    // Preparing again starts the totals again.
    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("eventos2.pdf"))));
    EXPECT_TRUE(apoio::compactar(apoio::paginasPdf(pdf(QStringLiteral("eventos2.pdf"))).value(0))
                    .contains(QStringLiteral("Total pago: 400,00")));
}

TEST_F(RelatorioGrupos, SemLinhasImprimeCabecalhosEResumoComTotaisZerados)
{
    Relatorio r;
    // The source has field names but no rows, which is a different case from a report with no
    // source at all.
    r.definirDados(std::make_unique<LinhasDados>(QStringList{"Nome", "Pagar"}));
    r.bandaTitulo(24).rotulo({0, 0, 400, 20}, QStringLiteral("RELATÓRIO DE BOLETOS"));
    Grupo& g = r.grupo(QStringLiteral("Nome"));
    // A group opens with a row. With none, this header must not appear, while the title and the
    // summary still do.
    g.cabecalho(20).rotulo({0, 0, 200, 16}, QStringLiteral("GRUPO"));
    r.detalhe(18).campo({0, 0, 200, 16}, QStringLiteral("Nome"));
    const Agregado& soma = r.soma(QStringLiteral("Pagar")).moeda();
    const Agregado& conta = r.contagem();
    // A sum over no rows prints as money, 0,00, and a count prints as 0; neither is left blank.
    r.resumo(20).agregado({0, 0, 200, 16}, soma).prefixo(QStringLiteral("Total "));
    r.resumo(20).agregado({300, 0, 200, 16}, conta).prefixo(QStringLiteral("Registros "));

    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("vazio.pdf"))));
    const QString texto = apoio::compactar(apoio::paginasPdf(pdf(QStringLiteral("vazio.pdf"))).value(0));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE BOLETOS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("GRUPO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total 0,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Registros 0")));
}

TEST_F(RelatorioGrupos, SemFonteDeDadosODetalheImprimeUmaVez)
{
    Relatorio r;
    // No definirDados call is made, so there are no rows to walk through and the band prints once,
    // as a fixed form does.
    r.detalhe(18).rotulo({0, 0, 300, 16}, QStringLiteral("NOTA PROMISSÓRIA"));
    // Preparing and writing are separate steps here, so the page count can be checked on the
    // prepared document before a PDF exists.
    const auto doc = r.preparar();
    ASSERT_EQ(doc->paginas(), 1);
    ASSERT_TRUE(gerarPdf(*doc, pdf(QStringLiteral("uma.pdf"))));
    EXPECT_EQ(apoio::compactar(apoio::paginasPdf(pdf(QStringLiteral("uma.pdf"))).value(0))
                  .count(QStringLiteral("NOTA PROMISSÓRIA")),
              1);
}

TEST(LinhasDados, CamposSemDiferencaDeCaixaEUltimaLinhaNoFim)
{
    // The rows are driven by hand here, through the same calls a reader of the source needs:
    // primeiro, then proximo until fim.
    LinhasDados d({QStringLiteral("Codigo"), QStringLiteral("Nome")});
    d.adicionar({1, QStringLiteral("Ana")});
    d.adicionar({2});
    d.primeiro();
    EXPECT_EQ(d.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Ana"));
    // An unknown field gives an invalid QVariant, not an error.
    EXPECT_FALSE(d.valor(QStringLiteral("Inexistente")).isValid());
    d.proximo();
    // Two rows were added, so after one step the source stands on the second and is not yet at the
    // end.
    EXPECT_FALSE(d.fim());
    EXPECT_TRUE(d.valor(QStringLiteral("Nome")).isNull()) << "a short row has null values";
    d.proximo();
    EXPECT_TRUE(d.fim());
    // Past the end, the last row stays readable, so Codigo still gives 2.
    EXPECT_EQ(d.valor(QStringLiteral("codigo")).toInt(), 2);
    LinhasDados vazia({QStringLiteral("X")});
    // With no rows, primeiro leads straight to the end, and there is no last row to fall back on,
    // so even a known field gives an invalid value.
    vazia.primeiro();
    EXPECT_TRUE(vazia.fim());
    EXPECT_FALSE(vazia.valor(QStringLiteral("X")).isValid());
}

TEST(FormatoValor, PadroesDoSistema)
{
    // 123456 centavos are 1,234.56, shown with a point for thousands and a comma for decimals.
    EXPECT_EQ(formatarValor(QVariant::fromValue(Currency::fromCentavos(123456))), QStringLiteral("1.234,56"));
    EXPECT_EQ(formatarValor(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    // A double gets two decimals even when one would do, while the integer below gets none.
    EXPECT_EQ(formatarValor(2.5), QStringLiteral("2,50"));
    EXPECT_EQ(formatarValor(42), QStringLiteral("42"));
    EXPECT_EQ(formatarValor(true), QStringLiteral("Sim"));
    EXPECT_EQ(formatarValor(QVariant()), QString());
    // At 96 pixels per inch, 10 mm is 37.8 and 25 mm is 94.5 less a fraction (94.49), so the
    // results round to the nearest pixel: 38 and 94.
    EXPECT_EQ(pixelsDeMm(10), 38);
    EXPECT_EQ(pixelsDeMm(25), 94);
}
