// Money and Portuguese formatting, independent of the machine's locale.
#include <QtCore/QLocale>
#include <gtest/gtest.h>

#include "platform/text/currency.h"
#include "platform/text/formato.h"
#include "platform/text/win1252.h"

namespace {

// Every test here runs with a foreign locale in force: the results must not move.
class LocaleEstrangeiro : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_antes = QLocale();
        qputenv("LANG", "en_US.UTF-8");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(m_antes); }
    QLocale m_antes;
};

using Moeda = LocaleEstrangeiro;
using Datas = LocaleEstrangeiro;

TEST_F(Moeda, TextoComDuasCasasESeparadoresBrasileiros)
{
    struct {
        std::int64_t raw;
        const char* texto;
        const char* reais;
    } casos[] = {
        {12345600, "1.234,56", "R$ 1.234,56"},
        {0, "0,00", "R$ 0,00"},
        {-5000, "-0,50", "-R$ 0,50"},
        {10050, "1,01", "R$ 1,01"}, // 1,005 shows half away from zero
        {-10050, "-1,01", "-R$ 1,01"},
        {10049, "1,00", "R$ 1,00"},
        {10000000000000, "1.000.000.000,00", "R$ 1.000.000.000,00"},
        {-49, "0,00", "R$ 0,00"},
    };
    for (const auto& c : casos) {
        const Currency v = Currency::fromRaw(c.raw);
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.texto)) << c.raw;
        EXPECT_EQ(formato::reais(v), QString::fromUtf8(c.reais)) << c.raw;
    }
}

TEST_F(Moeda, LeituraDoTextoDigitado)
{
    struct {
        const char* texto;
        std::optional<std::int64_t> raw;
    } casos[] = {
        {"1.234,56", 12345600},
        {"1234,56", 12345600},
        {"R$ 10,00", 100000},
        {"-0,5", -5000},
        {"  7 ", 70000},
        {"0,12345", 1234},
        {"0,12355", 1236},
        {"0,00005", 0},
        {"0,00015", 2},
        {"1.23,4", std::nullopt},
        {"12.3456", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.234.567,8", 12345678000},
    };
    for (const auto& c : casos) {
        const auto v = Currency::parse(QString::fromUtf8(c.texto));
        ASSERT_EQ(v.has_value(), c.raw.has_value()) << c.texto;
        if (v) {
            EXPECT_EQ(v->raw(), *c.raw) << c.texto;
        }
    }
    EXPECT_EQ(Currency::parsePonto(u"1234.5")->raw(), 12345000);
    EXPECT_FALSE(Currency::parsePonto(u"1.234,5"));
}

TEST_F(Moeda, AritmeticaDePontoFixo)
{
    const Currency a = Currency::fromRaw(10000);  // 1,0000
    const Currency taxa = Currency::fromRaw(750); // 0,0750
    EXPECT_EQ((Currency::fromReais(1000) * taxa).raw(), 750000);
    // 0,0001 x 0,5 = 0,00005: ties to even gives 0; 0,0003 x 0,5 gives 0,0002.
    EXPECT_EQ((Currency::fromRaw(1) * Currency::fromRaw(5000)).raw(), 0);
    EXPECT_EQ((Currency::fromRaw(3) * Currency::fromRaw(5000)).raw(), 2);
    EXPECT_EQ(Currency::fromReais(100).divididoPor(3).raw(), 333333);
    EXPECT_EQ(Currency::fromReais(2).divididoPor(3).raw(), 6667);
    EXPECT_EQ((a + a - Currency::fromRaw(1)).raw(), 19999);
    EXPECT_EQ(Currency::fromDouble(0.1)->raw(), 1000);
    EXPECT_EQ(Currency::fromDouble(2.00005)->raw(), 20000); // nearest, ties to even after binary
    EXPECT_FALSE(Currency::fromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(Currency::fromRaw(12345000).toPlainString(), QStringLiteral("1234.5"));
    EXPECT_EQ(Currency::fromRaw(-2500).toPlainString(), QStringLiteral("-0.25"));
    EXPECT_EQ(Currency::fromReais(3).toPlainString(), QStringLiteral("3"));
    EXPECT_LT(Currency::fromRaw(-1), Currency());
}

TEST_F(Datas, DiaMesAnoComBarras)
{
    EXPECT_EQ(formato::data(QDate(2024, 2, 9)), QStringLiteral("09/02/2024"));
    EXPECT_EQ(formato::data(QDate()), QString());
    EXPECT_EQ(formato::hora(QTime(8, 5, 3)), QStringLiteral("08:05:03"));
    EXPECT_EQ(formato::lerData(u"9/2/2024"), QDate(2024, 2, 9));
    EXPECT_EQ(formato::lerData(u"29/02/24"), QDate(2024, 2, 29));
    EXPECT_EQ(formato::lerData(u"01.03.1999"), QDate(1999, 3, 1));
    EXPECT_FALSE(formato::lerData(u"29/02/2023"));
    EXPECT_FALSE(formato::lerData(u"2024-02-09"));
    EXPECT_FALSE(formato::lerData(u"  /  /    "));
    EXPECT_EQ(formato::lerHora(u"14:30"), QTime(14, 30));
    EXPECT_FALSE(formato::lerHora(u"25:00"));
}

TEST_F(Datas, MesesEmPortugues)
{
    EXPECT_EQ(formato::NomesDosMeses[0], QStringLiteral("Janeiro"));
    EXPECT_EQ(formato::NomesDosMeses[2], QStringLiteral("Março"));
    EXPECT_EQ(formato::NomesDosMeses[11], QStringLiteral("Dezembro"));
}

TEST_F(Moeda, NumerosComVirgula)
{
    EXPECT_EQ(formato::numero(1234.5, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(formato::numero(1.005, 2), QStringLiteral("1,01"));
    EXPECT_EQ(formato::numero(-0.004, 2), QStringLiteral("0,00"));
    EXPECT_EQ(formato::numero(1234567, 0, false), QStringLiteral("1234567"));
    // Large values keep every digit.
    EXPECT_EQ(formato::numero(5000000.0, 2), QStringLiteral("5.000.000,00"));
    EXPECT_EQ(formato::numero(3e9, 0), QStringLiteral("3.000.000.000"));
    EXPECT_EQ(formato::numero(0.125, 2), QStringLiteral("0,13"));
    EXPECT_EQ(formato::numero(9.995, 2), QStringLiteral("10,00"));
    EXPECT_EQ(formato::numero(-2.5, 0), QStringLiteral("-3"));
    EXPECT_EQ(formato::numero(0.4, 0), QStringLiteral("0"));
    EXPECT_EQ(formato::lerNumero(u"1.234,5"), 1234.5);
    EXPECT_EQ(formato::lerNumero(u"-0,75"), -0.75);
    EXPECT_FALSE(formato::lerNumero(u"1,2.3"));
}

TEST(Win1252, IdaEVoltaEBytes)
{
    const QString t = QStringLiteral("Ação € “aspas” ç");
    const QByteArray b = win1252::codificar(t);
    EXPECT_EQ(b, QByteArray("A\xe7\xe3o \x80 \x93"
                            "aspas\x94 \xe7"));
    EXPECT_EQ(win1252::decodificar(b), t);
    EXPECT_EQ(win1252::codificar(u"日本"), QByteArray("??"));
    EXPECT_FALSE(win1252::representavel(u"日"));
    EXPECT_TRUE(win1252::representavel(u"São Paulo"));
}

} // namespace
