// Destinations: the PDF writer, the printer and the preview paint the same
// pages; positions in report pixels land where they should on the sheet; the
// clerk's choice goes through the Dialogs facade; barcodes decode.
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/report/saida.h"
#include "platform/ui/impressao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>

using namespace relatorio;

namespace {

class RelatorioSaida : public ::testing::Test {
protected:
    QString arq(const QString& nome) const { return m_dir.filePath(nome); }
    QTemporaryDir m_dir;
};

// A list of `n` rows with a marker label at a known place.
void listaSimples(Relatorio& r, int n)
{
    auto d = std::make_unique<LinhasDados>(QStringList{"N", "Nome"});
    for (int i = 1; i <= n; ++i)
        d->adicionar({i, QStringLiteral("Cliente %1").arg(i)});
    r.definirDados(std::move(d));
    r.titulo = QStringLiteral("Lista de clientes");
    r.cabecalhoPagina(30).rotulo({100, 10, 200, 16}, QStringLiteral("MARCA"));
    auto& det = r.detalhe(18);
    det.campo({0, 0, 60, 16}, QStringLiteral("N")).alinhar(Qt::AlignRight);
    det.campo({80, 0, 300, 16}, QStringLiteral("Nome"));
    r.rodapePagina(20).numeroPagina({0, 2, 700, 16});
}

// The digits of a boleto barcode as the narrow/wide pattern of interleaved 2 of 5.
QString padraoI25(const QString& digitos)
{
    static const char* const tabela[10] = {"00110", "10001", "01001", "11000", "00101",
                                           "10100", "01100", "00011", "10010", "01010"};
    QString d = digitos;
    if (d.size() % 2)
        d.prepend(u'0');
    QString p = QStringLiteral("0000");
    for (qsizetype i = 0; i < d.size(); i += 2) {
        const char* a = tabela[d[i].digitValue()];
        const char* b = tabela[d[i + 1].digitValue()];
        for (int k = 0; k < 5; ++k) {
            p += QChar(a[k]);
            p += QChar(b[k]);
        }
    }
    return p + QStringLiteral("100");
}

} // namespace

TEST_F(RelatorioSaida, PosicoesEmPixelsA96DpiComAsMargens)
{
    Relatorio r;
    r.papel.margens = QMarginsF(10, 20, 10, 10);
    listaSimples(r, 3);
    ASSERT_TRUE(r.gerarPdf(arq(QStringLiteral("pos.pdf"))));
    EXPECT_EQ(apoio::tamanhoPagina(arq(QStringLiteral("pos.pdf"))), QStringLiteral("595 x 842 pts (A4)"));
    const auto palavras = apoio::palavrasPdf(arq(QStringLiteral("pos.pdf")));
    const auto marca = apoio::acharPalavra(palavras, QStringLiteral("MARCA"));
    ASSERT_TRUE(marca.has_value());
    // left margin 10 mm (28.35 pt) + 100 px (75 pt); top 20 mm (56.69 pt) + 10 px (7.5 pt)
    EXPECT_NEAR(marca->caixa.left(), 28.35 + 75, 1);
    EXPECT_NEAR(marca->caixa.top(), 56.69 + 7.5, 2);
    // Right-aligned numbers end at the box's right edge (60 px = 45 pt).
    const auto tres = apoio::acharPalavra(palavras, QStringLiteral("3"));
    ASSERT_TRUE(tres.has_value());
    EXPECT_NEAR(tres->caixa.right(), 28.35 + 45, 1);
}

