// The rent schedule without tables: every day of a contract billed exactly
// once over a sweep of contracts, the February moves, the payment key, and the
// first and last rents of short and odd contracts.
#include <gtest/gtest.h>

#include "rentals/cronograma_aluguel.h"
#include "rentals/datas_dinheiro.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <cmath>

namespace {

using imoveis::AluguelPlanejado;
using imoveis::TermosAluguel;

Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromUtf8(texto));
}

TermosAluguel termos(int dia, QDate inicio, QDate fim, bool adiantado = false)
{
    TermosAluguel t;
    t.imovel = 15;
    t.valor = reais("1200,00");
    t.diaVencimento = dia;
    t.inicio = inicio;
    t.fim = fim;
    t.porcentagem = 10;
    t.primeiro = 100;
    t.adiantado = adiantado;
    t.mesIptu = QStringLiteral("01");
    return t;
}

std::vector<AluguelPlanejado> planejar(const TermosAluguel& t, bool noPrimeiro = true)
{
    return imoveis::planejarAlugueis(t, [noPrimeiro] { return noPrimeiro; });
}

TEST(CronogramaAluguel, DiaDeVencimentoComAsMudancasDeFevereiro)
{
    EXPECT_EQ(imoveis::diaDeVencimento(30, 2021, 2), QDate(2021, 3, 2));
    EXPECT_EQ(imoveis::diaDeVencimento(29, 2021, 2), QDate(2021, 3, 1));
    EXPECT_EQ(imoveis::diaDeVencimento(30, 2024, 2), QDate(2024, 3, 2));
    // Also in a leap year, where 29 February exists.
    EXPECT_EQ(imoveis::diaDeVencimento(29, 2024, 2), QDate(2024, 3, 1));
    EXPECT_EQ(imoveis::diaDeVencimento(29, 2024, 1), QDate(2024, 1, 29));
    EXPECT_EQ(imoveis::diaDeVencimento(28, 2024, 2), QDate(2024, 2, 28));
    EXPECT_EQ(imoveis::diaDeVencimento(28, 2021, 2), QDate(2021, 2, 28));
    EXPECT_EQ(imoveis::diaDeVencimento(30, 2021, 4), QDate(2021, 4, 30));
}

// A leap year's February rent on day 29 falls due on 1 March, named February,
// like any other year's; the months around it keep day 29.
TEST(CronogramaAluguel, Dia29DeFevereiroEmAnoBissextoVaiPara1DeMarco)
{
    const auto linhas = planejar(termos(29, QDate(2023, 12, 29), QDate(2024, 6, 28)));
    QStringList vistos;
    for (const AluguelPlanejado& a : linhas)
        vistos << a.mes + QLatin1Char(' ') + a.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(vistos.contains(QStringLiteral("Janeiro 29/01/2024"))) << vistos.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(vistos.contains(QStringLiteral("Fevereiro 01/03/2024"))) << vistos.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(vistos.contains(QStringLiteral("Março 29/03/2024"))) << vistos.join(QLatin1Char(',')).toStdString();
    for (const AluguelPlanejado& a : linhas)
        EXPECT_NE(a.vencimento, QDate(2024, 2, 29));
}

TEST(CronogramaAluguel, ChaveDeBarras)
{
    EXPECT_EQ(imoveis::chaveBarras(15, 3, QDate(2021, 3, 10)), QStringLiteral("15310032021"));
    EXPECT_EQ(imoveis::chaveBarras(15, 12, QDate(2022, 1, 10)), QStringLiteral("151210012022"));
    EXPECT_EQ(imoveis::chaveBarras(1234, 1, QDate(2021, 12, 1)), QStringLiteral("1234101122021"));
}

// Months and days from `inicio` to the day after `fim`: the whole months at V,
// the rest at V / 30 per day.
Currency esperadoAproximado(const TermosAluguel& t, long double* diasRestantes)
{
    int meses = 0;
    const QDate depois = t.fim.addDays(1);
    while (imoveis::calculames(meses + 1, t.inicio) <= depois)
        ++meses;
    const qint64 dias = imoveis::calculames(meses, t.inicio).daysTo(depois);
    *diasRestantes = static_cast<long double>(dias);
    return t.valor * meses + t.valor.vezes(static_cast<long double>(dias) / 30.0L);
}

