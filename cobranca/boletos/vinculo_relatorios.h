// Prints made of plain text lines: the "Vínculo" list of a return settlement
// (its lines, then the clerk's free notes in the summary) and the report of a
// remittance file. One detail band per line, in a fixed-pitch font so that the
// columns of the remittance report stay aligned.
#pragma once

#include "platform/report/relatorio.h"

#include <QtCore/QStringList>
#include <memory>

namespace boletos {

std::unique_ptr<relatorio::Relatorio> relatorioDeLinhas(const QString& titulo, const QStringList& linhas,
                                                        const QStringList& resumo = {});

} // namespace boletos
