// The pieces a counter payment appends to a rent's description (" / Multa:
// R$ 20,00", " / Condomínio: R$ 250,00", " / Outros Créditos: R$ 50,00" ...,
// older versions writing the currency symbol twice), and the description
// without them. A rent's own text typed by the clerk is kept.
//
// Nothing reads which charges a payment took from these texts (the payment's
// record says it); they are taken out where a reversal left them behind: by
// the updater on rents not paid (older versions' reversals left them), and by
// the reversal of a payment made before payments kept their record.
#pragma once

#include <QtCore/QString>

namespace textospagamento {

QString semTextosDePagamento(const QString& descricao);

} // namespace textospagamento