// Whatever the due day, the start and end days and the billing mode, the rents
// add up to the contract's days: whole months at V and partial periods at V / 30
// per day differ from a month-by-month count only by the lengths of the months
// the partial periods fall in (at most three days' rent).
TEST(CronogramaAluguel, TodoDiaDoContratoCobradoUmaVez)
{
    const QDate anos[] = {QDate(2020, 1, 1), QDate(2021, 2, 1), QDate(2021, 12, 1)};
    int contratos = 0;
    for (const bool adiantado : {false, true})
        for (const QDate& base : anos)
            for (int dI = 1; dI <= 31; dI += 2)
                for (int meses : {0, 1, 3, 12, 25})
                    for (int delta = -31; delta <= 31; delta += 5)
                        for (int dia = 1; dia <= 30; ++dia) {
                            const QDate inicio(base.year(), base.month(), std::min(dI, base.daysInMonth()));
                            const QDate fim = imoveis::calculames(meses, inicio).addDays(delta);
                            if (fim <= inicio)
                                continue;
                            const TermosAluguel t = termos(dia, inicio, fim, adiantado);
                            const auto linhas = planejar(t);
                            ++contratos;
                            SCOPED_TRACE(QStringLiteral("dia %1 de %2 a %3 %4")
                                             .arg(dia)
                                             .arg(inicio.toString("dd/MM/yyyy"), fim.toString("dd/MM/yyyy"),
                                                  adiantado ? QStringLiteral("adiantado") : QString())
                                             .toStdString());
                            ASSERT_FALSE(linhas.empty());
                            Currency total;
                            QSet<QString> chaves;
                            const int n = static_cast<int>(linhas.size());
                            for (int i = 0; i < n; ++i) {
                                const AluguelPlanejado& r = linhas[static_cast<size_t>(i)];
                                total += r.pagar;
                                EXPECT_EQ(r.parcela, QStringLiteral("%1/%2").arg(i + 1).arg(n));
                                EXPECT_GE(r.vencimento, inicio);
                                EXPECT_LE(r.vencimento, fim);
                                if (i > 0) {
                                    EXPECT_GT(r.vencimento, linhas[static_cast<size_t>(i - 1)].vencimento);
                                }
                                EXPECT_GT(r.pagar, Currency());
                                EXPECT_FALSE(chaves.contains(r.barras));
                                chaves.insert(r.barras);
                            }
                            long double dias = 0;
                            const Currency esperado = esperadoAproximado(t, &dias);
                            const long double diferenca =
                                std::fabs((total - esperado).toLongDouble()) / (t.valor.toLongDouble() / 30.0L);
                            EXPECT_LE(diferenca, 3.01L)
                                << total.toString().toStdString() << " esperado " << esperado.toString().toStdString();
                        }
    EXPECT_GT(contratos, 50000);
}

// The same count around the end of February: starts and ends from 25/02 to
// 05/03 of a leap year and of another, due days 25 to 30, both billing modes.
// A day charged as a whole month, or a month billed twice, is far outside the
// tolerance.
TEST(CronogramaAluguel, TodoDiaCobradoUmaVezPertoDoFimDeFevereiro)
{
    int contratos = 0;
    for (const bool adiantado : {false, true})
        for (const int ano : {2023, 2024})
            for (QDate inicio(ano, 2, 25); inicio <= QDate(ano, 3, 5); inicio = inicio.addDays(1))
                for (int meses : {0, 1, 11, 12, 13})
                    for (int delta = -4; delta <= 4; ++delta)
                        for (int dia = 25; dia <= 30; ++dia) {
                            const QDate fim = imoveis::calculames(meses, inicio).addDays(delta);
                            if (fim <= inicio)
                                continue;
                            const TermosAluguel t = termos(dia, inicio, fim, adiantado);
                            const auto linhas = planejar(t);
                            ++contratos;
                            SCOPED_TRACE(QStringLiteral("dia %1 de %2 a %3 %4")
                                             .arg(dia)
                                             .arg(inicio.toString("dd/MM/yyyy"), fim.toString("dd/MM/yyyy"),
                                                  adiantado ? QStringLiteral("adiantado") : QString())
                                             .toStdString());
                            ASSERT_FALSE(linhas.empty());
                            Currency total;
                            for (size_t i = 0; i < linhas.size(); ++i) {
                                total += linhas[i].pagar;
                                EXPECT_GE(linhas[i].vencimento, inicio);
                                EXPECT_LE(linhas[i].vencimento, fim);
                                if (i > 0) {
                                    EXPECT_GT(linhas[i].vencimento, linhas[i - 1].vencimento);
                                }
                            }
                            long double dias = 0;
                            const Currency esperado = esperadoAproximado(t, &dias);
                            const long double diferenca =
                                std::fabs((total - esperado).toLongDouble()) / (t.valor.toLongDouble() / 30.0L);
                            EXPECT_LE(diferenca, 3.01L)
                                << total.toString().toStdString() << " esperado " << esperado.toString().toStdString();
                        }
    EXPECT_GT(contratos, 9000);
}

