// The update's step that takes out of the rents not paid the texts that older
// versions' reversals left in their description. An older version's payment
// appended its pieces (" / Multa: R$ 20,00", " / Condomínio: R$ 250,00",
// " / Outros Créditos: R$ 50,00" ...) to the rent's description and its
// reversal left them there, so a rent paid again read as having taken what the
// reversed payment took. A rent without a payment date holds no payment of
// its own (this version's reversal puts the description back as it was before
// the payment): every such piece on it is a reversed payment's, and is
// removed (modelo/textos_pagamento.h); the rest of the description (the clerk's own text) stays. Planned
// while some unpaid rent holds such a piece, so a second run has nothing to do.
#pragma once

#include "updater/plano.h"
#include "updater/sementes_migrel.h"

#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
}

namespace migrel {

// The step, when some rent without a payment date holds a payment's piece.
// Throws db::Erro.
std::optional<PassoSemente> passoTextosDeEstornos(db::Database& banco, const Estrutura& atual);

} // namespace migrel