TEST_F(RelatorioSaida, ImpressoraEPdfDaoAsMesmasPaginas)
{
    Relatorio r;
    listaSimples(r, 130);
    const auto doc = r.preparar();
    ASSERT_GE(doc->paginas(), 3);

    ASSERT_TRUE(gerarPdf(*doc, arq(QStringLiteral("pdfwriter.pdf"))));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arq(QStringLiteral("impressora.pdf")));
    EXPECT_TRUE(imprimir(*doc, impressora));

    const QStringList a = apoio::paginasPdf(arq(QStringLiteral("pdfwriter.pdf")));
    const QStringList b = apoio::paginasPdf(arq(QStringLiteral("impressora.pdf")));
    ASSERT_EQ(a.size(), doc->paginas());
    EXPECT_EQ(a, b);
    EXPECT_EQ(apoio::tamanhoPagina(arq(QStringLiteral("impressora.pdf"))),
              apoio::tamanhoPagina(arq(QStringLiteral("pdfwriter.pdf"))));
    const auto pa = apoio::palavrasPdf(arq(QStringLiteral("pdfwriter.pdf")));
    const auto pb = apoio::palavrasPdf(arq(QStringLiteral("impressora.pdf")));
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].texto, pb[i].texto);
        EXPECT_NEAR(pa[i].caixa.left(), pb[i].caixa.left(), 0.2);
        EXPECT_NEAR(pa[i].caixa.top(), pb[i].caixa.top(), 0.2);
    }

    // A page range on the printer prints those pages only.
    QPrinter parte(QPrinter::HighResolution);
    parte.setOutputFormat(QPrinter::PdfFormat);
    parte.setOutputFileName(arq(QStringLiteral("parte.pdf")));
    parte.setPrintRange(QPrinter::PageRange);
    parte.setFromTo(2, 2);
    imprimir(*doc, parte);
    const QStringList c = apoio::paginasPdf(arq(QStringLiteral("parte.pdf")));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0], a[1]);

    // A printer that cannot be painted on is a failed print, never a silent success.
    QPrinter quebrada(QPrinter::HighResolution);
    quebrada.setOutputFormat(QPrinter::PdfFormat);
    quebrada.setOutputFileName(arq(QStringLiteral("pasta-que-nao-existe/x.pdf")));
    EXPECT_FALSE(imprimir(*doc, quebrada));
}