TEST(CronogramaAluguel, ContratoMaisCurtoQueOPrimeiroPeriodo)
{
    // 05/01 to 08/01, due on the 10th: one rent of four days, due on the end.
    auto l = planejar(termos(10, QDate(2021, 1, 5), QDate(2021, 1, 8)));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].parcela, QStringLiteral("1/1"));
    EXPECT_EQ(l[0].vencimento, QDate(2021, 1, 8));
    EXPECT_EQ(l[0].pagar, reais("160,00"));
    EXPECT_EQ(l[0].comissao, reais("160,00"));
    EXPECT_EQ(l[0].barras, QStringLiteral("15110012021"));
    // 10/01 to 20/01, due on the 10th: eleven days of the month from 10/01.
    l = planejar(termos(10, QDate(2021, 1, 10), QDate(2021, 1, 20)));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].vencimento, QDate(2021, 1, 20));
    EXPECT_EQ(l[0].pagar, reais("440,00"));
    // In advance: due on the start.
    l = planejar(termos(10, QDate(2021, 1, 10), QDate(2021, 1, 20), true));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].vencimento, QDate(2021, 1, 10));
    EXPECT_EQ(l[0].pagar, reais("440,00"));
}

TEST(CronogramaAluguel, FimNoDiaDoInicioCobraODiaAMais)
{
    // 10/01/2021 to 10/01/2022: twelve months and one day.
    const auto l = planejar(termos(10, QDate(2021, 1, 10), QDate(2022, 1, 10)));
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l.back().vencimento, QDate(2022, 1, 10));
    EXPECT_EQ(l.back().pagar, reais("1240,00"));
    EXPECT_EQ(l.back().comissao, reais("124,00"));
}

TEST(CronogramaAluguel, AdiantadoComDiaDepoisDoInicio)
{
    // 10/03/2021 to 09/03/2022 due on the 20th, in advance: 10 days from the
    // start, eleven whole months, then 20/02 to 09/03/2022 (18 days).
    const auto l = planejar(termos(20, QDate(2021, 3, 10), QDate(2022, 3, 9), true), false);
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(l[0].vencimento, QDate(2021, 3, 10));
    EXPECT_EQ(l[0].mes, QStringLiteral("Março"));
    EXPECT_EQ(l[0].pagar, reais("400,00"));
    EXPECT_EQ(l[0].comissao, reais("40,00"));
    EXPECT_EQ(l[1].vencimento, QDate(2021, 3, 20));
    EXPECT_EQ(l[1].comissao, reais("1200,00")); // the first rent percentage, deferred
    EXPECT_EQ(l[12].vencimento, QDate(2022, 2, 20));
    EXPECT_EQ(l[12].pagar, reais("720,00"));
    EXPECT_EQ(l[12].parcela, QStringLiteral("13/13"));
}

TEST(CronogramaAluguel, PerguntaDoPrimeiroMesSoQuandoOVencimentoVemDepoisDoInicio)
{
    int perguntas = 0;
    auto contar = [&perguntas] {
        ++perguntas;
        return true;
    };
    imoveis::planejarAlugueis(termos(10, QDate(2021, 1, 10), QDate(2022, 1, 9)), contar);
    imoveis::planejarAlugueis(termos(5, QDate(2021, 1, 10), QDate(2022, 1, 9)), contar);
    EXPECT_EQ(perguntas, 0);
    imoveis::planejarAlugueis(termos(20, QDate(2021, 1, 10), QDate(2022, 1, 9)), contar);
    EXPECT_EQ(perguntas, 1);
}

