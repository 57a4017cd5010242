// The dot-matrix page: items placed by their Matricial rows (millimetres to
// report pixels, names ignoring case), the design's place for an item
// without a row, one band per slip of the range on the custom page, read back
// from the PDF.
#include "cobranca/boletos/matricial_relatorios.h"
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/regras_teste.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QTemporaryDir>

using namespace regrasteste;
using namespace emissaoteste;

namespace {

using matricial::Item;

QPointF lugar(const QList<QPointF>& p, Item i)
{
    return p.at(int(i));
}

TEST(MatricialPosicoes, MilimetrosEmPixelsENomesSemCaixa)
{
    const auto p = matricial::posicoes({{QStringLiteral("VALOR"), 10, 25},
                                        {QStringLiteral("data documento"), 0, 0},
                                        {QStringLiteral("Campo que não existe"), 50, 50}});
    EXPECT_EQ(lugar(p, Item::Valor), QPointF(94, 38));
    EXPECT_EQ(lugar(p, Item::DataDocumento), QPointF(0, 0));
    // Without a row, an item keeps the design's place.
    EXPECT_EQ(lugar(p, Item::Cep), matricial::posicaoDesenho(Item::Cep));
    EXPECT_EQ(lugar(p, Item::Uf), matricial::posicaoDesenho(Item::Uf));
    const QStringList nomes{"Data Documento", "Número Documento", "Vencimento", "Sacado", "Valor", "Instruções",
                            "Endereço",       "Bairro",           "Cep",        "Cidade", "Uf"};
    for (int i = 0; i < matricial::QuantidadeItens; ++i)
        EXPECT_EQ(matricial::nomeItem(Item(i)), nomes[i]);
}

template <typename B>
class MatricialPagina : public RegrasTeste<B> {};
TYPED_TEST_SUITE(MatricialPagina, Backends, NomesBackends);

TYPED_TEST(MatricialPagina, TresBoletosTresBandasNaPaginaPersonalizada)
{
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    const QStringList nomes{QStringLiteral("Primeiro"), QStringLiteral("Aninha"), QStringLiteral("Betinho"),
                            QStringLiteral("Caiozinho"), QStringLiteral("Ultimo")};
    for (int i = 0; i < nomes.size(); ++i) {
        const qint64 p = pessoa(b, nomes[i]);
        b.executar(QStringLiteral("UPDATE clientes SET cidade = ?, uf = ? WHERE codigo = ?"),
                   {QStringLiteral("Campinas"), QStringLiteral("SP"), p});
        boleto(b, c, 10 + i, QDate(2024, 5, 10 + i), false, 100 + i, p);
    }
    b.executar(QStringLiteral("INSERT INTO margens (folhalargura, folhaaltura, margemsuperior, margeminferior, "
                              "margemesquerda, margemdireita) VALUES (?, ?, ?, ?, ?, ?)"),
               {210, 101.6, 5, 5, 10, 10});
    b.executar(QStringLiteral("INSERT INTO matricial (campo, topo, esquerdo) VALUES (?, ?, ?)"),
               {QStringLiteral("SACADO"), 20, 30});
    const auto margens = matricial::lerMargens(b);
    ASSERT_TRUE(margens.has_value());
    EXPECT_DOUBLE_EQ(margens->folhaAltura, 101.6);
    const auto boletos = matricial::lerBoletos(b, 11, 13);
    ASSERT_EQ(boletos.size(), 3);
    EXPECT_EQ(boletos[0].nome, QStringLiteral("Aninha"));
    EXPECT_EQ(boletos[0].uf, QStringLiteral("SP"));

    auto r = matricial::montarRelatorio(*margens, matricial::lerPosicoes(b), boletos);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("matricial.pdf"));
    QString erro;
    ASSERT_TRUE(r->gerarPdf(pdf, &erro)) << erro.toStdString();
    // 210 × 101.6 mm in points.
    EXPECT_TRUE(apoio::tamanhoPagina(pdf).startsWith(QStringLiteral("595 x 288")))
        << apoio::tamanhoPagina(pdf).toStdString();
    const QStringList paginas = apoio::paginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paginas[i].contains(nomes[i + 1])) << paginas[i].toStdString();
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Campinas")));
        EXPECT_FALSE(paginas[i].contains(nomes[0]));
        EXPECT_FALSE(paginas[i].contains(nomes[4]));
    }
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("101,00")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("13/05/2024")));
    // "SACADO" at 20 mm from the band's top and 30 mm from its left: the band
    // starts at the margins (5 mm, 10 mm).
    const auto palavras = apoio::palavrasPdf(pdf);
    const auto ana = apoio::acharPalavra(palavras, QStringLiteral("Aninha"));
    ASSERT_TRUE(ana.has_value());
    const double pt = 72.0 / 96.0;
    EXPECT_NEAR(ana->caixa.left(), (relatorio::pixelsDeMm(10) + 113) * pt, 2.0);
    EXPECT_GE(ana->caixa.top(), (relatorio::pixelsDeMm(5) + 76) * pt - 1.0);
    EXPECT_LE(ana->caixa.top(), (relatorio::pixelsDeMm(5) + 76) * pt + 8.0);
}

} // namespace
