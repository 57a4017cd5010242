// The property prints, on the report engine, each headed by the agency's data:
// the sheet "Ficha Completa de Imóvel" (A4 landscape; one page per property,
// for the current property or for every found one), the sketch "Croqui" (A4
// portrait) and the list of the search result (A4 landscape).
//
// The sheets read the sheet query (imoveis_sql.h: abrirFichas), so a property
// lacking a broker, a condominium or another joined reference is not printed;
// another property's data is never printed in its place.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <memory>
#include <optional>

namespace db {
class Database;
class Query;
} // namespace db
namespace relatorio {
class LinhasDados;
class Relatorio;
} // namespace relatorio

namespace imoveis {

// The sheet rows of the codes given, in that order (codes not in the sheet
// query are left out). Throws db::Erro.
std::unique_ptr<relatorio::LinhasDados> linhasFichas(db::Database& banco, const QList<int>& codigos);

// Sheets of the codes given; `pessoas`: owner, client and guarantor names and
// the property's phones. Each sheet ends with the visitors of the property.
// With an exclusive broker's code, the people and phones print only on the
// sheets of his own properties (decided per printed property).
std::unique_ptr<relatorio::Relatorio> relatorioFichas(db::Database& banco, const QList<int>& codigos, bool pessoas,
                                                      const QDateTime& agora,
                                                      std::optional<int> corretorExclusivo = std::nullopt);
// The sketch of one property.
std::unique_ptr<relatorio::Relatorio> relatorioCroqui(db::Database& banco, int codigo, const QDateTime& agora);
// The list of an open search result (imoveis_sql.h: pesquisar), with the
// owner band and the measurements on request. With an exclusive broker's
// code, the owner band prints only under his own properties.
std::unique_ptr<relatorio::Relatorio> relatorioListagem(db::Database& banco, db::Query& resultado, bool proprietarios,
                                                        bool metragens, const QDateTime& agora,
                                                        std::optional<int> corretorExclusivo = std::nullopt);

} // namespace imoveis
