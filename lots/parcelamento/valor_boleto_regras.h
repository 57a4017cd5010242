// What a slip of an instalment may ask, and the check a settlement makes
// before it closes the instalment at the slip's amount ("Boleto Pago", the
// bank return).
//
// A slip asks the instalment's Pagar. A slip issued while the instalment was
// late (its issue date, Boletos.Data, after Vencimento + the grace days, the
// instalment without Pago) may also carry the late charges the issuing
// offered on that date: the fine, and the monthly or the daily interest
// (cobranca's baseComEncargos), each by the settings. Any other amount means
// the slip asks what the instalment does not owe: its amount was changed after
// the slip was issued (a renegotiation made by an older version, an amount
// typed in the ledger's grid). The settlement then says so: the difference and
// the amount the instalment is closed at.
#pragma once

#include "rentals/encargos.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

class TdmDados;

namespace parcelamento {

// The amounts a slip issued on `emissao` may ask for an instalment of `pagar`
// due on `vencimento` whose Pago is `pago`: Pagar first.
QList<Currency> valoresDoBoleto(Currency pagar, const QDate& vencimento, Currency pago, const QDate& emissao,
                                const encargos::Regras& regras);

struct DiferencaBoleto {
    QString parcela; // "5/12"
    QDate vencimento;
    Currency deve;    // the instalment's Pagar
    Currency cobrado; // the slip's amount
    bool operator==(const DiferencaBoleto&) const = default;
};

// Instalment `parcela` as it stands against slip `boleto` (its Valor and
// Data); nullopt when the slip asks one of the amounts above, or the
// instalment or the slip is gone. Throws db::Erro.
std::optional<DiferencaBoleto> diferencaDoBoleto(TdmDados& dm, qint64 parcela, qint64 boleto);

// "a parcela 5/12 (vencimento 10/11/2025) deve R$ 106,67 e o boleto cobra
// R$ 100,00 (R$ 6,67 a menos)".
QString textoDiferenca(const DiferencaBoleto& d);

} // namespace parcelamento
