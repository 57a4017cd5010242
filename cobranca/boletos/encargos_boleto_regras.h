// Late charges asked when a slip is issued from a ledger, through Dialogs,
// on the shared charge rules (rentals/encargos.h).
//
// A rent slip (the rent ledger's "Gerar Boleto"/"Gerar Boletos"), only for a
// rent without payment date that is late (today after Vencimento + the grace
// days):
//   only when its Pago is zero (not transferred in advance):
//   "Aluguel em atraso." / "Deseja aplicar a multa moratória ao valor do
//   boleto?" — Yes: "Multa" / "% de multa" (the setting Multa offered),
//   F := Pagar × rate / 100;
//   then, whatever its Pago:
//   "Deseja gerar o boleto com juros mensais?" — Yes: "Juros" / "% de juros"
//   (Juros offered), monthly interest; No: "Deseja gerar o boleto com juros
//   diários" — Yes: "Juros" / "% de juros diários" (Multa_diaria offered),
//   daily interest up to Diaria_maximo days.
// An instalment slip (the instalment ledger's "Gerar Boleto"), same lateness
// and a zero Pago:
//   "Pagamento atrasado.  Gerar boleto com multa?" (the setting Multa),
//   "Deseja gerar o boleto com juros mensais" (Juros), otherwise "Deseja
//   gerar o boleto com juros diários" (Multa_diaria, Diaria_maximo).
// The base is Pagar + F + J; a rent or instalment that is not late keeps
// Pagar. A rate that is not a number ends the operation (nullopt), as does a
// cancelled input box.
#pragma once

#include "platform/text/currency.h"
#include "rentals/encargos.h"

#include <QtCore/QDate>
#include <optional>

namespace boletos {

enum class Cobrado { Aluguel, Parcela };

struct Devido {
    Currency pagar;
    std::optional<Currency> pago; // Pago (null when blank)
    QDate vencimento;
    QDate dataPagamento;
};

std::optional<Currency> baseComEncargos(Cobrado tipo, const Devido& d, const encargos::Regras& regras,
                                        const QDate& hoje);

// A rate typed in an input box ("2", "2,5", "0.5"); nullopt when not a number.
std::optional<double> lerTaxa(const QString& texto);

} // namespace boletos
