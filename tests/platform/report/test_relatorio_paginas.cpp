// Page layout: rich text that continues on the next page, "page X of Y", two
// copies on one page, texts that grow and push what is below them.
#include "platform/report/cabecalho_empresa.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/report/saida.h"
#include "platform/text/rtf.h"
#include "platform/text/rtf_documento.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <gtest/gtest.h>

using namespace relatorio;

namespace {

// The directory belongs to one test's fixture and goes away with it, so the PDFs of different
// tests cannot mix.
class RelatorioPaginas : public ::testing::Test {
protected:
    QString pdf(const QString& nome) const { return m_dir.filePath(nome); }
    QTemporaryDir m_dir;
};

// Contract clauses long enough for three pages, each paragraph numbered.
QString clausulas(int n)
{
    // The text is built as paragraphs and runs and then written out as RTF, so the report reads it
    // as it would any other RTF string.
    rtf::Texto t;
    for (int i = 1; i <= n; ++i) {
        rtf::Paragrafo p;
        p.formato.alinhamento = rtf::Alinhamento::Justificado;
        p.formato.espacoDepois = 120;
        rtf::FormatoCaractere negrito;
        negrito.fonte = QStringLiteral("Arial");
        negrito.tamanho = 10;
        negrito.negrito = true;
        // Copied from the bold format so that both runs share font and size, and only the weight
        // differs.
        rtf::FormatoCaractere normal = negrito;
        normal.negrito = false;
        // The number is padded to three digits, 1 becoming 001, which is the width
        // clausulasNaPagina looks for. From 1000 on, its pattern would no longer match.
        p.trechos.push_back({QStringLiteral("CLÁUSULA %1ª").arg(i, 3, 10, QChar(u'0')), negrito});
        p.trechos.push_back(
            {QStringLiteral(" - O LOCATÁRIO se obriga a manter o imóvel em perfeitas condições de uso, "
                            "conservação e limpeza, restituindo-o ao final da locação no estado em que o recebeu, "
                            "ressalvado o desgaste natural decorrente do uso normal."),
             normal});
        t.paragrafos.push_back(p);
    }
    return rtf::escrever(t);
}

QStringList clausulasNaPagina(const QString& texto)
{
    QStringList r;
    // Only the digits are captured, so the result can be compared with plain padded numbers. The
    // pattern is built once and shared by later calls.
    static const QRegularExpression re(QStringLiteral("CLÁUSULA (\\d{3})ª"));
    auto it = re.globalMatch(texto);
    // Matches come in text order and repeats are kept, so the caller can detect a clause that is
    // printed twice or out of place.
    while (it.hasNext())
        r.append(it.next().captured(1));
    return r;
}

} // namespace

