// The decisions of the report form that need no database and no window: the
// money text of the landlord statement (`Formata`), the month by its name, the
// typed period, the instalment figures of "Clientes x Lotes" (late charges
// through the shared late-charge rules), the buyer statement's "Atrasada" and
// "Pago" columns, the renewal windows and the landlord statement's lines for
// one rent. Every amount is a Currency; "today" is always passed in.
#pragma once

#include "platform/text/currency.h"
#include "rentals/alugueis/repasse_regras.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace relatorios {

// "1500" -> "1.500,00", "1234,5" -> "1.234,50", "" and "R$" -> "0,00",
// "-1500" -> "-1.500,00": a plain decimal text (comma, no grouping) in the
// display form with two decimals and "." between groups of three digits.
QString Formata(const QString& texto);
// money(x) of the landlord statement: x rounded to cents as the agency rounds
// (imoveis::Arredondar), written plain and passed through Formata.
QString dinheiro(Currency valor);

// "Janeiro" ... "Dezembro" -> 1 ... 12 (case and accents as typed: "marco"
// and "Março" both give 3); 0 for anything else.
int numeroDoMes(const QString& nome);
// The twelve names, "Janeiro" first.
QStringList nomesDosMeses();

// A period typed on a tab: both dates must be real dates, else the message
// names the field ("Informe a data inicial" / "Informe a data final").
struct Periodo {
    QDate de, ate;
};
struct ResultadoPeriodo {
    std::optional<Periodo> periodo;
    QString erro;
};
ResultadoPeriodo lerPeriodo(const QString& de, const QString& ate);

// Fine and interest settings (one row of Configuracoes).
struct Encargos {
    double carenciaDias = 0; // Multa_dias
    double multa = 0;        // Multa (%)
    double juros = 0;        // Juros (% a month)
    double multaDiaria = 0;  // Multa_diaria (% a day)
    double diariaMaximo = 0; // Diaria_maximo
};

// One instalment as the reports read it; `pago` empty when null.
struct Parcela {
    QDate vencimento;
    Currency pagar;
    std::optional<Currency> pago;
};
// Paid means a `Pago` above zero: null or 0 is unpaid everywhere.
bool paga(const Parcela& p);

// The block of "Clientes x Lotes" for one lot.
struct FigurasLote {
    int naoPagas = 0;
    Currency montanteNaoPagas;
    int pagas = 0;
    Currency montantePagas;
    int emAtraso = 0;
    Currency montanteAtraso;  // S
    Currency comMulta;        // S + S x Multa / 100
    Currency comJurosMensais; // comMulta + monthly interest of each late row
    Currency comJurosDiarios; // comMulta + daily interest of each late row
};
FigurasLote figurasLote(const QList<Parcela>& parcelas, const Encargos& e, const QDate& hoje);

// The buyer statement and the overview: "SIM" when the instalment is unpaid
// and today is past its due date plus the grace days, else "NÃO".
bool atrasada(const Parcela& p, const QDate& hoje, double carenciaDias);
struct SaldosComprador {
    Currency pago, devedor, atraso;
};
void somar(SaldosComprador& s, const Parcela& p, const QDate& hoje, double carenciaDias);

// A contract started on `inicio` is due for renewal today when 12, 24, 36, 48,
// 60 or 72 calendar months after `inicio` have passed but not one month more.
bool emRenovacao(const QDate& inicio, const QDate& hoje);

// What the landlord statement reads of one rent and of what its payment
// holds now: the transfer's receipt (repasse), or, before the transfer, the
// rent's own payment (a counter payment, a slip settled by the bank or by
// "Boleto Pago"); a reversed receipt never.
struct AluguelExtrato {
    QString mes;
    QDate vencimento;
    Currency pagar, pago;
    Currency iptu, agua, luz, cond, taxaLixo, seguro, credito, debito;
    bool temRecibo = false;
    // The figures come from the transfer's receipt, whose description marks
    // the charges passed on to the owner "(+)"; otherwise from the payment.
    bool doRepasse = false;
    Currency reciboValor, reciboMulta;
    QString reciboDescricao;
    Currency comissao; // the fee row of the rent (0 when none)
    // What the rent's payment took (alugueis::oQueOPagamentoLevou): the only
    // charges the statement shows, in the amounts taken, and its fine and
    // interest.
    alugueis::Composicao levou;

    // What reached the agency for the rent: the receipt's Valor + Multa (a
    // transfer receipt holds the owner's share and the commission there), or
    // what the rent's payment holds.
    Currency recebido() const { return temRecibo ? reciboValor + reciboMulta : Currency(); }
    // The owner's part, the month's "Total": what was received less the
    // agency's commission, however the rent was paid (counter or bank).
    Currency liquido() const { return temRecibo ? recebido() - comissao : Currency(); }
};
struct LinhaExtrato {
    QString texto;
    bool negrito = false;
};
// The statement's lines of one rent (heading to the closing stars);
// `outros` is the "Outros Lançamentos" text when the detailed description is on.
QList<LinhaExtrato> linhasAluguel(const AluguelExtrato& a, const std::optional<QString>& outros);
// The description offered for "Outros Lançamentos": lower case, without the
// known charge items.
QString descricaoExtra(const QString& descricao);

} // namespace relatorios
