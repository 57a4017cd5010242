// The billing form's decisions without a window: the list's filters, the
// manual settlement ("Boleto Pago") and the removal of a slip.
//
// Filters ("Exibir"), on the data module's today:
//   "Todos"    every slip;
//   "Vencidos" unpaid slips due before today;
//   ""         (the empty item) the filter in force stays;
//   "A Vencer" unpaid slips due today or later;
//   "Pagos"    paid slips.
// By payer: the slips whose Sacado is the person's code. A slip whose Pago is
// blank counts as unpaid.
//
// Manual settlement of a slip (pagarBoleto):
//   1. a paid slip: "Boleto já pago"; no cash box: "Informe primeiramente o
//      caixa"; nothing else;
//   2. when the slip settles an unpaid instalment whose amount is not what
//      the slip asks (parcelamento::diferencaDoBoleto: the amount changed
//      after the slip was issued), the clerk is shown the difference and the
//      amount the instalment will be closed at, and asked (No ends, nothing
//      written); inside the transaction the instalment is read again and a
//      change since stops the operation;
//      "Confirma o pagamento do boleto" (No ends), then "Deseja lançar o valor
//      no caixa" — not asked when every row the slip bills was already paid
//      at the counter (that money is in the cash book already);
//   3. in one transaction: the slip paid, on the condition that it is still
//      open (two stations pressing at once: the second is told "Boleto já
//      pago" and writes nothing); the rents and instalments tied to the slip
//      (vinculo_boleto_regras.h) that are still unpaid get Pago := the slip's
//      Valor and Dt_pagamento := today; and, when asked, the cash entry
//      "Compensação do Boleto Nº " + Documento on the chosen box
//      (caixa::lancar). A failed cash entry shows "Houve erro ao gerar no
//      caixa" and writes nothing.
//   The rent settled (when the slip settles that one row) takes the agency's
//   commission on what the slip asked beyond the rent's own amount (a slip
//   issued late carries fine and interest: the counter's rule,
//   alugueis::comissaoDaBaixaPorBoleto, in cents) and gets a movement row
//   "Boleto Pago" naming the compensation entry and that commission, so that
//   the rent ledger's reversal takes both back and reopens the slip.
//   A tied row already paid at the counter keeps its payment: only the slip is
//   marked, no cash entry is posted for it, and the clerk is told; a rent so
//   paid gets a movement row "Boleto Pago" with nothing else, so that
//   reversing the counter payment reopens the slip too.
//   Inside the transaction the tied rows are held (before the slip) and read
//   again: a row that was paid when the clerk was not asked about the cash
//   book and was reversed since on another station stops the operation with
//   nothing written, telling the clerk to press "Boleto Pago" again.
//   A slip tied to no row while untied rows of its payer (its Sacado is their
//   tenant or buyer) hold its number unpaid (rows of an older database, a
//   number left behind by a deleted slip or typed into a ledger cell), or
//   tied to more than one row, is refused before any question: "Boleto
//   rejeitado: " + the reason, which says where to register the payment and
//   names rows of other people holding the number as theirs; nothing is
//   written. Once the payer's rows are paid, the slip is closed without the
//   cash question ("Boleto fechado: ..."); those rows are held before the
//   slip, as the return's settlement holds them. A slip tied to no row whose
//   number only other people's rows hold is a slip of no row: paid, the cash
//   question asked, and the clerk told that no rent or instalment was paid
//   and which rows hold the number ("Boleto pago: ..."). The rows are read
//   again under the locks: when another station changed them meanwhile
//   nothing is written.
//
// Removing a slip (excluirBoleto) unties, in the same transaction, the rents
// and instalments tied to it (their Boleto and NossoNumero cleared), so a
// later issuing bills them again.
#pragma once

#include "platform/db/filtro.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

class TdmDados;

namespace boletos {

enum class Exibicao { Todos, Vencidos, Nada, AVencer, Pagos };

// The items of "Exibir", in the list's order.
QStringList itensExibicao();
// The item's kind by its text ("A Vencer"); Nada for the empty item or an unknown text.
Exibicao exibicaoDe(const QString& item);
// The filter of an item; nullopt: the filter in force stays (the empty item).
std::optional<db::Filtro> filtroExibicao(Exibicao exibicao, const QDate& hoje);
db::Filtro filtroSacado(qint64 codigoPessoa);

// A date typed in an input box ("10/05/2024", "1/5/2024"); nullopt when it
// does not read as a date.
std::optional<QDate> lerData(const QString& texto);
// A nosso número typed in an input box: a whole number (not negative).
std::optional<qint64> lerNumero(const QString& texto);

struct ResultadoPagamento {
    bool pago = false;    // the slip is now paid
    bool lancado = false; // the cash entry was written
    int alugueis = 0;     // rents settled with it
    int parcelas = 0;     // instalments settled with it
    int jaPagos = 0;      // tied rows already paid at the counter, kept as they were
    QString recusa;       // not empty: refused, nothing paid, and why (vinculo_boleto_regras.h)
};

// Settles the slip of that Codigo (see above); caixa: the box chosen on the
// form ("Caixa para lançamento").
ResultadoPagamento pagarBoleto(TdmDados& dm, qint64 codigoBoleto, std::optional<int> caixa);

// Deletes the slip of that Codigo and unties its rents and instalments, in one
// transaction; false (nothing written) when it fails.
bool excluirBoleto(TdmDados& dm, qint64 codigoBoleto);

} // namespace boletos
