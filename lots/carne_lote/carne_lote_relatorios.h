// The lot payment booklet's print: A4 portrait, one band of 718 × 315 pixels
// per instalment with two equal stubs side by side (the payer's at the left,
// with the authentication box; the agency's at the right, 360 pixels further,
// with the key's bar code and the date and time of printing) and a cutting
// line under them. Captions Arial 8 px, values Arial bold 9 px.
#pragma once

#include <QtCore/QDateTime>
#include <memory>

namespace relatorio {
class Relatorio;
}

namespace carnelote {

struct CarneLote;

std::unique_ptr<relatorio::Relatorio> relatorioCarneLote(const CarneLote& carne, const QDateTime& agora);

} // namespace carnelote