TEST_F(RelatorioSaida, VisualizacaoMostraAsPaginasPreparadas)
{
    Relatorio r;
    r.papel.orientacao = QPageLayout::Landscape;
    listaSimples(r, 80);
    const auto doc = r.preparar();
    std::unique_ptr<QPrintPreviewDialog> dlg(criarVisualizacao(*doc));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Lista de clientes"));
    auto* preview = dlg->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), doc->paginas());
    EXPECT_EQ(dlg->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(dlg->printer()->pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(RelatorioSaida, DestinoEscolhidoPeloBalconista)
{
    Relatorio r;
    listaSimples(r, 5);
    {
        DialogosRoteiro roteiro([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        roteiro.arquivo(arq(QStringLiteral("escolhido")));
        EXPECT_TRUE(r.enviar(DestinoImpressao::Pdf));
        roteiro.verificar();
        EXPECT_TRUE(QFile::exists(arq(QStringLiteral("escolhido.pdf")))) << "the extension is added";
        EXPECT_TRUE(apoio::compactar(apoio::paginasPdf(arq(QStringLiteral("escolhido.pdf"))).value(0))
                        .contains(QStringLiteral("Cliente 5")));
    }
    {
        DialogosRoteiro roteiro([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        roteiro.cancelar();
        EXPECT_FALSE(r.enviar(DestinoImpressao::Pdf)) << "no file chosen";
        EXPECT_FALSE(r.enviar(DestinoImpressao::Cancelar));
        roteiro.verificar();
    }
    {
        // A folder that does not exist: the clerk sees why, nothing is written.
        DialogosRoteiro roteiro([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        const QString ruim = arq(QStringLiteral("nao/existe/lista.pdf"));
        roteiro.arquivo(ruim);
        EXPECT_FALSE(r.enviar(DestinoImpressao::Pdf));
        ASSERT_EQ(roteiro.mensagens().size(), 1);
        EXPECT_TRUE(roteiro.mensagens()[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF")));
        EXPECT_FALSE(QFile::exists(ruim));
    }
}

TEST_F(RelatorioSaida, PdfQueFalhaNaoEstragaOArquivoExistente)
{
    const QString caminho = arq(QStringLiteral("existente.pdf"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo anterior");
    }
    Relatorio r;
    listaSimples(r, 2);
    QString erro;
    EXPECT_FALSE(r.gerarPdf(QString(), &erro));
    EXPECT_FALSE(erro.isEmpty());
    ASSERT_TRUE(r.gerarPdf(caminho, &erro)) << erro.toStdString();
    EXPECT_TRUE(apoio::compactar(apoio::paginasPdf(caminho).value(0)).contains(QStringLiteral("Cliente 2")));
}

TEST_F(RelatorioSaida, PapelPersonalizadoEPaginasDesenhadas)
{
    // A continuous form for the dot-matrix slips: 200 x 100 mm.
    Relatorio r;
    r.papel = Papel::personalizado(200, 100);
    r.papel.margens = QMarginsF(5, 5, 5, 5);
    r.detalhe(40).rotulo(QRectF(pixelsDeMm(25), pixelsDeMm(10), 200, 16), QStringLiteral("VALOR"));
    ASSERT_TRUE(r.gerarPdf(arq(QStringLiteral("matricial.pdf"))));
    EXPECT_EQ(apoio::tamanhoPagina(arq(QStringLiteral("matricial.pdf"))), QStringLiteral("567 x 283 pts"));
    const auto valor =
        apoio::acharPalavra(apoio::palavrasPdf(arq(QStringLiteral("matricial.pdf"))), QStringLiteral("VALOR"));
    ASSERT_TRUE(valor.has_value());
    EXPECT_NEAR(valor->caixa.left(), (5 + 25) * 72 / 25.4, 1);

    // Pages a layout paints itself go through the same plumbing.
    PaginasDesenhadas pg(Papel{}.layout(), QStringLiteral("Boleto"));
    for (int i = 1; i <= 2; ++i)
        pg.adicionar([i](QPainter& p, const QRectF& folha) {
            p.drawRect(QRectF(30, 30, folha.width() - 60, 200));
            p.drawText(QPointF(40, 60), QStringLiteral("Ficha de Compensação %1").arg(i));
        });
    ASSERT_TRUE(gerarPdf(pg, arq(QStringLiteral("desenhadas.pdf"))));
    const QStringList paginas = apoio::paginasPdf(arq(QStringLiteral("desenhadas.pdf")));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(apoio::compactar(paginas[1]).contains(QStringLiteral("Ficha de Compensação 2")));
}

TEST_F(RelatorioSaida, CodigosDeBarrasLegiveis)
{
    const QString boleto = QStringLiteral("00196473400000123451234567890123456789012345");
    Relatorio r;
    auto& det = r.detalhe(400);
    det.codigoBarras({40, 20, 300, 50}, TipoBarras::Code128,
                     [](const Contexto&) { return QStringLiteral("0001234560012"); })
        .modulo(1.5);
    det.codigoBarras({40, 120, 200, 60}, TipoBarras::Ean13,
                     [](const Contexto&) { return QStringLiteral("789123456789"); })
        .modulo(1.5)
        .mostrarTexto();
    // The boleto's bars from the pattern the boleto engine computes, 390 x 50 as on the slip.
    det.barrasPadrao({40, 240, 390, 50}, [boleto](const Contexto&) { return padraoI25(boleto); });
    det.barrasPadrao({40, 320, 390, 50}, [](const Contexto&) { return QStringLiteral("Erro"); });
    ASSERT_TRUE(r.gerarPdf(arq(QStringLiteral("barras.pdf"))));

    const QStringList lidos = apoio::decodificarBarras(arq(QStringLiteral("barras.pdf")), 1, m_dir.path());
    const QStringList esperado = {QStringLiteral("CODE-128:0001234560012"), QStringLiteral("EAN-13:7891234567895"),
                                  QStringLiteral("I2/5:") + boleto};
    EXPECT_EQ(lidos, esperado);
    const QString texto = apoio::compactar(apoio::paginasPdf(arq(QStringLiteral("barras.pdf"))).value(0));
    EXPECT_TRUE(texto.contains(QStringLiteral("7891234567895"))) << "EAN-13 text under the bars";
    EXPECT_TRUE(texto.contains(QStringLiteral("Erro"))) << "a pattern in error prints \"Erro\"";
}

TEST(CodigoBarras, SimbolosECasosQueNaoCodificam)
{
    const SimboloBarras ean = codificarBarras(TipoBarras::Ean13, QStringLiteral("789123456789"));
    EXPECT_TRUE(ean.erro.isEmpty());
    EXPECT_EQ(ean.largura, 95) << "EAN-13 is 95 modules wide";
    EXPECT_EQ(ean.texto, QStringLiteral("7891234567895"));
    EXPECT_EQ(codificarBarras(TipoBarras::Ean13, QStringLiteral("123")).texto, QStringLiteral("0000000001236"))
        << "a short key is padded with zeros";
    EXPECT_FALSE(codificarBarras(TipoBarras::Ean13, QStringLiteral("7891234567890")).erro.isEmpty())
        << "wrong check digit";
    EXPECT_FALSE(codificarBarras(TipoBarras::Ean13, QStringLiteral("12AB")).erro.isEmpty());
    EXPECT_FALSE(codificarBarras(TipoBarras::Code128, QString()).erro.isEmpty());
    const SimboloBarras c = codificarBarras(TipoBarras::Code128, QStringLiteral("ABC-123"));
    EXPECT_TRUE(c.erro.isEmpty());
    ASSERT_FALSE(c.barras.empty());
    EXPECT_DOUBLE_EQ(c.barras.front().first, 0);
    EXPECT_LE(c.barras.back().first + c.barras.back().second, c.largura);
}
