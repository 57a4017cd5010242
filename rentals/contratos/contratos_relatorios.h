// The three contract prints (rental, property sale, lot sale) on one frame:
// the agency's heading on every page, the parties in framed sections, the
// object, the terms, the clauses as paginated rich text (justified when the
// contract says so), the optional signatures and the page number.
#pragma once

#include "platform/report/cabecalho_empresa.h"

#include <QtCore/QDateTime>
#include <QtCore/QMarginsF>
#include <memory>
#include <optional>

namespace relatorio {
class Relatorio;
}

namespace contratos {

struct Impressao;

struct OpcoesContrato {
    bool assinaturas = true;          // "Imprimir as assinaturas?"
    std::optional<QMarginsF> margens; // millimetres: left, top, right, bottom
};

std::unique_ptr<relatorio::Relatorio> relatorioContrato(const Impressao& im, const relatorio::DadosEmpresa& empresa,
                                                        const OpcoesContrato& opcoes, const QDateTime& agora);

} // namespace contratos