TEST_F(RelatorioPaginas, TextoRicoContinuaNaProximaPagina)
{
    Relatorio r;
    DadosEmpresa emp;
    emp.nome = QStringLiteral("Imobiliária Horizonte Ltda");
    emp.endereco = QStringLiteral("Rua das Flores, 100");
    emp.cidade = QStringLiteral("Goiânia");
    emp.uf = QStringLiteral("GO");
    cabecalhoEmpresa(r, emp, QStringLiteral("CONTRATO DE LOCAÇÃO"));
    // This format has only %1, so the footer shows the page number without the total.
    r.rodapePagina(24).numeroPagina({0, 4, 700, 16}, QStringLiteral("Página %1"));
    r.bandaTitulo(40)
        .rotulo({0, 10, 400, 20}, QStringLiteral("Cláusulas Contratuais"))
        .fonte(Fonte(QStringLiteral("Arial"), 11, Negrito));
    // Forty clauses are far more than a page can hold, which forces the text to continue.
    const QString texto = clausulas(40);
    auto& det = r.detalhe(60);
    // The two labels bracket the rich text: one is above its box, the other is designed at 44 px,
    // just below the box's end at 40 px. As the text grows over the pages, the second has to move
    // with its end.
    det.rotulo({0, 0, 300, 16}, QStringLiteral("INÍCIO DAS CLÁUSULAS"));
    // The text is captured by value because the function is called later, while the report is
    // being prepared.
    det.textoRico({0, 20, 700, 20}, [texto](const Contexto&) { return texto; });
    det.rotulo({0, 44, 300, 16}, QStringLiteral("FIM DAS CLÁUSULAS"));

    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("contrato.pdf"))));
    const QStringList paginas = apoio::paginasPdf(pdf(QStringLiteral("contrato.pdf")));
    ASSERT_GE(paginas.size(), 2);

    // Collects the clause numbers page by page, so a clause lost or repeated at a page break shows
    // up in one comparison.
    QStringList todas;
    for (int i = 0; i < paginas.size(); ++i) {
        const QString p = apoio::compactar(paginas[i]);
        EXPECT_TRUE(p.contains(QStringLiteral("Imobiliária Horizonte Ltda"))) << "page header on page " << i + 1;
        EXPECT_TRUE(p.contains(QStringLiteral("Página %1").arg(i + 1)));
        const QStringList aqui = clausulasNaPagina(p);
        EXPECT_FALSE(aqui.isEmpty()) << "page " << i + 1 << " holds clauses";
        todas += aqui;
    }
    QStringList esperado;
    for (int i = 1; i <= 40; ++i)
        esperado.append(QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')));
    EXPECT_EQ(todas, esperado) << "every clause once, in order, across the pages";

    const QString primeira = apoio::compactar(paginas.first());
    const QString ultima = apoio::compactar(paginas.last());
    EXPECT_TRUE(primeira.contains(QStringLiteral("INÍCIO DAS CLÁUSULAS")));
    EXPECT_FALSE(primeira.contains(QStringLiteral("FIM DAS CLÁUSULAS")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("FIM DAS CLÁUSULAS")));
    EXPECT_GT(ultima.indexOf(QStringLiteral("FIM DAS CLÁUSULAS")), ultima.indexOf(QStringLiteral("CLÁUSULA 040ª")))
        << "what stands below the clauses comes after their end";

    // The continued text starts at the top of the content area, right under the page header.
    const auto palavras = apoio::palavrasPdf(pdf(QStringLiteral("contrato.pdf")));
    // The 2 restricts the search to the second page; the word is the last one of the title in the
    // page header.
    const auto cabecalho = apoio::acharPalavra(palavras, QStringLiteral("LOCAÇÃO"), 2);
    ASSERT_TRUE(cabecalho.has_value());
    // Looks for the highest word below the header on page 2. If there is none, the starting value
    // stays and the distance check fails.
    qreal primeiroTopo = 1e9;
    for (const auto& w : palavras)
        if (w.pagina == 2 && w.caixa.top() > cabecalho->caixa.bottom())
            primeiroTopo = std::min(primeiroTopo, w.caixa.top());
    // Distances read from the PDF are in points, so this allows less than 20 pt of empty space.
    EXPECT_LT(primeiroTopo - cabecalho->caixa.bottom(), 20);
}

TEST_F(RelatorioPaginas, TextoRicoDeCaixaFixaNaoCresce)
{
    Relatorio r;
    const QString texto = clausulas(10);
    auto& det = r.detalhe(160);
    // Rich text grows by default, as in the contract test above, so the fixed box has to turn that
    // off. Ten clauses in 60 px would otherwise push the label down.
    det.textoRico({12, 10, 221, 60}, [texto](const Contexto&) { return texto; }).esticar(false);
    det.rotulo({12, 120, 200, 16}, QStringLiteral("ABAIXO DA CAIXA"));
    const auto doc = r.preparar();
    // The text that does not fit is not carried over to a second page either.
    EXPECT_EQ(doc->paginas(), 1);
    ASSERT_TRUE(gerarPdf(*doc, pdf(QStringLiteral("caixa.pdf"))));
    const QString p = apoio::compactar(apoio::paginasPdf(pdf(QStringLiteral("caixa.pdf"))).value(0));
    EXPECT_TRUE(p.contains(QStringLiteral("CLÁUSULA 001ª")));
    EXPECT_FALSE(p.contains(QStringLiteral("CLÁUSULA 005ª"))) << "what does not fit the box is left out";
    const auto palavras = apoio::palavrasPdf(pdf(QStringLiteral("caixa.pdf")));
    const auto abaixo = apoio::acharPalavra(palavras, QStringLiteral("ABAIXO"));
    ASSERT_TRUE(abaixo.has_value());
    // 10 mm margin + 120 px = 28.35 + 90 pt.
    EXPECT_NEAR(abaixo->caixa.top(), 28.35 + 90, 3) << "the label keeps its place";
}

