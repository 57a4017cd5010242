// The booklets' print: one slip per coupon, four to an A4 page, each with the
// payer's stub at the left and the agency's stub at the right. The tenant's
// agency stub carries the rent's key as a Code 128 bar code (the key the rent
// ledger's bar-code payment reads); the landlord's carries the date and time.
#pragma once

#include <QtCore/QDateTime>
#include <memory>

namespace relatorio {
class Relatorio;
}

namespace carnes {

struct Carne;

std::unique_ptr<relatorio::Relatorio> relatorioCarne(const Carne& carne, const QDateTime& agora);

} // namespace carnes
