// The tie between a rent (Alugueis) or a lot instalment (Parcelamento) and
// the slip (Boletos) that bills it: the row's Boleto column holds the slip's
// Codigo. NossoNumero keeps the slip's number as text for the screens and the
// prints, but numbers are counters of each bank account, repeat across
// accounts, stay behind on rows after their slip is deleted and can be typed
// into a ledger cell, so the number alone never says whose a payment is.
//
// Rows written before the tie existed hold only the number. The database
// updater (resolverVinculos) ties such a row to a slip only when the slip is
// provably its own, the number and the payer together telling it apart (two
// accounts number their slips from 1, so account 1's slip 5 may be a tenant's
// and account 2's slip 5 a buyer's):
//   - the slip is the only slip carrying the number whose payer (Sacado) is
//     the row's tenant (the property's Cliente) or buyer (the lot's Cliente),
//   - the row is the only untied row carrying the number (rents and
//     instalments together) whose tenant or buyer is that payer, and
//   - the slip bills no other row yet (one slip pays at most one row).
// Every other untied row holding a number stays untied and is listed with the
// reason (a number left behind by a deleted slip, a duplicated person record,
// a row without a tenant or buyer ...). Nothing at run time ties a row by its
// number: the settlement and "Boleto Pago" pay only the rows tied to the slip
// (cobranca/boletos/vinculo_boleto_regras.h).
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace db {
class Database;
}

namespace vinculoboletos {

// The key of a number written as text: its digits without leading zeros
// ("000123" -> "123"); a text that is not all digits, trimmed and upper-cased.
QString chaveNumero(const QString& texto);
// The key of a slip's stored number.
QString chaveNumero(double nossoNumero);

// An untied row holding a number, left untied.
struct SemVinculo {
    QString tabela; // "Alugueis" or "Parcelamento"
    qint64 codigo = 0;
    QString numero; // as the row holds it
    QString motivo;
};

struct Resolucao {
    int alugueis = 0; // rents tied now
    int parcelas = 0; // instalments tied now
    QList<SemVinculo> semVinculo;
};

// The open slip tied to an unpaid rent or instalment: what the counter names
// before it takes the payment (the buyer or tenant could pay it at the bank
// too).
struct BoletoEmAberto {
    qint64 codigo = 0;   // Boletos.Codigo
    QString nossoNumero; // as the slip holds it, without leading zeros
    Currency valor;
    QDate vencimento;
};
enum class Registro { Aluguel, Parcela };
// The slip tied to row `codigo` (its Boleto column) while that row has no
// payment date and the slip is not paid; nullopt otherwise. Throws db::Erro.
std::optional<BoletoEmAberto> boletoEmAberto(db::Database& banco, Registro registro, qint64 codigo);
// "o boleto de Nosso Número 4100 (R$ 500,00, vencimento 10/07/2025)".
QString textoBoleto(const BoletoEmAberto& b);
// The counter's one question before it takes rows with open slips: each
// row's warning on its own line, then "Registrar o pagamento no balcão mesmo
// assim?".
QString perguntaNoBalcao(const QStringList& avisos);

// Whether some untied row could be tied by the rule. Throws db::Erro.
bool haVinculosAResolver(db::Database& banco);
// Ties every untied row the rule proves, lists the others; in the caller's
// transaction (one statement per row tied). Throws db::Erro.
Resolucao resolverVinculos(db::Database& banco);

} // namespace vinculoboletos
