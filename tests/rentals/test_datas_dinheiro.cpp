// Money rounding, month steps, last day of a month and month names.
#include <gtest/gtest.h>

#include "rentals/datas_dinheiro.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <cfloat>

namespace {

TEST(Arredondar, EstendidoDe64BitsNestaMaquina)
{
    // The rounding depends on the 64-bit significand of the product.
    static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 extended type");
}

TEST(Arredondar, TruncaERedondaParaOPar)
{
    struct Caso {
        double x;
        int n;
        std::int64_t raw;
        const char* nota;
    };
    const Caso casos[] = {
        {2.345, 2, 23400, "2345 -> 234,5 -> 234 (par)"},
        {2.335, 2, 23300, "2,33499... trunca para 2334"},
        {0.125, 2, 1200, "125 -> 12,5 -> 12 (par)"},
        {0.135, 2, 1400, "135 -> 13,5 -> 14 (par)"},
        {1.005, 2, 10000, "1,00499... trunca para 1004"},
        {1000.0 / 30.0 * 11.0, 2, 3666700, "366666,66 -> 36667"},
        {-2.346, 2, -23500, "negativo, simétrico"},
        {1.0 / 3.0, 10, 3333, "dez casas, levado a quatro"},
        {7.775, 2, 77800, "7775 -> 777,5 -> 778 (par)"},
        {110.0 / 3.0, 2, 366700, "36,666..."},
        {-2.345, 2, -23400, "empate negativo vai ao par"},
        {-0.004, 2, 0, "menos que meio centavo"},
        {0.0, 2, 0, "zero"},
        {1234.5678, 4, 12345678, "quatro casas não muda nada"},
        {2.5, 0, 20000, "inteiros: 2,5 -> 2"},
        {3.5, 0, 40000, "inteiros: 3,5 -> 4"},
        {1.00000500001, 10, 10000, "dez casas: 0,0000050000 empata e vai ao par"},
        {0.00015, 10, 2, "dez casas: quinta casa 5 seguida de zeros vai ao par (2)"},
        {1250000.0, 2, 12500000000, "valores grandes"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(imoveis::Arredondar(c.x, c.n).raw(), c.raw) << c.nota << " x=" << c.x << " n=" << c.n;
    }
}

TEST(Arredondar, ForaDoIntervalo)
{
    EXPECT_THROW(imoveis::Arredondar(1e17, 2), std::overflow_error);
    EXPECT_THROW(imoveis::Arredondar(std::numeric_limits<double>::infinity(), 2), std::overflow_error);
    EXPECT_THROW(imoveis::Arredondar(std::numeric_limits<double>::quiet_NaN(), 2), std::overflow_error);
    EXPECT_THROW(imoveis::Arredondar(1.0, 19), std::invalid_argument);
    EXPECT_EQ(imoveis::Arredondar(1e14, 2).raw(), 1000000000000000000); // 10^18: still fits
}

TEST(Calculames, SomaMesesLimitandoAoUltimoDia)
{
    struct Caso {
        QDate d;
        int n;
        QDate esperado;
    };
    const Caso casos[] = {
        {QDate(2021, 1, 31), 1, QDate(2021, 2, 28)},    {QDate(2024, 2, 29), 12, QDate(2025, 2, 28)},
        {QDate(2021, 3, 31), -1, QDate(2021, 2, 28)},   {QDate(2023, 1, 30), 1, QDate(2023, 2, 28)},
        {QDate(2024, 1, 15), -13, QDate(2022, 12, 15)}, {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},
        {QDate(2099, 12, 31), 2, QDate(2100, 2, 28)}, // 2100 is not leap here
        {QDate(2000, 3, 31), -1, QDate(2000, 2, 29)}, // 2000 is
        {QDate(2023, 5, 31), 0, QDate(2023, 5, 31)},    {QDate(2023, 11, 30), 3, QDate(2024, 2, 29)},
        {QDate(2023, 1, 10), -25, QDate(2020, 12, 10)},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(imoveis::calculames(c.n, c.d), c.esperado) << c.d.toString(Qt::ISODate).toStdString() << " " << c.n;
    }
    EXPECT_FALSE(imoveis::calculames(1, QDate()).isValid());
}

TEST(Calculames, AHoraDoDiaFica)
{
    const QDateTime d(QDate(2021, 1, 31), QTime(14, 35, 12), QTimeZone::utc());
    const QDateTime r = imoveis::calculames(1, d);
    EXPECT_EQ(r.date(), QDate(2021, 2, 28));
    EXPECT_EQ(r.time(), QTime(14, 35, 12));
}

TEST(UltimoDiaDoMes, RegraPropriaDeBissexto)
{
    struct Caso {
        const char* mesAno;
        const char* dia;
    };
    const Caso casos[] = {
        {"02/2024", "29"}, {"02/2100", "29"}, {"02/1900", "29"}, {"02/2023", "28"}, {"04/2023", "30"},
        {"12/2023", "31"}, {"01/2023", "31"}, {"07/2023", "31"}, {"08/2023", "31"}, {"09/2023", "30"},
        {"11/2023", "30"}, {"06/2023", "30"}, {"13/2023", "30"}, // no month: 30
        {"1 /2023", "31"},                                       // "1 " is a piece of the month list
        {"022024", "29"},                                        // without the slash only the last digits count
        {"022023", "28"},  {"02/24", "29"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(imoveis::UltimoDiaDoMes(QString::fromLatin1(c.mesAno)), QString::fromLatin1(c.dia)) << c.mesAno;
    }
}

TEST(UltimoDiaDoMes, AnoQueNaoEhNumeroEmFevereiro)
{
    EXPECT_THROW(imoveis::UltimoDiaDoMes(u"02/abcd"), std::invalid_argument);
    EXPECT_THROW(imoveis::UltimoDiaDoMes(u"02/"), std::invalid_argument);
    EXPECT_THROW(imoveis::UltimoDiaDoMes(u"02"), std::invalid_argument);
    // Other months never read the year.
    EXPECT_EQ(imoveis::UltimoDiaDoMes(u"04/abcd"), QStringLiteral("30"));
}

TEST(NomeDoMes, TabelaDosMeses)
{
    struct Caso {
        int mes;
        const char* nome;
    };
    const Caso casos[] = {
        {1, "Janeiro"},   {2, "Fevereiro"}, {3, "Março"},  {4, "Abril"},    {5, "Maio"},
        {6, "Junho"},     {7, "Julho"},     {8, "Agosto"}, {9, "Setembro"}, {10, "Outubro"},
        {11, "Novembro"}, {12, "Dezembro"}, {0, ""},       {13, ""},        {-1, ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(imoveis::NomeDoMes(c.mes), QString::fromUtf8(c.nome)) << c.mes;
    }
}

} // namespace