TEST_F(RelatorioPaginas, PaginaXDeY)
{
    auto d = std::make_unique<LinhasDados>(QStringList{"N"});
    // With 18 px rows, 10 mm margins and a 20 px footer, an A4 page takes about 57 rows, so 150
    // rows need three pages.
    for (int i = 1; i <= 150; ++i)
        d->adicionar({i});
    Relatorio r;
    r.definirDados(std::move(d));
    r.detalhe(18).campo({0, 0, 100, 16}, QStringLiteral("N")).prefixo(QStringLiteral("Linha "));
    // Without a format of its own the item prints "Página X de Y". The total is known only once
    // all rows have been laid out, so page 1 must still end up with the final count.
    r.rodapePagina(20).numeroPagina({500, 2, 200, 16}).alinhar(Qt::AlignRight);
    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("paginas.pdf"))));
    const QStringList paginas = apoio::paginasPdf(pdf(QStringLiteral("paginas.pdf")));
    ASSERT_GE(paginas.size(), 3);
    const int total = int(paginas.size());
    int linhas = 0;
    for (int i = 0; i < total; ++i) {
        const QString p = apoio::compactar(paginas[i]);
        EXPECT_TRUE(p.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(total))) << "page " << i + 1;
        // Counts the row prefix on each page; the sum must equal the number of rows in the source.
        linhas += int(p.count(QStringLiteral("Linha ")));
    }
    EXPECT_EQ(linhas, 150) << "no row lost or repeated at the breaks";
    // The footer sits at the bottom of the sheet, under the last row.
    const auto palavras = apoio::palavrasPdf(pdf(QStringLiteral("paginas.pdf")));
    const auto rodape = apoio::acharPalavra(palavras, QStringLiteral("Página"), 1);
    ASSERT_TRUE(rodape.has_value());
    // Sheet height 841.89 pt, less the 28.35 pt margin and the footer's 20 px (15 pt), plus the
    // item's 2 px offset (1.5 pt), gives 800.04 pt from the top.
    EXPECT_NEAR(rodape->caixa.top(), 841.89 - 28.35 - 15 + 1.5, 4);
}

TEST_F(RelatorioPaginas, DuasViasNaMesmaPagina)
{
    Relatorio r;
    auto& via = r.detalhe(480);
    // The whole band is repeated for each copy, and copia() tells the copies apart, counting from
    // 1.
    via.copias = 2;
    via.rotulo({0, 0, 200, 20}, QStringLiteral("RECIBO")).fonte(Fonte(QStringLiteral("Arial"), 14, Negrito));
    via.texto({200, 0, 200, 20}, [](const Contexto& c) { return QStringLiteral(" %1ª Via").arg(c.copia()); });
    via.rotulo({0, 40, 700, 16}, QStringLiteral("Recebi(emos) do(s) Sr.(a)(s) ANA SOUZA"));
    via.linha({0, 470}, {700, 470}).estilo(Qt::DashLine);
    // The child band prints after its parent within the same copy, and its functions see the same
    // copy number.
    auto& filha = via.filha(30);
    filha.texto({0, 4, 300, 16}, [](const Contexto& c) { return QStringLiteral("Canhoto da via %1").arg(c.copia()); });

    const auto doc = r.preparar();
    // Two copies take 2 x 510 = 1020 px, and an A4 page inside 10 mm margins offers about 1047 px.
    ASSERT_EQ(doc->paginas(), 1) << "two copies of 480 + 30 px fit one A4 page";
    ASSERT_TRUE(gerarPdf(*doc, pdf(QStringLiteral("recibo.pdf"))));
    const QString p = apoio::compactar(apoio::paginasPdf(pdf(QStringLiteral("recibo.pdf"))).value(0));
    EXPECT_EQ(p.count(QStringLiteral("RECIBO")), 2);
    EXPECT_TRUE(p.contains(QStringLiteral("1ª Via")));
    EXPECT_TRUE(p.contains(QStringLiteral("2ª Via")));
    EXPECT_LT(p.indexOf(QStringLiteral("Canhoto da via 1")), p.indexOf(QStringLiteral("2ª Via")))
        << "each copy prints with its child band";
    EXPECT_TRUE(p.contains(QStringLiteral("Canhoto da via 2")));

    const auto palavras = apoio::palavrasPdf(pdf(QStringLiteral("recibo.pdf")));
    // The word occurs once in each copy, so its positions give the distance between the copies.
    std::vector<qreal> topos;
    for (const auto& w : palavras)
        if (w.texto == QStringLiteral("RECIBO"))
            topos.push_back(w.caixa.top());
    ASSERT_EQ(topos.size(), 2u);
    // A pixel is 0.75 pt, so 510 px come to 382.5 pt.
    EXPECT_NEAR(topos[1] - topos[0], (480 + 30) * 0.75, 1.5) << "the second copy starts right after the first";
}