TEST(CronogramaAluguel, InicioNoFimDoMesSemPularFevereiro)
{
    // 31/01/2021 due on the 28th: the first rent falls due on 28/02 (28 days).
    const auto l = planejar(termos(28, QDate(2021, 1, 31), QDate(2022, 1, 30)));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0].vencimento, QDate(2021, 2, 28));
    EXPECT_EQ(l[0].mes, QStringLiteral("Fevereiro"));
    EXPECT_EQ(l[0].pagar, reais("1120,00"));
    EXPECT_EQ(l[1].vencimento, QDate(2021, 3, 28));
}

// Contracts that start or end around the end of February with due days 29
// and 30 (31 is refused), in leap and other years, computed by hand with a
// rent of 1.000,00: every day billed once, no rent due before the days it
// pays begin, and a rent moved into March that belongs to a contract ending
// in February falls due on the contract's last day.
TEST(CronogramaAluguel, FimDeFevereiroComVencimentosDe29a31)
{
    struct Caso {
        const char* nome;
        int dia;
        QDate inicio, fim;
        bool adiantado;
        size_t rents;
        QDate primeiroVencimento;
        const char* primeiro;
        QDate ultimoVencimento;
        const char* ultimoMes;
        const char* ultimo;
        const char* total;
    };
    const Caso casos[] = {
        // From 29/02 with D = 29: the first period runs to 28/03 (a whole month
        // due 29/03), never 29/02 alone charged as a month; the last rent takes
        // 29/01 to 27/02 (30 days) and falls due on the end.
        {"29/02/2024 a 27/02/2025, dia 29", 29, QDate(2024, 2, 29), QDate(2025, 2, 27), false, 11, QDate(2024, 3, 29),
         "1.000,00", QDate(2025, 2, 27), "Janeiro", "2.000,00", "12.000,00"},
        // Two days: one rent of two days, due on the end.
        {"29/02/2024 a 01/03/2024, dia 29", 29, QDate(2024, 2, 29), QDate(2024, 3, 1), false, 1, QDate(2024, 3, 1),
         "66,67", QDate(2024, 3, 1), "Março", "66,67", "66,67"},
        // A renewal's period after a contract ending 28/02/2024: twelve months,
        // twelve rents; February 2025's rent (due 01/03) falls due on 28/02.
        {"29/02/2024 a 28/02/2025, dia 29", 29, QDate(2024, 2, 29), QDate(2025, 2, 28), false, 12, QDate(2024, 3, 29),
         "1.000,00", QDate(2025, 2, 28), "Fevereiro", "1.000,00", "12.000,00"},
        // Ending on the last day of February with D after the start day: the
        // first rent pays 10/03 to 29/03 (20 days); February's whole rent falls
        // due on the end, not folded into January's.
        {"10/03/2023 a 29/02/2024, dia 29", 29, QDate(2023, 3, 10), QDate(2024, 2, 29), false, 12, QDate(2023, 3, 29),
         "666,67", QDate(2024, 2, 29), "Fevereiro", "1.000,00", "11.666,67"},
        {"10/03/2022 a 28/02/2023, dia 29", 29, QDate(2022, 3, 10), QDate(2023, 2, 28), false, 12, QDate(2022, 3, 29),
         "666,67", QDate(2023, 2, 28), "Fevereiro", "1.000,00", "11.666,67"},
        {"10/03/2022 a 28/02/2023, dia 30", 30, QDate(2022, 3, 10), QDate(2023, 2, 28), false, 12, QDate(2022, 3, 30),
         "700,00", QDate(2023, 2, 28), "Fevereiro", "1.000,00", "11.700,00"},
        // Ending on the last day of February with D the start day: eleven
        // whole months.
        {"30/03/2023 a 29/02/2024, dia 30", 30, QDate(2023, 3, 30), QDate(2024, 2, 29), false, 11, QDate(2023, 4, 30),
         "1.000,00", QDate(2024, 2, 29), "Fevereiro", "1.000,00", "11.000,00"},
        {"30/03/2022 a 28/02/2023, dia 30", 30, QDate(2022, 3, 30), QDate(2023, 2, 28), false, 11, QDate(2022, 4, 30),
         "1.000,00", QDate(2023, 2, 28), "Fevereiro", "1.000,00", "11.000,00"},
        {"29/03/2022 a 28/02/2023, dia 29", 29, QDate(2022, 3, 29), QDate(2023, 2, 28), false, 11, QDate(2022, 4, 29),
         "1.000,00", QDate(2023, 2, 28), "Fevereiro", "1.000,00", "11.000,00"},
        // Starting on the last day of a short February with D after it: that
        // one day (due 01/03), then whole months from 01/03; the last rent adds
        // 30/01 to 27/02/2024 (29 days) and keeps its due day.
        {"28/02/2023 a 27/02/2024, dia 29", 29, QDate(2023, 2, 28), QDate(2024, 2, 27), false, 12, QDate(2023, 3, 1),
         "33,33", QDate(2024, 1, 29), "Janeiro", "1.966,67", "12.000,00"},
        // Starting on 01/03 with D = 30: February's rent (due 02/03) pays no day
        // of this contract; the first rent is 01/03 to 30/03 (30 days).
        {"01/03/2023 a 29/02/2024, dia 30", 30, QDate(2023, 3, 1), QDate(2024, 2, 29), false, 12, QDate(2023, 3, 30),
         "1.000,00", QDate(2024, 2, 29), "Fevereiro", "1.000,00", "12.000,00"},
        // In advance from 29/02 with D = 29: the first rent, due on the start,
        // pays the whole month to 28/03; twelve rents for twelve months.
        {"29/02/2024 a 28/02/2025, dia 29, adiantado", 29, QDate(2024, 2, 29), QDate(2025, 2, 28), true, 12,
         QDate(2024, 2, 29), "1.000,00", QDate(2025, 1, 29), "Janeiro", "1.000,00", "12.000,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TermosAluguel t = termos(c.dia, c.inicio, c.fim, c.adiantado);
        t.valor = reais("1.000,00");
        const auto l = planejar(t);
        ASSERT_EQ(l.size(), c.rents);
        EXPECT_EQ(l.front().vencimento, c.primeiroVencimento);
        EXPECT_EQ(l.front().pagar, reais(c.primeiro));
        EXPECT_EQ(l.back().vencimento, c.ultimoVencimento);
        EXPECT_EQ(l.back().mes, QString::fromUtf8(c.ultimoMes));
        EXPECT_EQ(l.back().pagar, reais(c.ultimo));
        Currency total;
        for (size_t i = 0; i < l.size(); ++i) {
            total += l[i].pagar;
            EXPECT_GE(l[i].vencimento, c.inicio);
            EXPECT_LE(l[i].vencimento, c.fim);
            if (i > 0) {
                EXPECT_GT(l[i].vencimento, l[i - 1].vencimento);
            }
            // Between the first and the last rent every rent is a whole month.
            if (i > 0 && i + 1 < l.size()) {
                EXPECT_EQ(l[i].pagar, reais("1.000,00")) << i;
            }
        }
        EXPECT_EQ(total, reais(c.total));
    }
    // Day 31 builds no schedule (the form refuses it before).
    EXPECT_TRUE(planejar(termos(31, QDate(2024, 2, 29), QDate(2025, 2, 28))).empty());
}

TEST(CronogramaAluguel, TermosInvalidosNaoGeramNada)
{
    EXPECT_TRUE(planejar(termos(10, QDate(2021, 1, 10), QDate(2021, 1, 10))).empty());
    EXPECT_TRUE(planejar(termos(10, QDate(2021, 1, 10), QDate(2021, 1, 9))).empty());
    EXPECT_TRUE(planejar(termos(31, QDate(2021, 1, 10), QDate(2022, 1, 9))).empty());
    EXPECT_TRUE(planejar(termos(0, QDate(2021, 1, 10), QDate(2022, 1, 9))).empty());
    EXPECT_TRUE(planejar(termos(10, QDate(), QDate(2022, 1, 9))).empty());
}

} // namespace
