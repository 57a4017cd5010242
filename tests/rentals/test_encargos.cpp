// Late charges: lateness with grace days, the fine, monthly interest over
// chained month steps, daily interest with its cap, and the overdue panel, on
// the answers the agency knows from its rent and instalment ledgers.
#include <gtest/gtest.h>

#include "rentals/encargos.h"

namespace {

using encargos::Regras;
using encargos::TipoJuros;

Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromUtf8(texto));
}

Regras regras(double multa, double carencia, double juros, double diaria, double maximo)
{
    Regras r;
    r.multa = multa;
    r.carenciaDias = carencia;
    r.juros = juros;
    r.multaDiaria = diaria;
    r.diariaMaximo = maximo;
    return r;
}

TEST(Encargos, AtrasoDepoisDosDiasDeCarencia)
{
    const QDate v(2024, 3, 10);
    struct Caso {
        QDate hoje;
        double carencia;
        QDate pago;
        bool atrasado;
    };
    const Caso casos[] = {
        {QDate(2024, 3, 12), 5, {}, false}, // paid on the 12th, grace 5
        {QDate(2024, 3, 15), 5, {}, false}, // the last day of grace
        {QDate(2024, 3, 16), 5, {}, true},  // one day past the grace days
        {QDate(2024, 3, 10), 0, {}, false}, // due today
        {QDate(2024, 3, 11), 0, {}, true},
        {QDate(2024, 3, 12), 2.5, {}, false},
        {QDate(2024, 3, 13), 2.5, {}, true},               // a fraction of a day of grace
        {QDate(2024, 5, 1), 5, QDate(2024, 3, 11), false}, // already paid
        {QDate(2024, 5, 1), 5, QDate(1899, 12, 30), true}, // the old tables' empty date
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoje.toString("dd/MM/yyyy").toStdString() + " carência " + std::to_string(c.carencia));
        EXPECT_EQ(encargos::emAtraso(v, c.pago, c.hoje, c.carencia), c.atrasado);
    }
    EXPECT_FALSE(encargos::emAtraso(QDate(), QDate(), QDate(2024, 5, 1), 0));
}

TEST(Encargos, DatasDosJurosMensaisEncadeadas)
{
    // A rent due 31/01 accrues on 31/01, 28/02, 28/03 ...: a date moved to a
    // shorter month's end keeps that day.
    EXPECT_EQ(encargos::datasJurosMensais(QDate(2021, 1, 31), QDate(2021, 4, 27)),
              (QList<QDate>{QDate(2021, 1, 31), QDate(2021, 2, 28), QDate(2021, 3, 28)}));
    EXPECT_EQ(encargos::datasJurosMensais(QDate(2021, 1, 31), QDate(2021, 4, 28)).size(), 4);
    EXPECT_EQ(encargos::datasJurosMensais(QDate(2024, 3, 10), QDate(2024, 4, 20)),
              (QList<QDate>{QDate(2024, 3, 10), QDate(2024, 4, 10)}));
    // Due today counts one month; due tomorrow none.
    EXPECT_EQ(encargos::datasJurosMensais(QDate(2024, 3, 10), QDate(2024, 3, 10)).size(), 1);
    EXPECT_TRUE(encargos::datasJurosMensais(QDate(2024, 3, 11), QDate(2024, 3, 10)).isEmpty());
}

TEST(Encargos, AluguelPagoDoisMesesDepoisComMultaEJurosMensais)
{
    // 1.000,00 due 10/01, paid on 15/03 with fine 2 % and monthly interest 1 %:
    // three monthly dates (10/01, 10/02, 10/03).
    const Currency pagar = reais("1000,00");
    const QDate v(2024, 1, 10), hoje(2024, 3, 15);
    ASSERT_TRUE(encargos::emAtraso(v, {}, hoje, 5));
    const Currency f = encargos::multa(pagar, 2);
    const Currency j = encargos::jurosMensais(pagar, 1, v, hoje);
    EXPECT_EQ(f, reais("20,00"));
    EXPECT_EQ(j, reais("30,00"));
    EXPECT_EQ(pagar + f + j, reais("1050,00"));
}

