// Issuing slips (Boletos) from rents and lot instalments, without a window.
//
// A slip is written through a table object of its own carrying the rules of
// TblBoletos, so the account's counters give its "nosso número" and document
// number (boletos_gravacao.h) exactly as for a slip typed on the billing
// form; the rent or instalment is then tied to it (its Boleto := the slip's
// Codigo, its NossoNumero := the number as text). Slip and tie stand or fall
// together.
//
// Issuing skips a rent or instalment that is already paid (it has a payment
// date) or whose tied slip is still open (modelo/vinculo_boletos.h for rows
// of an older database holding only a number); a row holding, without a tie,
// the number of an open slip tied to no row is not billed either, whoever
// that slip's payer, and is listed with the slip, its payer and how to go on
// (an open slip of the number tied to another row does not stop it); it lists
// by name
// the ones it could not bill (no tenant or buyer, property or lot missing, a
// write that failed); the others are written all the same. Slips are
// committed in small groups, each slip with its tie as a unit of its group.
// The tie is written only if the row is still unpaid and tied as it was read,
// so two stations issuing the same month never give a row two open slips: the
// second finds the row changed, drops its slip and counts it (outraEstacao).
//
// Amounts and instructions:
// - the monthly issuing of rents: Pagar − Credito + Debito + Agua + Iptu +
//   Cond + Seguro + Luz (the garbage tax is left out), instructions = the
//   account's own, then "Aluguel: " + Pagar and, for each amount above zero,
//   "Crédito: ", "Débito: ", "Água: ", "IPTU: ", "Condomínio: ", "Seguro: ",
//   "Energia Elétrica / Luz: ", and "Conceder desconto de … se pago até o
//   vencimento" for a property with a discount; amounts as "R$ 1.234,56";
// - the rent ledger's slips: the same, on a base that may carry late charges,
//   and with the garbage tax counted in the amount (no line of its own);
// - instalments: their Pagar (or the base given), the account's instructions.
#pragma once

#include "platform/text/currency.h"
#include "rentals/alugueis/movimentos_regras.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class TdmDados;

namespace boletos {

struct ValoresAluguel {
    Currency pagar, credito, debito, agua, iptu, taxaLixo, cond, seguro, luz;
};

// The monthly issuing's amount (no garbage tax), in whole cents.
Currency valorBoletoMensal(const ValoresAluguel& v);
// The rent ledger's slip: base (Pagar plus any late charges) − Credito +
// Debito + Agua + Iptu + TaxaLixo + Cond + Seguro + Luz, in whole cents.
Currency valorBoletoAluguel(const ValoresAluguel& v, Currency base);
// What a rent's slip carries, stored on the slip when issued (its parts add
// up to the slip's Valor, in whole cents): the monthly issuing's (no `base`:
// no garbage tax) or the ledger's (late charges in `base` beyond Pagar are
// its fine and interest). The settlement records these parts as what the
// payment took (alugueis::composicaoDoRecebido).
alugueis::Composicao composicaoBoletoAluguel(const ValoresAluguel& v, std::optional<Currency> base);
// The account's instructions followed by the rent's lines (see above).
QString instrucoesAluguel(const QString& daConta, const ValoresAluguel& v, Currency desconto);

// One rent or instalment to bill; base replaces its Pagar when given (late
// charges asked on the ledger).
struct ItemEmissao {
    qint64 codigo = 0;
    std::optional<Currency> base;
};

enum class Origem { Mensal, Livro };

struct ResultadoEmissao {
    QList<qint64> boletos;   // Codigo of the slips written, in order
    int jaPagos = 0;         // skipped: already paid
    int jaEmitidos = 0;      // skipped: already holding an open slip
    int outraEstacao = 0;    // skipped: billed or paid by another station while this run wrote
    QStringList naoEmitidos; // "who: why", one per row that could not be billed
    QString erro;            // the run stopped; the slips in `boletos` were written before
    bool ok() const { return erro.isEmpty(); }
};

// Every rent due between de and ate (both included), on account conta.
ResultadoEmissao emitirBoletosAlugueis(TdmDados& dm, int conta, const QDate& de, const QDate& ate);
// Every lot instalment due between de and ate, on account conta.
ResultadoEmissao emitirBoletosParcelas(TdmDados& dm, int conta, const QDate& de, const QDate& ate);
// The rents given (the rent ledger's "Gerar Boleto"/"Gerar Boletos"), in order.
ResultadoEmissao emitirBoletosDeAlugueis(TdmDados& dm, int conta, const QList<ItemEmissao>& itens);
// The instalments given (the instalment ledger's "Gerar Boleto"), in order.
ResultadoEmissao emitirBoletosDeParcelas(TdmDados& dm, int conta, const QList<ItemEmissao>& itens);

// The closing message of a run: how many were issued, skipped, and the rows
// that could not be billed, one per line.
QString resumoEmissao(const ResultadoEmissao& r);

} // namespace boletos
