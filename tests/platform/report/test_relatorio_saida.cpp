// Destinations: the PDF writer, the printer and the preview paint the same
// pages; positions in report pixels land where they should on the sheet; the
// clerk's choice goes through the Dialogs facade; barcodes decode.
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/report/saida.h"
#include "platform/ui/impressao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "tests/support/apoio_pdf.h"
#include "tests/support/disco_cheio.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QAction>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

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
    std::unique_ptr<Visualizacao> dlg(criarVisualizacao(*doc));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Lista de clientes"));
    auto* numero = dlg->findChild<QSpinBox*>(QStringLiteral("numeroPagina"));
    auto* total = dlg->findChild<QLabel*>(QStringLiteral("totalPaginas"));
    auto* folha = dlg->findChild<QWidget*>(QStringLiteral("folha"));
    ASSERT_TRUE(numero && total && folha);
    EXPECT_EQ(numero->maximum(), doc->paginas());
    EXPECT_EQ(total->text().trimmed(), QStringLiteral("de %1").arg(doc->paginas()));
    // A4 lying down, at 100 %: 1123 x 794 report pixels.
    EXPECT_EQ(folha->size(), QSize(1123, 794));
}

namespace {

// Rows that fail at row `falhaEm` as a database read that breaks off would.
class LinhasQueFalham final : public FonteDados {
public:
    LinhasQueFalham(int n, int falhaEm) : m_n(n), m_falhaEm(falhaEm) {}
    void primeiro() override { m_i = 1; }
    void proximo() override
    {
        if (++m_i == m_falhaEm)
            throw std::runtime_error("conexão perdida");
    }
    bool fim() const override { return m_i > m_n; }
    QVariant valor(const QString& campo) const override
    {
        return campo == QStringLiteral("N") ? QVariant(m_i) : QVariant(QStringLiteral("Cliente %1").arg(m_i));
    }

private:
    int m_n, m_falhaEm, m_i = 1;
};

// Rows whose reading runs `aoLer` at row `em` (the generator's rows let the
// event loop run, and a click may ask for the print from there).
class LinhasQueChamam final : public FonteDados {
public:
    LinhasQueChamam(int n, int em, std::function<void()> aoLer) : m_n(n), m_em(em), m_aoLer(std::move(aoLer)) {}
    void primeiro() override { m_i = 1; }
    void proximo() override
    {
        if (++m_i == m_em)
            m_aoLer();
    }
    bool fim() const override { return m_i > m_n; }
    QVariant valor(const QString& campo) const override
    {
        return campo == QStringLiteral("N") ? QVariant(m_i) : QVariant(QStringLiteral("Cliente %1").arg(m_i));
    }

private:
    int m_n, m_em, m_i = 1;
    std::function<void()> m_aoLer;
};

QImage imagemDaFolha(QWidget* folha)
{
    return folha->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage imagemDaPagina(const DocumentoPaginado& doc, int indice, QSize tamanho)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    doc.pintarPagina(p, indice);
    return img;
}

} // namespace