TEST(Encargos, ParcelaDeLoteamentoComMultaEJuros)
{
    const Currency p = reais("500,00");
    const QDate v(2024, 3, 10);
    const Regras r = regras(2, 5, 1, 0.1, 30);
    // Paid on 20/04/2024: 10/03 and 10/04 are not later than 20/04.
    EXPECT_EQ(encargos::multa(p, r.multa), reais("10,00"));
    EXPECT_EQ(encargos::juros(TipoJuros::Mensais, p, v, QDate(2024, 4, 20), r), reais("10,00"));
    // Paid on 16/03/2024, one day past grace: the due date itself counts.
    const QDate cedo(2024, 3, 16);
    ASSERT_TRUE(encargos::emAtraso(v, {}, cedo, r.carenciaDias));
    EXPECT_EQ(p + encargos::multa(p, r.multa) + encargos::juros(TipoJuros::Mensais, p, v, cedo, r), reais("515,00"));
    // Daily 0,1 % with at most 30 days, 45 days late: 30 days of 0,50.
    EXPECT_EQ(encargos::juros(TipoJuros::Diarios, p, v, v.addDays(45), r), reais("15,00"));
    EXPECT_EQ(encargos::juros(TipoJuros::Nenhum, p, v, v.addDays(45), r), Currency());
}

TEST(Encargos, JurosDiariosLimitadosPeloMaximo)
{
    const QDate v(2024, 3, 10);
    struct Caso {
        int diasDeAtraso;
        double maximo;
        int dias;
    };
    const Caso casos[] = {
        {45, 30, 30},              // capped
        {40, 10, 10}, {40, 0, 0},  // no daily interest at all
        {40, -3, 0},  {5, 30, 5},  // fewer days late than the maximum
        {0, 30, 0},   {-4, 30, 0}, // not yet due
        {40, 2.5, 3},              // a fractional maximum counts as the next whole day
        {2, 2.5, 2},  {30, 30, 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.diasDeAtraso) + " dias, máximo " + std::to_string(c.maximo));
        EXPECT_EQ(encargos::diasJurosDiarios(v, v.addDays(c.diasDeAtraso), c.maximo), c.dias);
    }
    // A rent of 1.000,00, 0,33 % a day, 45 days late with a maximum of 30.
    EXPECT_EQ(encargos::jurosDiarios(reais("1000,00"), 0.33, v, v.addDays(45), 30), reais("99,00"));
}

TEST(Encargos, ValoresComQuatroCasas)
{
    // 333,33 x 1 % = 3,3333 per month, kept to four decimals and added.
    const Currency v = reais("333,33");
    EXPECT_EQ(encargos::multa(v, 1), Currency::fromRaw(33333));
    EXPECT_EQ(encargos::jurosMensais(v, 1, QDate(2024, 1, 10), QDate(2024, 3, 10)), Currency::fromRaw(99999));
    EXPECT_EQ(encargos::multa(reais("1000,00"), 0), Currency());
}

TEST(Encargos, PainelDeAtrasados)
{
    const QDate hoje(2024, 4, 20);
    const Regras r = regras(2, 5, 1, 0.1, 30);
    // Three late rows of 100,00 one month each (due 10/04, grace 5), one paid,
    // one not yet late.
    const QList<encargos::Parcela> parcelas = {
        {reais("100,00"), QDate(2024, 4, 10), {}}, {reais("100,00"), QDate(2024, 4, 10), {}},
        {reais("100,00"), QDate(2024, 4, 10), {}}, {reais("100,00"), QDate(2024, 3, 10), QDate(2024, 3, 10)},
        {reais("100,00"), QDate(2024, 4, 16), {}},
    };
    const encargos::Painel p = encargos::painelAtraso(parcelas, true, r.multa, TipoJuros::Mensais, r, hoje);
    EXPECT_EQ(p.parcelasEmAtraso, 3);
    EXPECT_EQ(p.atrasado, reais("300,00"));
    EXPECT_EQ(p.multa, reais("6,00"));
    EXPECT_EQ(p.juros, reais("3,00"));
    EXPECT_EQ(p.devido, reais("309,00"));

    // Without the fine and without interest the total due is the late total.
    const encargos::Painel sem = encargos::painelAtraso(parcelas, false, r.multa, TipoJuros::Nenhum, r, hoje);
    EXPECT_EQ(sem.devido, sem.atrasado);
    EXPECT_EQ(sem.multa, Currency());
    // Daily: ten days each (11/04 to 20/04) at 0,10.
    const encargos::Painel diario = encargos::painelAtraso(parcelas, false, 0, TipoJuros::Diarios, r, hoje);
    EXPECT_EQ(diario.juros, reais("3,00"));
    // Nothing late: zeros.
    const encargos::Painel nada = encargos::painelAtraso({}, true, r.multa, TipoJuros::Mensais, r, hoje);
    EXPECT_EQ(nada.atrasado, Currency());
    EXPECT_EQ(nada.devido, Currency());
}

} // namespace
