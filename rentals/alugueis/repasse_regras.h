// The transfer to the owner ("F4 - Repasse para Locador",
// TFrmAlugueis.Label15Click) and the reversal ("Estornar Pagamento",
// TFrmAlugueis.Estornar1Click) of one rent, without a window.
//
// Transfer: refused without a word when the rent is already transferred. An
// unpaid rent may be transferred in advance (Pago := Pagar − Credito + Debito
// + the charges). The questions come first, in the ledger's order: the
// confirmation, the agency's fee of the month, the gross discount, each charge
// the tenant's payment took, in the amount it took (its record,
// oQueOPagamentoLevou below; an advance holds every charge), borne by the
// owner or not, the retained income tax, the other credits, the debits the
// payment took, the receipt's description, the cash entry, and, for a property with
// further owners, the split and each owner's share (the shares must add up to
// the transfer amount, or the clerk types them again or gives up). Then, in
// one transaction: the rent (Repasse, DtRepasse, and Pago of an advance), the
// fee row's amount, the cash outflow "Repasse para Locador", one receipt (or
// one per owner) and the movement rows. A declined confirmation, a cancelled
// question, an answer that is not a number, a cash date that is not a date or
// a failure leaves nothing written. The receipts are printed after the commit.
//
// Reversal: the rent goes back to unpaid and not transferred; the agency's
// share of fine and interest leaves the fee row; every cash entry of the
// payment and of the transfer gets a counter-entry ("Estorno - " + its text,
// the opposite direction, the same box, the ledger's cash date) — the cash book
// never loses an entry; every receipt is marked reversed in its description
// (receipts already handed over are kept); the rent's Credito and Descricao
// return to what they were before the payment (a payment made before payments
// kept their record: its texts leave the description,
// modelo/textos_pagamento.h); the record of what the payment took is deleted
// with the movement rows; every commission the payment
// booked leaves the fee row (the counter's share of fine and interest, the
// one a bank return or "Boleto Pago" took). A rent whose slip "Boleto Pago"
// closed (paying the rent, or on a counter payment): its compensation entry
// gets its counter-entry like any other, and the slip the rent is tied to
// opens again. A rent whose slip the bank's return settled: the slip stays
// paid (the bank has the money) and the clerk is told so. A paid slip that no
// movement row explains (settled before this version): when exactly one
// unreversed compensation entry "Compensação do Boleto Nº " + its Documento
// of its amount is in the cash book (and no movement row names it), that
// entry gets its counter-entry and the slip opens again; otherwise the slip
// stays as it is and the clerk is told, naming the entry, that the cash entry
// must be reversed by hand. The rent, then its slip, are held and read again
// inside the transaction. One transaction.
#pragma once

#include "rentals/alugueis/movimentos_regras.h"

namespace db {
class Query;
}

namespace alugueis {

enum class SituacaoRepasse {
    Feito,    // written
    Recusado, // already transferred, or not payable: nothing changed (with its message, if any)
    Desistiu, // a question declined or cancelled: nothing written
    Invalido, // an answer or the cash date refused, with its message: nothing written
    Falhou,   // a rule refused or the database failed, with its message: nothing written
};

struct ResultadoRepasse {
    SituacaoRepasse situacao = SituacaoRepasse::Falhou;
    Currency valor;                   // T, the amount handed to the owner(s)
    bool antecipado = false;          // transferred before the tenant paid
    std::optional<qint64> lancamento; // the cash outflow
    QList<qint64> recibos;            // the receipts, in order
    std::optional<int> caixa;         // the box chosen
};

ResultadoRepasse registrarRepasse(TdmDados& dm, qint64 codigo, const ContextoLedger& ledger);

// What a rent's payment took, the one reading of the transfer, the landlord
// statement, the income-tax statement and DIMOB: a charge the tenant did not
// pay with the rent is neither passed on, deducted nor declared.
// - Every settlement records it when it pays (movimentos_regras.h,
//   Composicao): the counter as the clerk answered, a slip as it was issued
//   (less a bank's discount, plus the bank's late charges), the multiple
//   payment the plain rent. That record, and nothing else, is read; the
//   reversal deletes it.
// - A rent paid before payments kept that record (an upgraded agency), or
//   transferred in advance, is read once by the older rule (encargosCobrados).
struct PagamentoDoAluguel {
    Currency pagar, pago, credito, debito;
    Currency iptu, taxaLixo, cond, seguro, agua, luz;
    QString descricao; // the rent's Descricao as it stands
    std::optional<Composicao> registro; // the record of its payment, when one was written
};
// The older rule, for a rent without the record:
// - a counter payment wrote every charge it took into the rent's description
//   (" / Condomínio: R$ 353,00", " / Outros Débitos: R$ ..."): those charges,
//   and only those, were taken;
// - a description with any other piece of a counter payment (fine and
//   interest, other credits) and none of a charge: no charge was taken;
// - otherwise (a slip settled by the bank or by "Boleto Pago", the multiple
//   payment, a transfer in advance) the charges were taken when the amount
//   paid covers them, the debits when it covers the rent less the credits
//   plus the debits; the garbage tax only when the amount is exactly the rent
//   with every charge (the monthly slip leaves it out, so a late payment's
//   fine and interest are not read as that tax); a payment of the plain rent
//   took none.
struct EncargosCobrados {
    bool iptu = false, taxaLixo = false, cond = false, seguro = false, agua = false, luz = false, debito = false;
};
EncargosCobrados encargosCobrados(const PagamentoDoAluguel& p);
// What the payment took: its record, else the older rule's reading (the
// charges it names, the fine and interest what was paid beyond the rent less
// its credits and those charges, the rent's own part the rest).
Composicao oQueOPagamentoLevou(const PagamentoDoAluguel& p);
// The rent the owner received from a payment: its own part with the fine and
// interest (never below zero). The income-tax statement and DIMOB declare it.
Currency aluguelRecebido(const PagamentoDoAluguel& p);
// The payment as a row of Alugueis read by a query holds it: the columns of
// PagamentoDoAluguel selected under their own names (null money is zero), and
// the record through ColunasRegistro / JuncaoRegistro when selected.
PagamentoDoAluguel pagamentoDaLinha(db::Query& q);
// For a query over alugueis aliased `a`: the record's columns (to add to the
// select list, after a comma) and the join that brings them (none: no record).
QString colunasRegistro();
QString juncaoRegistro();
// Types the record's columns of such a query.
void tiparRegistro(db::Query& q);
// The same columns for the reports' selecionar(): alias and "Table.Field".
QList<QPair<QString, QString>> tiposRegistro();

// The fine and interest pieces of a rent's description, as the transfer copies
// them into the owner's receipt: for every "Multa", then for every "Juros",
// the text from it up to the next "/" (or the end).
QString pecasMultaJuros(const QString& descricao);

enum class SituacaoEstorno {
    Estornado,
    NaoPago,  // "Pagamento ainda não realizado.  Não é possível estornar!"
    Desistiu, // not confirmed
    Invalido, // the cash date refused
    Falhou,   // a rule refused or the database failed: nothing written
};

struct ResultadoEstorno {
    SituacaoEstorno situacao = SituacaoEstorno::Falhou;
    QList<qint64> contraLancamentos; // the counter-entries written
    bool boletoReaberto = false;     // the rent's slip, marked paid by "Boleto Pago", is open again
};

ResultadoEstorno estornarPagamento(TdmDados& dm, qint64 codigo, const ContextoLedger& ledger);

} // namespace alugueis
