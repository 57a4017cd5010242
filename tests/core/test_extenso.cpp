// The amount in words printed on receipts and promissory notes.
#include <gtest/gtest.h>

#include "modelo/extenso.h"
#include "platform/text/currency.h"
#include "tests/support/roteiro.h"

namespace {

// The range test compares this text in full, so a change of wording, blanks or punctuation in the
// message must be repeated here.
const QString MensagemForaDoIntervalo = QStringLiteral(
    "O valor está fora do intervalo permitido.O número deve ser maior ou igual a zero e menor que 999.999,99."
    " Se não for corrigido o número não será escrito por extenso.");

Currency centavos(std::int64_t c)
{
    return Currency::fromCentavos(c);
}

TEST(ValorPorExtenso, TextosDosDocumentos)
{
    // The amounts are whole centavos: 1234567 stands for 12.345,67 and is written as 12 thousands,
    // 345 reais and 67 centavos.
    struct Caso {
        std::int64_t centavos;
        const char* texto;
    };
    // The sign is written as a leading "Menos", and a zero part is left out: -25 has no reais,
    // -123400 has no centavos. Singular and plural are decided for reais and centavos apart, as
    // 101 and 119 show.
    const Caso casos[] = {
        {100, "Um Real."},
        {1, "Um Centavo."},
        {101, "Um Real, e Um Centavo."},
        {2100, "Vinte e Um Reais."},
        {10000, "Cem Reais."},
        {11500, "Cento e Quinze Reais."},
        {100000, "Um Mil Reais."},
        {100100, "Um Mil e Um Reais."},
        {150000, "Um Mil e Quinhentos Reais."},
        {150050, "Um Mil e Quinhentos Reais, e Cinquenta Centavos."},
        {200050, "Dois Mil Reais, e Cinquenta Centavos."},
        {1234567, "Doze Mil, Trezentos e Quarenta e Cinco Reais, e Sessenta e Sete Centavos."},
        {99999999, "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos."},
        {-350, "Menos Tres Reais, e Cinquenta Centavos."},
        {-25, "Menos Vinte e Cinco Centavos."},
        {-123400, "Menos Um Mil, Duzentos e Trinta e Quatro Reais."},
        // A units group of 001 after thousands stays plural.
        {100101, "Um Mil e Um Reais, e Um Centavo."},
        {2000000, "Vinte Mil Reais."},
        {11000000, "Cento e Dez Mil Reais."},
        {1000500, "Dez Mil e Cinco Reais."},
        {21600, "Duzentos e Dezesseis Reais."},
        {1010, "Dez Reais, e Dez Centavos."},
        {119, "Um Real, e Dezenove Centavos."},
        {90000000, "Novecentos Mil Reais."},
    };
    // Created before the loop so that a message shown by a conversion is recorded; amounts within
    // the range must show none.
    nivotest::Roteiro roteiro;
    for (const auto& c : casos) {
        // The amount is printed on failure because the loop runs on and the line number alone does
        // not tell which case failed.
        EXPECT_EQ(ValorPorExtenso(centavos(c.centavos)), QString::fromUtf8(c.texto)) << c.centavos;
    }
    EXPECT_TRUE(roteiro.mensagens().isEmpty());
}

// After the thousands: "e" before a round hundred or a rest below one hundred,
// a comma before any other rest; never a comma, blanks and "e" together.
TEST(ValorPorExtenso, MilharesSeguidosDoResto)
{
    struct Caso {
        std::int64_t centavos;
        const char* texto;
    };
    // Two traces: 153000 is 1.530,00, whose rest 530 is neither a round hundred nor below one
    // hundred, so a comma follows "Mil"; 210000 is 2.100,00, whose rest 100 is a round hundred, so
    // "e" follows.
    const Caso casos[] = {
        // thousands with hundreds, tens and units
        {156000, "Um Mil, Quinhentos e Sessenta Reais."},
        {153000, "Um Mil, Quinhentos e Trinta Reais."},
        {140400, "Um Mil, Quatrocentos e Quatro Reais."},
        {1234500, "Doze Mil, Trezentos e Quarenta e Cinco Reais."},
        {11011100, "Cento e Dez Mil, Cento e Onze Reais."},
        // thousands and a round hundred
        {150000, "Um Mil e Quinhentos Reais."},
        {210000, "Dois Mil e Cem Reais."},
        {99990000, "Novecentos e Noventa e Nove Mil e Novecentos Reais."},
        // thousands and a rest below one hundred
        {106000, "Um Mil e Sessenta Reais."},
        {101500, "Um Mil e Quinze Reais."},
        {300900, "Tres Mil e Nove Reais."},
        {4509900, "Quarenta e Cinco Mil e Noventa e Nove Reais."},
        // round thousands
        {100000, "Um Mil Reais."},
        {50000000, "Quinhentos Mil Reais."},
        // with cents
        {156025, "Um Mil, Quinhentos e Sessenta Reais, e Vinte e Cinco Centavos."},
        {150001, "Um Mil e Quinhentos Reais, e Um Centavo."},
        {100099, "Um Mil Reais, e Noventa e Nove Centavos."},
        {-156000, "Menos Um Mil, Quinhentos e Sessenta Reais."},
        // cents alone
        {99, "Noventa e Nove Centavos."},
        {10, "Dez Centavos."},
        // below one thousand
        {56000, "Quinhentos e Sessenta Reais."},
        {6000, "Sessenta Reais."},
        // the largest amount written
        {99999999, "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos."},
    };
    nivotest::Roteiro roteiro;
    for (const auto& c : casos) {
        EXPECT_EQ(ValorPorExtenso(centavos(c.centavos)), QString::fromUtf8(c.texto)) << c.centavos;
    }
    EXPECT_TRUE(roteiro.mensagens().isEmpty());
}

TEST(ValorPorExtenso, ZeroEhVazioSemMensagem)
{
    nivotest::Roteiro roteiro;
    // Zero lies inside the permitted range, so it is not refused as the amounts of the next test
    // are; it just has no words. The comparison accepts a null or an empty string alike.
    EXPECT_EQ(ValorPorExtenso(Currency()), QString());
    EXPECT_TRUE(roteiro.textos().isEmpty());
}

TEST(ValorPorExtenso, ForaDoIntervaloMostraMensagemEDevolveVazio)
{
    // Raw values count ten-thousandths of a real. 9999999901 would round to 999.999,99, the
    // largest amount written, so its refusal shows that the limit is checked before the rounding
    // to centavos.
    const Currency casos[] = {
        Currency::fromReais(1000000),
        Currency::fromReais(-1000000),
        Currency::fromRaw(9999999901), // 999.999,9901
        Currency::fromReais(5000000),
    };
    for (const auto& v : casos) {
        // A fresh script for each amount, so that the list must hold exactly one message and not
        // those of earlier amounts.
        nivotest::Roteiro roteiro;
        EXPECT_EQ(ValorPorExtenso(v), QString()) << v.raw();
        EXPECT_EQ(roteiro.mensagens(), QStringList{MensagemForaDoIntervalo}) << v.raw();
    }
}

TEST(ValorPorExtenso, FracoesDeCentavoSaoLevadasAoCentavo)
{
    nivotest::Roteiro roteiro;
    // 1,005 is 100,5 centavos and goes up to 101; rounding halves to the even neighbour would give
    // 100 and "Um Real.".
    EXPECT_EQ(ValorPorExtenso(Currency::fromRaw(10050)), QStringLiteral("Um Real, e Um Centavo.")); // 1,005
    EXPECT_EQ(ValorPorExtenso(Currency::fromRaw(10049)), QStringLiteral("Um Real."));               // 1,0049
    // Exactly 999.999,99, the upper limit itself, is still written; the first ten characters are
    // enough to tell words from the empty result of a refusal.
    EXPECT_EQ(ValorPorExtenso(Currency::fromRaw(9999999900)).left(10), QStringLiteral("Novecentos"));
}

TEST(CentenaPorExtenso, GruposDeTresAlgarismos)
{
    struct Caso {
        const char* digitos;
        const char* texto;
    };
    // The groups carry their leading zeros. "100" alone is "Cem", but with a rest it turns into
    // "Cento e"; 10 to 19 have words of their own, also after a hundred, as "114" shows. "000"
    // gives an empty text.
    const Caso casos[] = {
        {"000", ""},
        {"001", "Um"},
        {"010", "Dez"},
        {"011", "Onze"},
        {"019", "Dezenove"},
        {"020", "Vinte"},
        {"021", "Vinte e Um"},
        {"100", "Cem"},
        {"101", "Cento e Um"},
        {"110", "Cento e Dez"},
        {"114", "Cento e Quatorze"},
        {"200", "Duzentos"},
        {"305", "Trezentos e Cinco"},
        {"999", "Novecentos e Noventa e Nove"},
        {"003", "Tres"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CentenaPorExtenso(QString::fromLatin1(c.digitos)), QString::fromUtf8(c.texto)) << c.digitos;
    }
}

} // namespace
