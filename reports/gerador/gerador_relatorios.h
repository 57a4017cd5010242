// The generator's listing: A4 portrait, "Courier New", the agency's header on
// the first page, one wrapping text per record (one column per line) and
// "Página n" at the foot. The rows stream from the open query: the listing
// never holds them all.
//
// The text of a record: for every column but one named ORDENAR,
// "<name>: " and the value by the column's kind — IN as is, ST cut at the
// column's declared size (memos and columns without a size whole), D2 and DT as
// the date dd/mm/yyyy, NU as "1.234,56" followed by a new line and one blank;
// an empty NU gives eleven blanks and one blank and the next column follows on
// the same line.
#pragma once

#include "reports/gerador/gerador_regras.h"
#include "platform/report/cabecalho_empresa.h"

#include <QtCore/QDateTime>
#include <memory>

namespace db {
class Query;
}
namespace relatorio {
class Relatorio;
}

namespace gerador {

// One record's listing text; `valores` in the order of the columns (as
// valorColuna() gives them).
QString textoRegistro(const QList<Coluna>& colunas, const QVariantList& valores);

// The listing over an open query (abrirConsulta), which it takes over.
std::unique_ptr<relatorio::Relatorio> relatorioListagem(std::unique_ptr<db::Query> consulta, const Consulta& c,
                                                        const relatorio::DadosEmpresa& empresa, const QDateTime& agora);

} // namespace gerador