TEST_F(RelatorioPaginas, TextoQueCresceEmpurraOQueEstaAbaixo)
{
    auto d = std::make_unique<LinhasDados>(QStringList{"Descricao"});
    d->adicionar({QStringLiteral("Curta")});
    d->adicionar(
        {QString(QStringLiteral("Referente ao aluguel do imóvel da Rua das Palmeiras com desconto de pontualidade. "))
             .repeated(6)});
    Relatorio r;
    r.definirDados(std::move(d));
    auto& det = r.detalhe(40);
    // The plain field is told to grow; its designed 16 px hold one line, which is enough for the
    // first row but not for the second.
    det.campo({0, 0, 300, 16}, QStringLiteral("Descricao")).esticar();
    // Designed 4 px below the field's end, so it must move once the field grows.
    det.rotulo({0, 20, 100, 16}, QStringLiteral("MARCA"));
    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("cresce.pdf"))));
    const auto palavras = apoio::palavrasPdf(pdf(QStringLiteral("cresce.pdf")));
    std::vector<qreal> marcas;
    for (const auto& w : palavras)
        if (w.texto == QStringLiteral("MARCA"))
            marcas.push_back(w.caixa.top());
    ASSERT_EQ(marcas.size(), 2u);
    // First row: designed place (margin + 20 px). Second row: band starts 40 px
    // later and the label moves down by the text's growth.
    EXPECT_NEAR(marcas[0], 28.35 + 20 * 0.75, 2);
    // The sentence is repeated six times, so its final word occurs six times; the lowest
    // occurrence marks the end of the grown text.
    qreal ultimaLinha = 0;
    for (const auto& w : palavras)
        if (w.texto == QStringLiteral("pontualidade.") && w.caixa.top() > ultimaLinha)
            ultimaLinha = w.caixa.top();
    EXPECT_GT(marcas[1], ultimaLinha);
    // Without growth the labels would be one band apart, 40 px or 30 pt. Asking for more than 45
    // pt proves that the text's growth moved the second one.
    EXPECT_GT(marcas[1] - marcas[0], 60 * 0.75);
}

