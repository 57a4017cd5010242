// The 44-digit barcode, the digitable line, the bar pattern and its picture.
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/erro_boleto.h"
#include "tests/boleto/motor/apoio_bancos.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

namespace {

const QString CampoLivre = QStringLiteral("1234567890123456789012345");

using apoio_bancos::erroDe;

TEST(CodigoBarras, ExemploDoBanco001)
{
    const TCodigoBarras cb = MontarCodigoBarras(u"001", QDate(2010, 9, 23), Currency::fromCentavos(12345), CampoLivre);
    EXPECT_EQ(cb.Codigo, u"00196473400000123451234567890123456789012345");
    EXPECT_EQ(MontarLinhaDigitavel(cb), u"00191.23454 67890.123457 67890.123457 6 47340000012345");
    EXPECT_EQ(MontarLinhaDigitavel(cb).size(), 54);
    // The bank code is formatted to three digits first.
    EXPECT_EQ(MontarCodigoBarras(u"1", QDate(2010, 9, 23), Currency::fromCentavos(12345), CampoLivre).Codigo,
              cb.Codigo);
}

TEST(CodigoBarras, FatorEValorNasPosicoes)
{
    struct {
        QDate venc;
        std::int64_t centavos;
        const char* fator;
        const char* valor;
    } casos[] = {
        {QDate(2025, 2, 21), 100, "9999", "0000000100"},
        {QDate(2025, 2, 22), 100, "1000", "0000000100"},
        {QDate(1997, 10, 7), 0, "0000", "0000000000"},
        {QDate(), 5, "0000", "0000000005"},                     // no due date: factor 0000
        {QDate(2024, 3, 10), 9999999999, "9651", "9999999999"}, // R$ 99.999.999,99 still fits
    };
    for (const auto& c : casos) {
        const QString b = MontarCodigoBarras(u"341", c.venc, Currency::fromCentavos(c.centavos), CampoLivre).Codigo;
        ASSERT_EQ(b.size(), 44);
        EXPECT_EQ(b.mid(0, 4), u"3419");
        EXPECT_EQ(b.mid(5, 4), QString::fromLatin1(c.fator)) << c.venc.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(b.mid(9, 10), QString::fromLatin1(c.valor));
        EXPECT_EQ(b.mid(19), CampoLivre);
    }
    // Fractions of a cent: halves away from zero.
    EXPECT_EQ(MontarCodigoBarras(u"341", QDate(), Currency::fromRaw(50), CampoLivre).Codigo.mid(9, 10), u"0000000001");
    EXPECT_EQ(MontarCodigoBarras(u"341", QDate(), Currency::fromRaw(49), CampoLivre).Codigo.mid(9, 10), u"0000000000");
}

// The general check digit, recomputed here: modulus 11 with weights 2 to 9 over
// the 43 other digits; remainders 0, 1 and 10 give 1.
TEST(CodigoBarras, DigitoGeral)
{
    int vistos[12] = {};
    for (int n = 0; n < 400; ++n) {
        const QString campo = QStringLiteral("%1").arg(n * 7919, 25, 10, QLatin1Char('0'));
        const QString b =
            MontarCodigoBarras(u"104", QDate(2024, 1, 1).addDays(n), Currency::fromCentavos(n * 37), campo).Codigo;
        const QString sem = b.left(4) + b.mid(5);
        int soma = 0, peso = 2;
        for (int k = sem.size() - 1; k >= 0; --k) {
            soma += (sem[k].unicode() - u'0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int r = soma % 11;
        const int esperado = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
        EXPECT_EQ(b[4].unicode() - u'0', esperado) << b.toStdString();
        ++vistos[r];
    }
    EXPECT_GT(vistos[0] + vistos[1] + vistos[10], 0); // the special remainders were exercised
}

TEST(CodigoBarras, RecusasNomeiamACausa)
{
    const Currency v = Currency::fromCentavos(100);
    const QDate d(2024, 3, 10);
    struct {
        std::function<void()> f;
        const char* trecho;
    } casos[] = {
        {[&] { MontarCodigoBarras(u"001", QDate(1997, 10, 6), v, CampoLivre); }, "06/10/1997"},
        {[&] { MontarCodigoBarras(u"001", d, Currency::fromReais(100000000), CampoLivre); }, "R$ 100.000.000,00"},
        {[&] { MontarCodigoBarras(u"001", d, Currency::fromCentavos(-1), CampoLivre); }, "negativo"},
        {[&] { MontarCodigoBarras(u"001", d, v, CampoLivre.left(24)); }, "tem 24 caracteres"},
        {[&] { MontarCodigoBarras(u"001", d, v, CampoLivre + u'1'); }, "tem 26 caracteres"},
        {[&] { MontarCodigoBarras(u"001", d, v, u"123456789012345678901234X"); }, "não são dígitos"},
        {[&] { MontarCodigoBarras(u"0A1", d, v, CampoLivre); }, "\"0A1\" não é numérico"},
    };
    for (const auto& c : casos) {
        const QString msg = erroDe(c.f);
        EXPECT_TRUE(msg.startsWith(u"Não é possível montar o código de barras")) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.trecho))) << msg.toStdString();
    }
}

