// The DIMOB records field by field at the layout's positions: lengths, the
// formatters (documents without masks, money in cents, texts folded to
// ASCII), the 7-digit sequence of R02, R03 and R04, the twelve months of R02,
// R03's place of the declarant's data, R04's buyer before its seller and its
// commission read as money.
#include "reports/dimob/dimob_registros.h"
#include "platform/text/registro_erro.h"

#include <gtest/gtest.h>

namespace {

using namespace dimob;

// Positions from 1, as the layout counts.
QString em(const QString& linha, int inicio, int fim)
{
    return linha.mid(inicio - 1, fim - inicio + 1);
}

Currency reais(const char* t)
{
    return *Currency::parse(QString::fromUtf8(t));
}

Declarante declarante()
{
    Declarante d;
    d.cnpj = QStringLiteral("12.345.678/0001-90");
    d.ano = QStringLiteral("2025");
    d.recibo = QStringLiteral("1234567890123456789012");
    d.codigoSituacao = QStringLiteral("3");
    d.nome = QStringLiteral("Imobiliária São José Ltda");
    d.cpfResponsavel = QStringLiteral("123.456.789-01");
    d.endereco = QStringLiteral("Rua das Acácias, 100");
    d.uf = QStringLiteral("MG");
    d.municipio = QStringLiteral("4123");
    d.cep = QStringLiteral("30110-000");
    return d;
}

TEST(DimobRegistros, CadaRegistroTemSeuTamanho)
{
    const Declarante d = declarante();
    EXPECT_EQ(header().size(), 374);
    EXPECT_EQ(r01(d).size(), 270);
    EXPECT_EQ(r02(d, Locacao{}).size(), 799);
    EXPECT_EQ(r03(d, VendaLote{}).size(), 249);
    EXPECT_EQ(r04(d, Intermediacao{}).size(), 323);
    EXPECT_EQ(trailer().size(), 102);
    EXPECT_EQ(header(), QStringLiteral("DIMOB") + QString(369, u' '));
    EXPECT_EQ(trailer(), QStringLiteral("T9") + QString(100, u' '));
}

TEST(DimobRegistros, R01NasPosicoesDoLeiaute)
{
    Declarante d = declarante();
    d.retificadora = true;
    d.situacaoEspecial = true;
    d.dataEvento = QDate(2025, 3, 7);
    const QString l = r01(d);
    struct Caso {
        int de, ate;
        QString esperado;
    };
    const Caso casos[] = {
        {1, 3, "R01"},
        {4, 17, "12345678000190"},
        {18, 21, "2025"},
        {22, 22, "1"},
        {23, 32, "1234567890"},
        {33, 33, "1"},
        {34, 41, "07032025"},
        {42, 43, "03"},
        // Printable ASCII only: the accents are folded.
        {44, 103, QStringLiteral("Imobiliaria Sao Jose Ltda").leftJustified(60)},
        {104, 114, "12345678901"},
        {115, 234, QStringLiteral("Rua das Acacias, 100").leftJustified(120)},
        {235, 236, "MG"},
        {237, 240, "4123"},
        {241, 270, QString(30, u' ')},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(em(l, c.de, c.ate), c.esperado) << c.de << "-" << c.ate;

    // Not rectifying, no special situation, no event date.
    const QString simples = r01(declarante());
    EXPECT_EQ(em(simples, 22, 22), "0");
    EXPECT_EQ(em(simples, 33, 33), "0");
    EXPECT_EQ(em(simples, 34, 41), "00000000");
}

TEST(DimobRegistros, DocumentosSemMascaraEDinheiroEmCentavos)
{
    const Declarante d = declarante();
    Locacao l;
    l.proprietario = {QStringLiteral("12.345.678/0001-90"), QStringLiteral("Dono")};
    l.inquilino = {QStringLiteral("123.456.789-01"), QStringLiteral("Inquilino")};
    l.aluguel[0] = reais("1.234,50");
    const QString r = r02(d, l);
    EXPECT_EQ(em(r, 29, 42), "12345678000190");
    EXPECT_EQ(em(r, 103, 116), "12345678901   ");
    EXPECT_EQ(em(r, 191, 204), "00000000123450");
}

TEST(DimobRegistros, R02MesesACada42PosicoesEMarcoNoLugar)
{
    const Declarante d = declarante();
    Locacao l;
    l.sequencia = 7;
    l.contrato = QStringLiteral("C-1234567");
    l.inicio = QDate(2024, 2, 1);
    for (int m = 0; m < 12; ++m) {
        l.aluguel[m] = Currency::fromReais(1000 + m);
        l.comissao[m] = Currency::fromReais(100 + m);
    }
    l.endereco = QStringLiteral("Av. Brasil, 10");
    l.cep = QStringLiteral("13.450-000");
    l.municipio = 7003;
    l.uf = QStringLiteral("SP");
    const QString r = r02(d, l);
    EXPECT_EQ(em(r, 1, 3), "R02");
    EXPECT_EQ(em(r, 4, 17), "12345678000190");
    EXPECT_EQ(em(r, 18, 21), "2025");
    EXPECT_EQ(em(r, 22, 28), "0000007");
    EXPECT_EQ(em(r, 177, 182), "C-1234");
    EXPECT_EQ(em(r, 183, 190), "01022024");
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const int p = 191 + 42 * (m - 1);
        EXPECT_EQ(em(r, p, p + 13), QStringLiteral("%1").arg((1000 + m - 1) * 100, 14, 10, QChar(u'0')));
        EXPECT_EQ(em(r, p + 14, p + 27), QStringLiteral("%1").arg((100 + m - 1) * 100, 14, 10, QChar(u'0')));
        EXPECT_EQ(em(r, p + 28, p + 41), QString(14, u'0'));
    }
    EXPECT_EQ(em(r, 695, 695), "U");
    EXPECT_EQ(em(r, 696, 755), QStringLiteral("Av. Brasil, 10").leftJustified(60));
    EXPECT_EQ(em(r, 756, 763), "13450000");
    EXPECT_EQ(em(r, 764, 767), "7003");
    EXPECT_EQ(em(r, 768, 787), QString(20, u' '));
    EXPECT_EQ(em(r, 788, 789), "SP");
    EXPECT_EQ(em(r, 790, 799), QString(10, u' '));

    // March: rent 1.500,00 and fee 150,00 at 275-288 and 289-302, zeros at 303-316.
    Locacao marco;
    marco.aluguel[2] = reais("1.500,00");
    marco.comissao[2] = reais("150,00");
    const QString m = r02(d, marco);
    EXPECT_EQ(em(m, 275, 288), "00000000150000");
    EXPECT_EQ(em(m, 289, 302), "00000000015000");
    EXPECT_EQ(em(m, 303, 316), "00000000000000");
}

// R03 places the lot's own sale and place: its contract number and date,
// its postal code, municipality and state (upper case), not the declarant's.
TEST(DimobRegistros, R03ComAVendaEOLugarDoLote)
{
    const Declarante d = declarante();
    VendaLote v;
    v.sequencia = 2;
    v.comprador = {QStringLiteral("987.654.321-00"), QStringLiteral("Comprador")};
    v.contrato = QStringLiteral("345");
    v.dataContrato = QDate(2023, 3, 15);
    v.valor = reais("50.000,00");
    v.pago = reais("12.345,67");
    v.endereco = QStringLiteral("Rua nº 5: esquina");
    v.cep = QStringLiteral("13.450-000");
    v.municipio = 7003;
    v.uf = QStringLiteral("sp");
    const QString r = r03(d, v);
    ASSERT_EQ(r.size(), 249);
    EXPECT_EQ(em(r, 1, 3), "R03");
    EXPECT_EQ(em(r, 4, 17), "12345678000190");
    EXPECT_EQ(em(r, 18, 21), "2025");
    // The sequence in 7 digits: the buyer starts at 29, its name at 43.
    EXPECT_EQ(em(r, 22, 28), "0000002");
    EXPECT_EQ(em(r, 29, 42), "98765432100   ");
    EXPECT_EQ(em(r, 43, 102), QStringLiteral("Comprador").leftJustified(60));
    EXPECT_EQ(em(r, 103, 108), "345   ");
    EXPECT_EQ(em(r, 109, 116), "15032023");
    EXPECT_EQ(em(r, 117, 130), "00000005000000");
    EXPECT_EQ(em(r, 131, 144), "00000001234567");
    EXPECT_EQ(em(r, 145, 145), "U");
    EXPECT_EQ(em(r, 146, 205), QStringLiteral("Rua n 5 esquina").leftJustified(60));
    EXPECT_EQ(em(r, 206, 213), "13450000");
    EXPECT_EQ(em(r, 214, 217), "7003");
    EXPECT_EQ(em(r, 218, 237), QString(20, u' '));
    EXPECT_EQ(em(r, 238, 239), "SP");
    EXPECT_EQ(em(r, 240, 249), QString(10, u' '));

    // No contract: the number is blank.
    v.contrato.clear();
    EXPECT_EQ(em(r03(d, v), 103, 108), QString(6, u' '));
}

// A state typed in lower or mixed case is written as the tax authority's
// code, in upper case, in every record that carries one.
TEST(DimobRegistros, EstadosEmMaiusculas)
{
    Declarante d = declarante();
    d.uf = QStringLiteral("mg");
    EXPECT_EQ(em(r01(d), 235, 236), "MG");
    Locacao l;
    l.uf = QStringLiteral("rs");
    EXPECT_EQ(em(r02(d, l), 788, 789), "RS");
    Intermediacao i;
    i.uf = QStringLiteral("Rs");
    EXPECT_EQ(em(r04(d, i), 312, 313), "RS");
    VendaLote v;
    v.uf = QStringLiteral("pr");
    EXPECT_EQ(em(r03(d, v), 238, 239), "PR");
}

// Every field of R04, end to end: the buyer before the seller, the contract
// number alphanumeric, the commission typed by the clerk read as money.
TEST(DimobRegistros, R04CompradorAntesDoVendedorEComissaoComoDinheiro)
{
    const Declarante d = declarante();
    Intermediacao i;
    i.sequencia = 1;
    i.vendedor = {QStringLiteral("111.222.333-44"), QStringLiteral("Vendedor")};
    i.comprador = {QStringLiteral("55.666.777/0001-88"), QStringLiteral("Compradora SA")};
    i.contrato = QStringLiteral("12-3");
    i.data = QDate(2025, 6, 30);
    i.valorVenda = reais("300.000,00");
    i.comissao = reais("1500"); // typed "1500": R$ 1.500,00
    i.endereco = QStringLiteral("Rua B, 2");
    i.cep = QStringLiteral("01001-000");
    i.municipio = 7107;
    i.uf = QStringLiteral("SP");
    const QString r = r04(d, i);
    struct Caso {
        int de, ate;
        QString esperado;
    };
    const Caso casos[] = {
        {1, 3, "R04"},
        {4, 17, "12345678000190"},
        {18, 21, "2025"},
        {22, 28, "0000001"},
        {29, 42, "55666777000188"},
        {43, 102, QStringLiteral("Compradora SA").leftJustified(60)},
        {103, 116, "11122233344   "},
        {117, 176, QStringLiteral("Vendedor").leftJustified(60)},
        {177, 182, "12-3  "},
        {183, 190, "30062025"},
        {191, 204, "00000030000000"},
        {205, 218, "00000000150000"},
        {219, 219, "U"},
        {220, 279, QStringLiteral("Rua B, 2").leftJustified(60)},
        {280, 287, "01001000"},
        {288, 291, "7107"},
        {292, 311, QString(20, u' ')},
        {312, 313, "SP"},
        {314, 323, QString(10, u' ')},
    };
    ASSERT_EQ(r.size(), 323);
    int proxima = 1;
    for (const Caso& c : casos) {
        EXPECT_EQ(c.de, proxima) << "os campos cobrem o registro sem lacunas";
        EXPECT_EQ(em(r, c.de, c.ate), c.esperado) << c.de << "-" << c.ate;
        proxima = c.ate + 1;
    }
    EXPECT_EQ(proxima, 324);
}

TEST(DimobRegistros, TextosLongosCortadosEQuebrasDeLinhaNaoMudamAsPosicoes)
{
    Declarante d = declarante();
    d.nome = QStringLiteral("Nome|com\r\nquebra e um emoji \U0001F600 ") + QString(80, u'x');
    const QString r = r01(d);
    ASSERT_EQ(r.size(), 270);
    EXPECT_EQ(em(r, 44, 103), (QStringLiteral("Nome/com  quebra e um emoji ? ") + QString(80, u'x')).left(60));
    EXPECT_FALSE(r.contains(u'\n'));
    EXPECT_EQ(em(r, 104, 114), "12345678901");
}

TEST(DimobRegistros, ValorNegativoRecusaORegistro)
{
    Locacao l;
    l.aluguel[4] = reais("-10,00");
    EXPECT_THROW(r02(declarante(), l), registro::Erro);
}

} // namespace