TEST_F(RelatorioSaida, ListagemLongaAbreNaPrimeiraPaginaEAsOutrasVemQuandoPedidas)
{
    // The same report twice: one prepared whole, one laid out by the preview.
    Relatorio inteiro, pedido;
    listaSimples(inteiro, 3000);
    listaSimples(pedido, 3000);
    const auto preparado = inteiro.preparar();
    const int total = preparado->paginas();
    ASSERT_GT(total, 50);

    RelatorioSobDemanda doc(pedido);
    Visualizacao dlg(doc);
    auto* numero = dlg.findChild<QSpinBox*>(QStringLiteral("numeroPagina"));
    auto* rotulo = dlg.findChild<QLabel*>(QStringLiteral("totalPaginas"));
    auto* folha = dlg.findChild<QWidget*>(QStringLiteral("folha"));
    ASSERT_TRUE(numero && rotulo && folha);
    // Open on the first page with only it laid out; its total is not known yet.
    dlg.show();
    EXPECT_EQ(numero->value(), 1);
    EXPECT_FALSE(doc.paginasConhecidas());
    EXPECT_LE(doc.paginasProntas(), 2);
    EXPECT_TRUE(rotulo->text().contains(QStringLiteral("preparando"))) << rotulo->text().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));

    // The clerk turns the pages and jumps to one by its number.
    QTest::keyClick(&dlg, Qt::Key_PageDown);
    EXPECT_EQ(numero->value(), 2);
    EXPECT_EQ(imagemDaFolha(folha).size(), QSize(794, 1123));
    numero->setFocus();
    numero->selectAll();
    QTest::keyClicks(numero, QStringLiteral("40"));
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_EQ(dlg.pagina(), 40);
    EXPECT_GE(doc.paginasProntas(), 40);

    // The last page: the rest is laid out, the total is the prepared one and
    // the page is painted exactly as the prepared report's.
    QTest::keyClick(&dlg, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(doc.paginasConhecidas());
    EXPECT_EQ(numero->value(), total);
    EXPECT_EQ(numero->maximum(), total);
    EXPECT_EQ(rotulo->text().trimmed(), QStringLiteral("de %1").arg(total));
    EXPECT_EQ(imagemDaFolha(folha), imagemDaPagina(*preparado, total - 1, QSize(794, 1123)));
    QTest::keyClick(&dlg, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(numero->value(), 1);
    EXPECT_EQ(imagemDaFolha(folha), imagemDaPagina(*preparado, 0, QSize(794, 1123)));

    // Everything on the bar fits the agency's 1366 x 768 screen.
    EXPECT_LE(dlg.findChild<QToolBar*>()->sizeHint().width(), 1366);
    EXPECT_LE(dlg.minimumSizeHint().height(), 768);

    // Zoom in and out.
    QTest::keyClick(&dlg, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(dlg.zoom(), 1.25, 1e-9);
    EXPECT_EQ(folha->width(), qCeil(794 * 1.25));
    QTest::keyClick(&dlg, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&dlg, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(dlg.zoom(), 0.8, 1e-9);
    dlg.findChild<QAction*>(QStringLiteral("inteira"))->trigger();
    EXPECT_LE(folha->height(), dlg.findChild<QScrollArea*>()->viewport()->height());
}

TEST_F(RelatorioSaida, PaginaDigitadaAntesDeTodasEstaremProntas)
{
    Relatorio pedido;
    listaSimples(pedido, 3000);
    RelatorioSobDemanda doc(pedido);
    Visualizacao dlg(doc);
    auto* numero = dlg.findChild<QSpinBox*>(QStringLiteral("numeroPagina"));
    ASSERT_TRUE(numero);
    dlg.show();
    ASSERT_LE(doc.paginasProntas(), 2);

    // The clerk types a page not laid out yet: the preview goes there.
    numero->setFocus();
    numero->selectAll();
    QTest::keyClicks(numero, QStringLiteral("30"));
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_EQ(dlg.pagina(), 30);
    EXPECT_GE(doc.paginasProntas(), 30);

    // A number past the last page shows the last one, and the total is known.
    numero->selectAll();
    QTest::keyClicks(numero, QStringLiteral("9999"));
    QTest::keyClick(numero, Qt::Key_Return);
    ASSERT_TRUE(doc.paginasConhecidas());
    EXPECT_EQ(dlg.pagina(), doc.paginas());
    EXPECT_EQ(numero->value(), doc.paginas());
    EXPECT_EQ(numero->maximum(), doc.paginas());
}

TEST_F(RelatorioSaida, VisualizacaoTerminaAsPaginasEnquantoOBalconistaLe)
{
    Relatorio r;
    listaSimples(r, 1500);
    RelatorioSobDemanda doc(r);
    Visualizacao dlg(doc);
    dlg.show();
    auto* rotulo = dlg.findChild<QLabel*>(QStringLiteral("totalPaginas"));
    EXPECT_FALSE(doc.paginasConhecidas());
    // The event loop turns: the rest is laid out a slice at a time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return doc.paginasConhecidas(); }, 20000));
    Relatorio inteiro;
    listaSimples(inteiro, 1500);
    const int total = inteiro.preparar()->paginas();
    EXPECT_EQ(doc.paginasProntas(), total);
    EXPECT_EQ(rotulo->text().trimmed(), QStringLiteral("de %1").arg(total));
}

TEST_F(RelatorioSaida, SobDemandaImprimeEGravaAsPaginasDoRelatorioPreparado)
{
    Relatorio inteiro, pedido;
    listaSimples(inteiro, 400);
    listaSimples(pedido, 400);
    ASSERT_TRUE(inteiro.gerarPdf(arq(QStringLiteral("inteiro.pdf"))));

    // Some pages shown first, then the PDF and the printer: every page, with
    // "Página x de N" as prepared.
    RelatorioSobDemanda doc(pedido);
    ASSERT_TRUE(doc.prepararAte(2));
    EXPECT_FALSE(doc.paginasConhecidas());
    ASSERT_TRUE(gerarPdf(doc, arq(QStringLiteral("pedido.pdf"))));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arq(QStringLiteral("impressora.pdf")));
    EXPECT_TRUE(imprimir(doc, impressora));
    const QStringList a = apoio::paginasPdf(arq(QStringLiteral("inteiro.pdf")));
    ASSERT_GE(a.size(), 8);
    EXPECT_TRUE(a.last().contains(QStringLiteral("Página %1 de %1").arg(a.size())));
    EXPECT_EQ(apoio::paginasPdf(arq(QStringLiteral("pedido.pdf"))), a);
    EXPECT_EQ(apoio::paginasPdf(arq(QStringLiteral("impressora.pdf"))), a);
}

TEST_F(RelatorioSaida, PdfPedidoDeDentroDaMontagemNaoSaiPelaMetade)
{
    Relatorio r;
    listaSimples(r, 1);
    std::optional<bool> dentro;
    RelatorioSobDemanda* doc = nullptr;
    r.definirDados(std::make_unique<LinhasQueChamam>(
        400, 200, [&] { dentro = gerarPdf(*doc, arq(QStringLiteral("dentro.pdf"))); }));
    RelatorioSobDemanda sobDemanda(r);
    doc = &sobDemanda;
    ASSERT_TRUE(doc->prepararAte(0));
    // Page 3 and up need the rows past 200: the PDF asked from there is refused.
    doc->prepararAte(5);
    ASSERT_TRUE(dentro.has_value());
    EXPECT_FALSE(*dentro);
    EXPECT_FALSE(QFile::exists(arq(QStringLiteral("dentro.pdf"))));
    // Asked again once the layout has returned, it is the whole report.
    ASSERT_TRUE(gerarPdf(*doc, arq(QStringLiteral("depois.pdf"))));
    const QStringList p = apoio::paginasPdf(arq(QStringLiteral("depois.pdf")));
    ASSERT_EQ(p.size(), doc->paginas());
    EXPECT_TRUE(p.last().contains(QStringLiteral("Cliente 400")));
    EXPECT_TRUE(p.last().contains(QStringLiteral("Página %1 de %1").arg(p.size())));
}

TEST_F(RelatorioSaida, FalhaAoPrepararAsPaginasNaoImprimeNemGravaPelaMetade)
{
    Relatorio r;
    listaSimples(r, 1);
    r.definirDados(std::make_unique<LinhasQueFalham>(1000, 300));
    RelatorioSobDemanda doc(r);
    ASSERT_TRUE(doc.prepararAte(0));
    EXPECT_TRUE(doc.falha().isEmpty());

    // The PDF: no file, the reason.
    QString erro;
    EXPECT_FALSE(gerarPdf(doc, arq(QStringLiteral("metade.pdf")), &erro));
    EXPECT_FALSE(QFile::exists(arq(QStringLiteral("metade.pdf"))));
    EXPECT_TRUE(erro.contains(QStringLiteral("Não foi possível preparar as páginas do relatório.")))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("conexão perdida"))) << erro.toStdString();
    EXPECT_THROW(doc.lancarFalha(), std::runtime_error);

    // The preview: the clerk goes to the last page, is told why, the window closes.
    Relatorio r2;
    listaSimples(r2, 1);
    r2.definirDados(std::make_unique<LinhasQueFalham>(1000, 300));
    RelatorioSobDemanda doc2(r2);
    DialogosRoteiro roteiro([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
    Visualizacao dlg(doc2);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.findChild<QAction*>(QStringLiteral("ultima"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 5000));
    ASSERT_EQ(roteiro.mensagens().size(), 1);
    EXPECT_TRUE(
        roteiro.mensagens()[0].startsWith(QStringLiteral("Não foi possível preparar as páginas do relatório.")));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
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

namespace {

// A report exported to PDF by the clerk on a disk that fills at every size
// around the file's length: the PDF is whole (it ends with %%EOF and
// pdftotext reads it) and private, or the clerk is told why in Portuguese,
// naming the file, and nothing is left in the folder.
TEST_F(RelatorioSaida, PdfInteiroOuRecusadoComODiscoCheio)
{
    Relatorio r;
    listaSimples(r, 400);
    const QString caminho = arq(QStringLiteral("clientes.pdf"));
    {
        DialogosRoteiro roteiro([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        roteiro.arquivo(caminho);
        ASSERT_TRUE(r.enviar(DestinoImpressao::Pdf));
    }
    const qint64 tamanho = QFileInfo(caminho).size();
    ASSERT_GT(tamanho, 16 * 1024) << "more than Qt's write buffer";
    const mode_t umask = ::umask(022);
    for (const rlim_t limite : nivotest::limitesEmVolta(rlim_t(tamanho))) {
        SCOPED_TRACE(testing::Message() << "limite " << limite << " de " << tamanho);
        QFile::remove(caminho);
        DialogosRoteiro roteiro([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        roteiro.arquivo(caminho);
        bool gravado = false;
        {
            nivotest::LimiteDeTamanho disco{limite};
            gravado = r.enviar(DestinoImpressao::Pdf);
        }
        if (gravado) {
            EXPECT_TRUE(roteiro.mensagens().isEmpty());
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().trimmed().endsWith("%%EOF"));
            EXPECT_TRUE(apoio::compactar(apoio::paginasPdf(caminho).join(' ')).contains(QStringLiteral("Cliente 400")));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
        } else {
            EXPECT_LT(limite, rlim_t(tamanho)) << "room for the whole file, yet refused";
            ASSERT_EQ(roteiro.mensagens().size(), 1);
            const QString m = roteiro.mensagens()[0];
            EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": ")
                                         .arg(QDir::toNativeSeparators(caminho))))
                << m.toStdString();
            for (const char* ingles : {"No space", "File too large", "Unknown error"})
                EXPECT_FALSE(m.contains(QLatin1String(ingles))) << m.toStdString();
            EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        }
        EXPECT_EQ(gravado, limite >= rlim_t(tamanho));
    }
    ::umask(umask);
}

} // namespace

namespace {

// Runs `f` on the modal window of type T once it shows (the print dialog opens
// in a nested event loop); fails the test when none shows in 10 s.
template <class T>
void quandoAbrir(std::function<void(T*)> f)
{
    auto* timer = new QTimer;
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, relogio, f] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            f(w);
        } else if (relogio->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the window did not open";
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    timer->start(20);
}

mode_t modo(const QString& caminho)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
    return st.st_mode & 0777;
}

// The print dialog's "Print to File (PDF)": the clerk types the file's name
// and prints. The file is written as every saved file is: whole and private
// (0600; 0660 and the folder's group in a folder its group shares), the page
// range honoured; on a disk that fills at every size around the file's
// length, refused with the reason in Portuguese naming the file, nothing left
// in the folder, and the clerk's next try with room writes it whole.
TEST_F(RelatorioSaida, ImprimirParaArquivoPdfInteiroOuRecusado)
{
    Relatorio r;
    listaSimples(r, 400);
    const auto doc = r.preparar();
    ASSERT_GE(doc->paginas(), 3);
    const mode_t umask = ::umask(022);
    const QString caminho = arq(QStringLiteral("impresso.pdf"));
    {
        DialogosRoteiro roteiro([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        bool viu = false;
        quandoAbrir<QPrintDialog>([&](QPrintDialog* pd) {
            viu = true;
            auto* nome = pd->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* impressoras = pd->findChild<QComboBox*>(QStringLiteral("printers"));
            if (!nome || !impressoras) {
                ADD_FAILURE() << "the dialog's file name or printer list was not found";
                pd->reject();
                return;
            }
            impressoras->setCurrentIndex(impressoras->count() - 1); // "Print to File (PDF)"
            nome->setText(caminho);
            pd->accept();
        });
        EXPECT_TRUE(imprimirComDialogo(*doc));
        EXPECT_TRUE(viu);
        EXPECT_TRUE(roteiro.mensagens().isEmpty()) << roteiro.mensagens().join(u'\n').toStdString();
    }
    EXPECT_EQ(apoio::paginasPdf(caminho).size(), doc->paginas());
    EXPECT_EQ(modo(caminho), 0600u);

    // As the dialog leaves the printer: a PDF file.
    auto impressora = [&](const QString& arquivo) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(arquivo);
        return p;
    };
    const qint64 tamanho = QFileInfo(caminho).size();
    ASSERT_GT(tamanho, 16 * 1024) << "more than Qt's write buffer";
    for (const rlim_t limite : nivotest::limitesEmVolta(rlim_t(tamanho))) {
        SCOPED_TRACE(testing::Message() << "limite " << limite << " de " << tamanho);
        QFile::remove(caminho);
        QString erro;
        bool impresso = false;
        {
            const auto p = impressora(caminho);
            nivotest::LimiteDeTamanho disco{limite};
            impresso = imprimirNoDestino(*doc, *p, &erro);
        }
        EXPECT_EQ(impresso, limite >= rlim_t(tamanho));
        if (impresso) {
            EXPECT_TRUE(erro.isEmpty());
            EXPECT_TRUE(nivotest::lerArquivo(caminho).trimmed().endsWith("%%EOF"));
            EXPECT_TRUE(apoio::compactar(apoio::paginasPdf(caminho).join(' ')).contains(QStringLiteral("Cliente 400")));
            EXPECT_EQ(modo(caminho), 0600u);
            continue;
        }
        EXPECT_TRUE(erro.startsWith(
            QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": ").arg(QDir::toNativeSeparators(caminho))))
            << erro.toStdString();
        for (const char* ingles : {"No space", "File too large", "Unknown error"})
            EXPECT_FALSE(erro.contains(QLatin1String(ingles))) << erro.toStdString();
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // Refused through the dialog's path too, said once, naming the file.
        {
            nivotest::LimiteDeTamanho disco{limite};
            DialogosRoteiro roteiro([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
            quandoAbrir<QPrintDialog>([&](QPrintDialog* pd) {
                if (auto* nome = pd->findChild<QLineEdit*>(QStringLiteral("filename")))
                    nome->setText(caminho);
                if (auto* impressoras = pd->findChild<QComboBox*>(QStringLiteral("printers")))
                    impressoras->setCurrentIndex(impressoras->count() - 1);
                pd->accept();
            });
            EXPECT_FALSE(imprimirComDialogo(*doc));
            EXPECT_EQ(roteiro.mensagens(), QStringList{erro});
        }
        EXPECT_FALSE(QFile::exists(caminho));
    }

    // Only the pages asked for; in a folder its group shares, the group's mode.
    const QString grupo = arq(QStringLiteral("escritorio"));
    ASSERT_TRUE(QDir().mkdir(grupo));
    ASSERT_TRUE(QFile::setPermissions(grupo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup));
    const QString parte = QDir(grupo).filePath(QStringLiteral("parte.pdf"));
    const auto p = impressora(parte);
    p->setPrintRange(QPrinter::PageRange);
    p->setFromTo(2, 2);
    QString erro;
    ASSERT_TRUE(imprimirNoDestino(*doc, *p, &erro)) << erro.toStdString();
    const QStringList paginas = apoio::paginasPdf(parte);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0], apoio::paginasPdf(arq(QStringLiteral("impresso.pdf"))).value(1));
    EXPECT_EQ(modo(parte), 0660u);
    struct stat pasta {
    }, arquivo{};
    ASSERT_EQ(::stat(QFile::encodeName(grupo).constData(), &pasta), 0);
    ASSERT_EQ(::stat(QFile::encodeName(parte).constData(), &arquivo), 0);
    EXPECT_EQ(arquivo.st_gid, pasta.st_gid);
    ::umask(umask);
}

} // namespace