TEST(LinhaDigitavel, SoDeCodigoDe44Digitos)
{
    EXPECT_TRUE(erroDe([] {
                    MontarLinhaDigitavel(TCodigoBarras{QStringLiteral("0019647340000012345123456789012345678901234")});
                }).contains(u"exatamente 44 dígitos"));
    EXPECT_TRUE(erroDe([] {
                    MontarLinhaDigitavel(TCodigoBarras{QStringLiteral("0019647340000012345123456789012345678901234X")});
                }).contains(u"não são dígitos"));
}

// The line recomputed here from the code: fields of 9, 10 and 10 digits, each
// with its modulus-10 digit (weights 2, 1 ... from the right, the digits of
// each product added), a point after the fifth character; then the general
// digit and factor and amount. Over many codes, so that every remainder shows.
TEST(LinhaDigitavel, CamposEDigitosRecalculados)
{
    auto modulo10 = [](const QString& d) {
        int soma = 0, peso = 2;
        for (qsizetype k = d.size() - 1; k >= 0; --k) {
            const int v = (d[k].unicode() - u'0') * peso;
            soma += v / 10 + v % 10;
            peso = 3 - peso;
        }
        return QString::number((10 - soma % 10) % 10);
    };
    auto comPonto = [](const QString& campo) { return campo.left(5) + u'.' + campo.mid(5); };
    int vistos[3][10] = {};
    quint32 semente = 12345;
    for (int n = 0; n < 300; ++n) {
        // A free field whose 25 digits all vary from code to code.
        QString campo;
        for (int k = 0; k < 25; ++k) {
            semente = semente * 1103515245u + 12345u;
            campo += QChar(u'0' + char16_t((semente >> 16) % 10));
        }
        const TCodigoBarras cb =
            MontarCodigoBarras(u"237", QDate(2024, 1, 1).addDays(n), Currency::fromCentavos(n * 1301), campo);
        const QString& b = cb.Codigo;
        const QString c1 = b.left(4) + b.mid(19, 5);
        const QString c2 = b.mid(24, 10);
        const QString c3 = b.mid(34, 10);
        const QString esperada = comPonto(c1 + modulo10(c1)) + u' ' + comPonto(c2 + modulo10(c2)) + u' ' +
                                 comPonto(c3 + modulo10(c3)) + u' ' + b.mid(4, 1) + u' ' + b.mid(5, 14);
        EXPECT_EQ(MontarLinhaDigitavel(cb), esperada) << b.toStdString();
        ++vistos[0][modulo10(c1).toInt()];
        ++vistos[1][modulo10(c2).toInt()];
        ++vistos[2][modulo10(c3).toInt()];
    }
    for (int f = 0; f < 3; ++f)
        for (int d = 0; d < 10; ++d)
            EXPECT_GT(vistos[f][d], 0) << "campo " << f + 1 << ", dígito " << d; // every check digit was exercised
}

// A character that is not a digit anywhere in the code refuses the line.
TEST(LinhaDigitavel, RecusaNaoDigitoEmQualquerPosicao)
{
    const QString valido = QStringLiteral("00196473400000123451234567890123456789012345");
    for (int k = 0; k < 44; ++k) {
        QString b = valido;
        b[k] = u'A';
        const QString msg = erroDe([&] { MontarLinhaDigitavel(TCodigoBarras{b}); });
        EXPECT_TRUE(msg.contains(u"não são dígitos")) << k << " " << msg.toStdString();
    }
}

TEST(PadraoI25, ParesIntercalados)
{
    EXPECT_EQ(PadraoI25(TCodigoBarras{QStringLiteral("12")}), u"0000"
                                                              u"1001000011"
                                                              u"100");
    // An odd count gets the pattern of 0 in front: "01".
    EXPECT_EQ(PadraoI25(TCodigoBarras{QStringLiteral("1")}), u"0000"
                                                             u"0100101001"
                                                             u"100");
    EXPECT_EQ(PadraoI25(TCodigoBarras{QStringLiteral("12A4")}), u"Erro");
    const QString p = PadraoI25(TCodigoBarras{QStringLiteral("00196473400000123451234567890123456789012345")});
    EXPECT_EQ(p.size(), 4 + 44 * 5 + 3);
}

TEST(ImagemCodigoBarras, BarrasPretasEEspacosBrancos)
{
    const TCodigoBarras cb{QStringLiteral("00196473400000123451234567890123456789012345")};
    const QImage img = ImagemCodigoBarras(cb);
    ASSERT_EQ(img.width(), 405);
    ASSERT_EQ(img.height(), 50);
    const QString p = PadraoI25(cb);
    int x = 0;
    for (int i = 0; i < p.size(); ++i) {
        const int w = p[i] == u'1' ? 3 : 1;
        const QRgb esperado = (i % 2 == 0) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int k = 0; k < w; ++k) {
            EXPECT_EQ(img.pixel(x + k, 0) & 0xFFFFFF, esperado & 0xFFFFFF) << "coluna " << x + k;
            EXPECT_EQ(img.pixel(x + k, 49) & 0xFFFFFF, esperado & 0xFFFFFF) << "coluna " << x + k;
        }
        x += w;
    }
    EXPECT_EQ(ImagemCodigoBarras(TCodigoBarras{QStringLiteral("0019A")}).width(), 0);
}

} // namespace
