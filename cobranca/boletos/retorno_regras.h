// The bank return file: read whole, matched against the slips of the one bank
// account the file belongs to, then settled.
//
// Reading (lerRetorno) writes nothing. The whole file is read by the engine
// first; a file it cannot read settles nothing. The account is the Cfgboleto
// row of the file's bank whose agency and account (and beneficiary code, when
// needed to tell two apart) are those the file's header carries; titles are
// matched only among that account's slips, and the rent or instalment of a
// slip is the one tied to that slip (vinculo_boleto_regras.h), never another
// row that merely holds the same number: numbers repeat across accounts.
// A file in which the bank reports no title is information, not an invalid
// file.
//
// Each title of the file gets an outcome:
//   Baixar          a liquidation of an unpaid slip: to be settled
//   JaBaixado       a liquidation of a slip already paid (by an earlier
//                   reading, "Boleto Pago", or another station settling at
//                   the same moment): listed, not settled again
//   Duplicado       the same slip liquidated again further down the same
//                   file: listed with the amount left out, not settled twice
//   NaoEncontrado   a liquidation whose number is no slip of the account
//   Rejeitado       a liquidation that cannot be used, settling nothing (a
//                   wrong check digit of Santander's, Sicredi's or Sicoob's
//                   number, a Sicredi number this system did not issue, a
//                   number that is not a number, no date; a number on two open
//                   slips of the account; a slip tied to more than one row; or
//                   a slip tied to no row while an untied rent or instalment
//                   of its payer holding its number is unpaid: those are
//                   never paid by their number, the reason names the slip's
//                   payer and the rows and says to register the payment in
//                   the rent or instalment ledger, rows of other people
//                   holding the number named as theirs; once the payer's are
//                   all paid, the slip is settled without paying anything,
//                   and the title says so)
//   OutraOcorrencia any other occurrence (confirmation, refusal, write-off ...)
// The liquidations settled are toRetornoLiquidado, ...EmCartorio,
// ...SemRegistro and ...PorConta.
//
// Number forms: Santander (033) returns the 13 characters the remittance edit
// wrote, the nosso número followed by its check digit; the digit is checked
// and the rest matched. Sicredi (748) returns nine digits, year, byte,
// sequence and check digit: the sequence is matched, the digit checked with
// the account's agency, post and account. Sicoob (756) returns the number's
// eleven digits and its check digit: the digit is checked with the account's
// cooperative, beneficiary code and code digit, the number matched; a title
// whose digit does not agree is rejected, the rest of the file settles.
// Banco do Brasil with a 7-digit agreement may return the
// agreement followed by the 10-digit number: the slip holds the short number
// (the counters count it; the slip and the remittance compose the agreement
// in front), so such a number is matched by what follows the agreement.
//
// A slip is marked paid only while it is still open, the condition written in
// the statement itself: when two stations settle the same file at the same
// moment, the second finds the slip paid, writes nothing for it and lists it
// as settled by another station.
//
// Settling without receipts (baixarSemRecibos): one transaction; each slip to
// settle is paid, its tied rent or instalment (when not paid yet) gets
// Dt_pagamento := the bank's credit date (the occurrence date when the file
// has none) and Pago := the amount the bank received (the slip's amount when
// the file carries none); a rent also takes the agency's commission on the
// fine and interest (the counter's rule, alugueis::comissaoDaBaixaPorBoleto),
// and a movement row "Retorno do Banco" records that commission for the
// ledger's reversal and what the payment took: what the slip carried when
// issued, less what the bank granted below it, plus what it received beyond. A row already paid at
// the counter keeps its payment (its rent still records that the bank paid
// the slip). Any failure leaves everything as it was.
//
// Settling with receipts (baixarComRecibos): each rent goes through the rent
// payment operation (alugueis::registrarPagamento, every question through
// Dialogs, the bank's date offered as the payment date), each instalment
// through the instalment payment (parcelamento::registrarPagamento, bank date
// and amount, no cash entry); each payment is its own transaction, and the
// slip is marked paid inside it, so payment and slip stand or fall together
// (a rent's movement row "Retorno do Banco" with it).
// A rent payment the clerk cancels or that fails leaves the slip unpaid, so a
// later reading can settle it.
//
// Money said, never silent (both ways of settling):
// - a slip whose rent or instalment was already paid (at the counter) is
//   paid twice: the title is listed apart from the settled ones, under
//   "PAGOS DUAS VEZES", with the amount the bank paid, the payer and the
//   earlier payment (date and amount), and the closing message says how many
//   and how much;
// - an instalment closed at an amount other than what its slip may ask
//   (parcelamento::diferencaDoBoleto: its amount changed after the slip was
//   issued) is settled all the same (the bank has the money), and its line
//   and the closing message say the difference.
#pragma once

