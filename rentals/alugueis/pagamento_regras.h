// The tenant's payment of one rent ("F3 - Registrar Pagamento" of the rent
// ledger, TFrmAlugueis.Label5Click), without a window: the ledger, the
// bar-code payment and the bank-return settlement call it.
//
// Every question comes first, through the Dialogs facade, in the ledger's
// fixed order: the late fine and its rate, the monthly or daily interest and
// its rate (encargos.h computes every charge), the discount rate, each charge
// the tenant pays with the rent, and whether to post the money to the cash
// book (with the box chooser of the data module). Only after the last answer
// are the writes done, in one transaction:
//   - the rent row: Credito (with the discount), Descricao (the fine and
//     interest pieces, the charges, the other credits and debits), Pago and
//     Dt_pagamento;
//   - the agency's share of fine and interest (Porcentagem % of them, in
//     whole cents, comissaoEmCentavos) added to the rent's fee row: the one the rent links to (Cod_CDebito), else the
//     property's row of the rent's year and month; with neither, a new row
//     "Comissão da Imobiliária" of that month holding the share, said after;
//   - the cash entry "Recebimento de Aluguel" (caixa::lancar), when asked;
//   - the tenant's receipt (recibos::gravarRecibo), the tenant in Pagador;
//   - the movement rows the reversal reads (movimentos_regras.h); the
//     payment's row records what it took (Composicao): the rent's own part
//     (Pagar less the credits, the discount among them), the fine and
//     interest, each charge answered Yes and the other debits.
// When the ledger's screen showed the rent otherwise than it now stands
// (another station changed its value, charges, credits or debits, or paid
// it), the clerk is told what changed and asked to confirm the amount to be
// received before anything is written; inside the transaction the rent is
// read again under its lock, and any change since that confirmation refuses
// the payment.
// A cancelled question, an answer that is not a number, a cash date that is
// not a date, a refused cash entry or a database failure leaves nothing
// written and says so. After the commit come the receipt-print question and
// the cheque questions, and the print through the ledger's callback.
#pragma once

#include "rentals/alugueis/movimentos_regras.h"

#include <QtCore/QStringList>

namespace alugueis {

enum class SituacaoPagamento {
    Pago,       // written
    JaRecebido, // "Aluguel já recebido": nothing changed
    Desistiu,   // a question cancelled: nothing written
    Invalido,   // an answer or the cash date refused, with its message: nothing written
    Falhou,     // a rule refused or the database failed, with its message: nothing written
};

struct ResultadoPagamento {
    SituacaoPagamento situacao = SituacaoPagamento::Falhou;
    Currency pago;                    // the amount paid (Pago)
    Currency multa, juros;            // F and J
    std::optional<qint64> lancamento; // the cash entry written
    qint64 recibo = 0;                // the receipt written
    std::optional<int> caixa;         // the box chosen (the ledger shows it in its combo)
    bool comissaoCriada = false;      // the month's fee row had to be created
};

// What the ledger's screen showed of a rent when the clerk asked to pay it:
// what the amount is computed from, and whether it was paid.
struct VistoNaTela {
    Currency pagar;
    std::optional<Currency> pago;
    QDate dtPagamento;
    Currency credito, debito, iptu, taxaLixo, cond, seguro, agua, luz;
};
// The current record of a rent table as the screen shows it (the ledger's TblAlugueis).
VistoNaTela vistoNaTela(db::Table& alugueis);
// One line per amount that differs between what the screen showed and the
// rent as it now stands ("Aluguel: R$ 1.500,00 passou a R$ 1.600,00"); empty
// when nothing the payment depends on changed.
QStringList diferencasDoVisto(const VistoNaTela& visto, const DadosAluguel& agora);

// Pays rent `codigo` (Alugueis.Codigo). `visto`: what the ledger's screen
// showed (none from the bar-code payment and the bank return, which read the
// rent themselves). Throws nothing for a refusal or a failure: the outcome and
// the messages say it.
ResultadoPagamento registrarPagamento(TdmDados& dm, qint64 codigo, const ContextoLedger& ledger,
                                      const std::optional<VistoNaTela>& visto = std::nullopt);

// The agency's share `comissao` of a rent's fine and interest added to the
// rent's fee row: the one the rent links to (Cod_CDebito), else the property's
// row of the rent's year and month; with neither, a new row "Comissão da
// Imobiliária" of that month (`criada` set). Inside the caller's transaction.
// The fee row's code; nullopt when a rule refused the write (it said why).
// Throws db::Erro.
std::optional<qint64> somarComissao(TdmDados& dm, const DadosAluguel& a, Currency comissao, bool* criada);

// The agency's commission: `porcentagem` % of `base`, in whole cents (half
// up). Every share of fine and interest a payment adds to a fee row is
// booked through this, once, on the whole of the charges.
Currency comissaoEmCentavos(Currency base, double porcentagem);

// What the rent asks by itself, without late charges: Pagar − Credito +
// Debito + Agua + Iptu + TaxaLixo + Cond + Seguro + Luz (the amount of the
// ledger's slip of a rent that is not late).
Currency valorProprio(const DadosAluguel& a);

// A rent settled by its slip without the counter's questions (a bank return
// without receipts, "Boleto Pago") took what the slip carried when it was
// issued (its composition, stored on the slip): what was received beyond the
// slip is fine and interest, what was received below it (the slip's discount
// for paying on time, an abatement) came off the rent's own part
// (composicaoDoRecebido). A slip without a stored composition (typed on the
// billing form, issued before slips kept one) is read once, at its
// settlement, from the rent as it then stands: the rent less its credits,
// then each of the other debits, property tax, condominium, insurance, water,
// light and garbage tax while the slip's amount still covers it, and what is
// left is fine and interest. The agency's commission is Porcentagem % of the
// fine and interest, added to the rent's fee row (the counter's rule, so a
// slip issued late and a bank's late charges are commissioned alike). Inside
// the caller's transaction; the caller records `levou`, `cDebito` and `valor`
// in the rent's movement row: the transfer, the statements and DIMOB read
// `levou`, and a reversal takes the commission back. Throws db::Erro.
struct ComissaoDoBoleto {
    Currency valor;                // the share added (zero: nothing beyond the rent)
    std::optional<qint64> cDebito; // the fee row that received it
    std::optional<Composicao> levou; // what the payment took (none: the rent is gone)
};
ComissaoDoBoleto comissaoDaBaixaPorBoleto(TdmDados& dm, qint64 aluguel, qint64 boleto, Currency recebido);

// The texts the payment writes into the rent's description (shared with the
// transfer, which reads the fine and interest pieces back).
QString textoMultaJuros(Currency multa, Currency juros);

} // namespace alugueis