TEST_F(RelatorioPaginas, CabecalhoDaEmpresaComLogoUmaVezNoPdf)
{
    const QString logo = m_dir.filePath(QStringLiteral("logo.png"));
    QImage img(1200, 1200, QImage::Format_RGB32);
    img.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the image is saved.
    QPainter(&img).fillRect(100, 100, 1000, 1000, QColor(20, 80, 160));
    ASSERT_TRUE(img.save(logo));

    auto d = std::make_unique<LinhasDados>(QStringList{"N"});
    // At 18 px each, 120 rows take 2160 px, more than one page, so the header and logo have to
    // repeat.
    for (int i = 1; i <= 120; ++i)
        d->adicionar({i});
    Relatorio r;
    r.definirDados(std::move(d));
    // A fixed clock lets the header's date and time be compared as exact text.
    r.agora = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15));
    DadosEmpresa emp;
    emp.nome = QStringLiteral("Imobiliária Horizonte Ltda");
    emp.endereco = QStringLiteral("Av. Goiás, 1500 - sala 3");
    emp.bairro = QStringLiteral("Centro");
    emp.cidade = QStringLiteral("Goiânia");
    emp.uf = QStringLiteral("GO");
    emp.cep = QStringLiteral("74000-000");
    emp.telefone = QStringLiteral("(62) 3222-0000");
    emp.site = QStringLiteral("www.horizonte.com.br");
    emp.creci = QStringLiteral("J-1234");
    emp.logotipo = logo;
    cabecalhoEmpresa(r, emp, QStringLiteral("ALUGUÉIS ATRASADOS"));
    r.detalhe(18).campo({0, 0, 100, 16}, QStringLiteral("N"));
    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("empresa.pdf"))));

    const QStringList paginas = apoio::paginasPdf(pdf(QStringLiteral("empresa.pdf")));
    ASSERT_GE(paginas.size(), 2);
    for (const QString& pg : paginas) {
        const QString p = apoio::compactar(pg);
        EXPECT_TRUE(p.contains(QStringLiteral("Imobiliária Horizonte Ltda")));
        EXPECT_TRUE(p.contains(QStringLiteral("Av. Goiás, 1500 - sala 3")));
        // District, city, state and postal code are separate fields that the header joins into one
        // line.
        EXPECT_TRUE(p.contains(QStringLiteral("Centro - Goiânia / GO - CEP: 74000-000")));
        EXPECT_TRUE(p.contains(QStringLiteral("ALUGUÉIS ATRASADOS")));
        EXPECT_TRUE(p.contains(QStringLiteral("05/03/2024")));
        EXPECT_TRUE(p.contains(QStringLiteral("14:30:15")));
        EXPECT_TRUE(p.contains(QStringLiteral("Creci: J-1234")));
    }
    const auto imagens = apoio::imagensPdf(pdf(QStringLiteral("empresa.pdf")));
    // Image uses are listed per page, so their number must equal the number of pages.
    ASSERT_EQ(int(imagens.size()), int(paginas.size())) << "the logo on every page";
    for (const auto& i : imagens) {
        // Equal object numbers mean that the pages refer to one stored image, so the file does not
        // grow by a logo per page.
        EXPECT_EQ(i.objeto, imagens.front().objeto) << "stored once, drawn on each page";
        // The source is 1200 pixels wide; the stored image may have at most 356.
        EXPECT_LE(i.largura, 89 * 4) << "reduced to what the page shows";
    }

    // A missing logo prints the header without it.
    emp.logotipo = m_dir.filePath(QStringLiteral("nao-existe.png"));
    // A new report is needed because the first already carries its own header bands.
    Relatorio r2;
    cabecalhoEmpresa(r2, emp, QStringLiteral("CONTROLE DE CONTAS"));
    r2.detalhe(18).rotulo({0, 0, 100, 16}, QStringLiteral("x"));
    // A logo path that cannot be loaded must not make the PDF fail; the title is still printed and
    // the file holds no image.
    ASSERT_TRUE(r2.gerarPdf(pdf(QStringLiteral("semlogo.pdf"))));
    EXPECT_TRUE(apoio::imagensPdf(pdf(QStringLiteral("semlogo.pdf"))).empty());
    EXPECT_TRUE(apoio::compactar(apoio::paginasPdf(pdf(QStringLiteral("semlogo.pdf"))).value(0))
                    .contains(QStringLiteral("CONTROLE DE CONTAS")));
}