#include "cobranca/boletos/titulo_boleto_regras.h"
#include "boleto/motor/remessa.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

class TdmDados;

namespace boletos {

enum class Desfecho { Baixar, Baixado, JaBaixado, Duplicado, NaoEncontrado, Rejeitado, OutraOcorrencia, NaoPago };

struct TituloRetorno {
    QString numeroArquivo; // the nosso número as the file has it
    QString nossoNumero;   // the slip's number it stands for ("" when unusable)
    TTipoOcorrencia ocorrencia = toRetornoOutrasOcorrencias;
    QDate data;     // credit date, else occurrence date
    Currency valor; // the amount to settle
    Desfecho desfecho = Desfecho::OutraOcorrencia;
    QString motivo;                         // rejected / other occurrence / not paid: why
    qint64 boleto = 0;                      // Boletos.Codigo when matched
    std::optional<qint64> aluguel, parcela; // the rent and instalment tied to it
    QString cliente;                        // the tenant's or buyer's name
    QString imovel;                         // the rent's property code
    // A slip tied to no row whose number only paid untied rows of its payer
    // hold: settling closes it and pays nothing (vinculo_boleto_regras.h).
    bool fecharSemVinculo = false;
    // A slip tied to no row, none of whose number's untied rows is its
    // payer's: settling it pays no rent or instalment; what the list says of
    // it (which rows of other people hold the number), after its payer.
    QString semRegistro;
    // Set by the settlement. The slip settled a rent or instalment that was
    // already paid (at the counter): the payer paid twice.
    struct PagoAntes {
        QString registro; // "a parcela 5/12", "o aluguel de Agosto/2025 do imóvel 71"
        QDate data;       // its payment date
        Currency valor;   // what was paid then (Pago)
    };
    std::optional<PagoAntes> pagoAntes;
    // The instalment was closed at an amount other than what it owes: why
    // (parcelamento::textoDiferenca and the amount closed at); empty otherwise.
    QString diferenca;
};

struct LeituraRetorno {
    bool valido = false;     // false: the file could not be read (erro says why)
    bool semTitulos = false; // read, but the bank reports no title
    QString erro;
    std::optional<ContaBoleto> conta;
    QList<TituloRetorno> titulos;
};

bool ehLiquidacao(TTipoOcorrencia t);

// Reads and matches `arquivo`. Writes nothing.
LeituraRetorno lerRetorno(db::Database& banco, const QString& arquivo);

struct ResultadoBaixa {
    bool ok = false;
    QString erro;
    int baixados = 0;
};

ResultadoBaixa baixarSemRecibos(TdmDados& dm, LeituraRetorno& leitura);

struct ContextoRecibos {
    // Shown before each rent is paid ("Boleto a ser tratado ..." text given).
    std::function<void(const QString& texto)> avisar;
    // Prints a rent receipt (the screen passes aberturas::imprimirRecibo).
    std::function<void(qint64 recibo, const QString& cheque)> imprimir;
};
ResultadoBaixa baixarComRecibos(TdmDados& dm, LeituraRetorno& leitura, const ContextoRecibos& contexto);

// The liquidations of the file left unsettled after a settlement (not found,
// rejected, duplicated, not paid); slips settled before count as settled.
int naoBaixados(const LeituraRetorno& leitura);
// The closing message: "Baixa realizada com sucesso" when no liquidation was
// left and nothing was paid twice or at another amount; otherwise how many
// were settled, how many were not, how many were paid twice (and how much
// came in twice) and how many instalments were closed at another amount.
QString mensagemBaixa(const LeituraRetorno& leitura);

// The result lines of the "Vínculo" list: for each title "Nosso Número:" + the
// number and its outcome, "Cliente:" + the name when known, an empty line. A
// slip of no row: "Cliente:" + its payer + " - " + that no rent or instalment
// was paid and which rows hold its number. The titles paid twice after them,
// apart, under "PAGOS DUAS VEZES".
QStringList linhasVinculo(const LeituraRetorno& leitura);
QString textoDesfecho(const TituloRetorno& t);

} // namespace boletos
