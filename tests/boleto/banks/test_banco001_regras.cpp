// Banco do Brasil: the barcode, the agreements that cannot make one, and the
// slip texts (the check digit and the free field are rows of
// test_digitos_nosso_numero.cpp).
#include "boleto/banks/banco001.h"
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio.h"

using apoio::erroDe;

namespace {

TTitulo tituloBB(const char* convenio, const char* carteira, const char* nossoNumero, TLayoutNN layout = lnN11)
{
    TTitulo t = apoio::titulo001(1);
    t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(convenio);
    t.Carteira = QString::fromLatin1(carteira);
    t.NossoNumero = QString::fromLatin1(nossoNumero);
    t.LayoutNN = layout;
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.CodigoCedente = QStringLiteral("5678");
    return t;
}

} // namespace

TEST(Banco001, CodigoDeBarrasDeUmTitulo)
{
    TTitulo t = tituloBB("1234567", "18", "55", lnC7_N10);
    t.DataVencimento = QDate(2010, 9, 23); // factor 4734
    t.ValorDocumento = Currency::fromCentavos(12345);
    const TCodigoBarras c = t.MontarCodigoBarras();
    ASSERT_EQ(c.Codigo.size(), 44);
    EXPECT_EQ(c.Codigo.left(4), u"0019");
    EXPECT_EQ(c.Codigo.mid(5, 14), u"47340000012345");
    EXPECT_EQ(c.Codigo.mid(19), u"0000001234567000000005518");
}

// An agreement of 7 digits with a carteira other than 16, 17 and 18, or one
// longer than 7 digits, would give a free field that is not 25 digits.
TEST(Banco001, ConvenioQueNaoMontaCampoLivreERecusado)
{
    const TTitulo seteComCarteira11 = tituloBB("1234567", "11", "55");
    EXPECT_EQ(erroDe([&] { seteComCarteira11.MontarCodigoBarras(); }),
              u"O convênio 1234567 do Banco do Brasil tem 7 dígitos e só gera código de barras com a carteira 16, "
              u"17 ou 18, não com a carteira 11.");
    const TTitulo oito = tituloBB("12345678", "18", "55");
    EXPECT_EQ(erroDe([&] { oito.MontarCodigoBarras(); }),
              u"O convênio 12345678 do Banco do Brasil tem mais de 7 dígitos; o código de barras não pode ser "
              u"montado.");
}

TEST(Banco001, TextosDoBoleto)
{
    struct Caso {
        TLayoutNN layout;
        const char* convenio;
        const char16_t* nossoNumero;
    };
    const Caso casos[] = {
        {lnN11, "123456", u"00000000055.8"},
        {lnN17, "123456", u"00000000000000055.8"},
        {lnC7_N10, "1234567", u"12345670000000055"},
        {lnC4_N7, "1234", u"12340000055.0"},
        // A real digit of the eleven digits printed, not ".X".
        {lnC6_N5, "123456", u"12345600055.6"},
        {lnN16, "123456", u"texto de quem chamou"},
    };
    const TBancoBase& b = *ProcurarBanco(u"001");
    for (const Caso& c : casos) {
        TTitulo t = tituloBB(c.convenio, "11", "55", c.layout);
        t.EspecieDocumento = edRecibo;
        QString agencia, nosso = QStringLiteral("texto de quem chamou"), carteira, especie;
        b.FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(nosso, QString::fromUtf16(c.nossoNumero)) << int(c.layout);
        EXPECT_EQ(carteira, u"11");
        EXPECT_EQ(especie, u"RC");
        EXPECT_EQ(agencia, u"1234-4/00000005678-8");
    }

    TTitulo semDigitoAgencia = tituloBB("123456", "17", "55");
    semDigitoAgencia.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral(" ");
    semDigitoAgencia.EspecieDocumento = edAluguel;
    QString agencia, nosso, carteira, especie;
    b.FormatarBoleto(semDigitoAgencia, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"1234.00000005678.8");
    EXPECT_EQ(especie, u"");
}
