// Slips issued from the ledgers: the rent ledger's "Gerar Boleto" (its
// current rent) and "Gerar Boletos" (the rents selected), the instalment
// ledger's "Gerar Boleto" (the instalments selected). For each row, in the
// order given, the late charges are asked (encargos_boleto_regras.h); once
// every question is answered the slips are written on the account given
// (emissao_regras.h: numbers from the account's counters, the row tied to
// its slip, rows already paid or holding an open slip skipped, failures
// reported by name). A cancelled or invalid answer writes nothing.
#pragma once

#include "cobranca/boletos/emissao_regras.h"

#include <QtCore/QList>
#include <optional>

class TdmDados;

namespace boletos {

// nullopt: the clerk stopped at a question (nothing written).
std::optional<ResultadoEmissao> emitirDoLivroAlugueis(TdmDados& dm, int conta, const QList<qint64>& alugueis);
std::optional<ResultadoEmissao> emitirDoLivroParcelas(TdmDados& dm, int conta, const QList<qint64>& parcelas);

} // namespace boletos
