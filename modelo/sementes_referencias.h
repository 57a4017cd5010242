// Reference data every database holds besides its seed rows: the IBGE's list
// of municipalities with their seven-digit codes (`Municipios_ibge`, read by
// the SPED export), shipped with the program (sementes_municipios_ibge.cpp,
// built from the published list by sementes_municipios_ibge.py).
//
// The DIMOB's list (`municipios`, the tax authority's four-digit codes) is
// not shipped: no copy of it can be obtained here. An administrator imports
// the official file from the DIMOB screen.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace db {
class Database;
}

namespace esquema {

struct MunicipioReferencia {
    QString municipio; // as the IBGE writes it ("São Paulo", "Santa Bárbara d'Oeste")
    QString codigo;    // seven digits, the first two the state's
};

// The shipped IBGE list, by code.
QList<MunicipioReferencia> municipiosIbge();

// Fills `Municipios_ibge` with the shipped list when the table is empty, in
// one transaction; a table that already has rows (an administrator's newer
// list) is left alone. Returns the rows inserted. Throws db::Erro.
int instalarReferencias(db::Database& banco);

namespace detalhe {
struct MunicipioIbge {
    int codigo;
    const char8_t* nome;
};
extern const MunicipioIbge municipiosIbge[];
extern const int totalMunicipiosIbge;
} // namespace detalhe

} // namespace esquema