TEST_F(RelatorioPaginas, FilhaComTextoQueCresceELinhaPresaNaBase)
{
    // A promissory note's child band: "refers to" and the description growing,
    // the rule along the band's bottom edge following it.
    auto d = std::make_unique<LinhasDados>(QStringList{"Descricao"});
    // The first row holds RTF and the second plain text, and the same field has to take both.
    // After \b0 the first space only ends the control word; the second is the one that is printed.
    d->adicionar(
        {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Parcela \\b 1/3\\b0  do sinal.\\par}")});
    d->adicionar({QString(QStringLiteral("Entrada do lote 12 da quadra B, pago em três vezes iguais e sucessivas. "))
                      .repeated(8)});
    Relatorio r;
    r.definirDados(std::move(d));
    r.detalhe(40).rotulo({0, 0, 300, 16}, QStringLiteral("NOTA"));
    auto& filha = r.detalhe(40).filha(40);
    filha.rotulo({8, 8, 300, 16}, QStringLiteral("Esta nota promissória refere-se a"));
    // Twelve pixels is only the starting height: the short RTF line leaves the band at 40 px,
    // while the long description makes it grow.
    filha.textoRicoCampo({8, 24, 500, 12}, QStringLiteral("Descricao"));
    // The label's top is designed 16 px above the bottom of the 40 px band; anchoring keeps that
    // distance when the band gets taller.
    filha.rotulo({600, 24, 100, 14}, QStringLiteral("BASE")).ancorarNaBase();
    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("promissoria.pdf"))));

    const QString texto = apoio::compactar(apoio::paginasPdf(pdf(QStringLiteral("promissoria.pdf"))).value(0));
    EXPECT_TRUE(texto.contains(QStringLiteral("Parcela 1/3 do sinal.")));
    const auto palavras = apoio::palavrasPdf(pdf(QStringLiteral("promissoria.pdf")));
    std::vector<qreal> notas, bases;
    for (const auto& w : palavras) {
        if (w.texto == QStringLiteral("NOTA"))
            notas.push_back(w.caixa.top());
        if (w.texto == QStringLiteral("BASE"))
            bases.push_back(w.caixa.top());
    }
    ASSERT_EQ(notas.size(), 2u);
    ASSERT_EQ(bases.size(), 2u);
    // First note: nothing grew; the anchored label keeps its place (band top + 40 + 24 px).
    EXPECT_NEAR(bases[0] - notas[0], (40 + 24) * 0.75, 1.5);
    // Second note: the description grew, the band with it, and the label kept its
    // 16 px from the band's bottom edge, which is now the description's last line.
    qreal ultima = 0;
    for (const auto& w : palavras)
        if (w.texto == QStringLiteral("sucessivas.") && w.caixa.bottom() > ultima)
            ultima = w.caixa.bottom();
    EXPECT_NEAR(bases[1], ultima - 16 * 0.75, 2);
    // Checks that the label really moved, by more than 40 pt, and not merely that it stands near
    // the text.
    EXPECT_GT(bases[1] - notas[1], bases[0] - notas[0] + 40);
}

TEST_F(RelatorioPaginas, DocumentoDoEditorImprimeComSeuFormato)
{
    // The report shares the document with the test, which keeps its own pointer so that it can
    // look at the text again after printing.
    auto doc = std::make_shared<QTextDocument>();
    // \qr aligns the paragraph to the right and \fs24 means 12 pt, as RTF counts half points; the
    // \' codes carry the accented letters.
    rtf::Texto t = rtf::ler(QStringView(u"{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\pard\\qr\\f0\\fs24 \\b "
                                        u"Goi\\'e2nia\\b0 , 5 de mar\\'e7o\\par}"));
    rtf::paraDocumento(t, *doc);
    Relatorio r;
    r.detalhe(40).documento({0, 0, 700, 20}, doc);
    ASSERT_TRUE(r.gerarPdf(pdf(QStringLiteral("documento.pdf"))));
    const auto palavras = apoio::palavrasPdf(pdf(QStringLiteral("documento.pdf")));
    // The comma follows the end of the bold run. Finding it in the same word as the city shows
    // that the change of weight leaves no gap.
    const auto cidade = apoio::acharPalavra(palavras, QStringLiteral("Goiânia,"));
    ASSERT_TRUE(cidade.has_value()) << apoio::paginasPdf(pdf(QStringLiteral("documento.pdf"))).value(0).toStdString();
    const auto marco = apoio::acharPalavra(palavras, QStringLiteral("março"));
    ASSERT_TRUE(marco.has_value());
    // The box is 700 px wide, or 525 pt, so its right edge lies at 553.35 pt.
    EXPECT_NEAR(marco->caixa.right(), 28.35 + 700 * 0.75, 2) << "right-aligned paragraph ends at the box's edge";
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Goiânia, 5 de março")) << "the caller's document is left as it was";
}
