// Late charges of a rent or an instalment: when it counts as late, the late
// fine, the monthly interest and the daily interest. One set of rules for every
// screen that charges them (the rent payment, the multiple payment, the slips
// from rents, the instalment ledger and both overdue panels), so that a rent,
// a slip and a panel never disagree by a cent.
//
// Amounts are currency values with four decimals: each charge is the amount
// times the rate over 100 in extended precision, taken to the nearest
// ten-thousandth (ties to even), and sums add those stored values, as the
// agency's figures have always been kept. Rates are percentages ("2" is 2 %).
// Dates are calendar days; "today" is passed in, never read from the clock.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>

namespace db {
class Table;
}

namespace encargos {

// The settings the charges read (one row of Configuracoes).
struct Regras {
    double multa = 0;        // Multa: fine, %
    double carenciaDias = 0; // Multa_dias: grace days after the due date
    double juros = 0;        // Juros: monthly interest, %
    double multaDiaria = 0;  // Multa_diaria: daily interest, %
    double diariaMaximo = 0; // Diaria_maximo: most days of daily interest
};

// The settings row's current record (null columns read as 0).
Regras lerRegras(db::Table& configuracoes);

// A payment date that is empty: null, or the zero date of the old tables.
bool semPagamento(const QDate& dataPagamento);

// Late: no payment date and `hoje` later than the due date plus the grace days
// (fractional grace days count as the fraction of a day: 2.5 days of grace
// make the third day after the due date late). A null due date is never late.
bool emAtraso(const QDate& vencimento, const QDate& dataPagamento, const QDate& hoje, double carenciaDias);

// The late fine: valor x taxa / 100.
Currency multa(Currency valor, double taxa);

// Monthly interest. The dates that each earn one month of interest: the due
// date and every month after it, each date one month after the previous one
// (so a rent due 31/01 earns on 31/01, 28/02, 28/03 ...: once moved to a
// shorter month's end a date keeps that day), up to and including `hoje`.
QList<QDate> datasJurosMensais(const QDate& vencimento, const QDate& hoje);
// valor x taxa / 100 for each of those dates.
Currency jurosMensais(Currency valor, double taxa, const QDate& vencimento, const QDate& hoje);

// Daily interest: one day for each day after the due date up to `hoje`, at most
// `maximoDias` days (a fractional maximum counts as the next whole number; 0 or
// less gives none).
int diasJurosDiarios(const QDate& vencimento, const QDate& hoje, double maximoDias);
// valor x taxa / 100 for each of those days.
Currency jurosDiarios(Currency valor, double taxa, const QDate& vencimento, const QDate& hoje, double maximoDias);

enum class TipoJuros { Nenhum, Mensais, Diarios };

// The interest of one amount by the chosen kind: monthly at `regras.juros`,
// daily at `regras.multaDiaria` up to `regras.diariaMaximo` days.
Currency juros(TipoJuros tipo, Currency valor, const QDate& vencimento, const QDate& hoje, const Regras& regras);

// The overdue panel of a ledger: of the given rows, those late today; their
// sum, the fine on that sum at `taxaMulta` (when `aplicarMulta`), the interest
// of each late row by `tipoJuros`, and the total due.
struct Parcela {
    Currency valor;      // Pagar
    QDate vencimento;    // Vencimento
    QDate dataPagamento; // Dt_pagamento (null when unpaid)
};
struct Painel {
    Currency atrasado; // "Valor total atrasado"
    Currency multa;
    Currency juros;
    Currency devido; // "Valor total devido"
    int parcelasEmAtraso = 0;
};
Painel painelAtraso(const QList<Parcela>& parcelas, bool aplicarMulta, double taxaMulta, TipoJuros tipoJuros,
                    const Regras& regras, const QDate& hoje);

} // namespace encargos
