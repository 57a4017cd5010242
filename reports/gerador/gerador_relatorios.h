// The generator's listing: A4 portrait, "Courier New", the agency's header on
// the first page, one wrapping text per record (one column per line) and
// "Página n" at the foot. The rows stream from the open query: the listing
// never holds them all, and prints at most LimiteLinhas of them.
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
#include <functional>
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

// The most records a listing prints.
inline constexpr qint64 LimiteLinhas = 100000;

// The listing over an open query (abrirConsulta), which it takes over. After
// `limite` records it stops; the records left are counted (up to a million)
// and its last line says "Listagem limitada aos primeiros 100.000 registros:
// 2.345 registros não foram listados." (textoCorte). `acompanhar` runs every
// few hundred rows while the pages are laid out; it may throw to stop the
// layout (the form's "Cancelar").
std::unique_ptr<relatorio::Relatorio> relatorioListagem(std::unique_ptr<db::Query> consulta, const Consulta& c,
                                                        const relatorio::DadosEmpresa& empresa, const QDateTime& agora,
                                                        std::function<void()> acompanhar = {},
                                                        qint64 limite = LimiteLinhas);
// The closing line of a cut listing; empty when nothing was left out.
QString textoCorte(qint64 limite, qint64 deixadas, bool maisQue);

} // namespace gerador
