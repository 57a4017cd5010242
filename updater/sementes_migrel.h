// The rows the update adds, each only under its condition (and so only once):
// - the default collection letter, when the settings row has none (a missing
//   settings row is added as a new database has it, with the letter);
// - the level of the action-log viewer, `Nivel` ("Log", 1), when no row has
//   the module "Log" (exact spelling);
// - the five dot-matrix positions of the payer's address, when no row of
//   `Matricial` has a field beginning with "Endereço" (letter case ignored);
// - the IBGE municipality list, when `Municipios_ibge` is empty;
// - modality 1 "Aluguel" when `Modalidade` is empty: a list the agency filled
//   is left alone;
// - the status list of a new database when `Status` is empty; in a list the
//   agency filled, only status 4 (the lots "Gerar Lotes" makes) when that code
//   is missing: no code or name the agency gave is changed.
// Each runs in its own transaction after the tables are updated.
#pragma once

#include "updater/plano.h"

#include <QtCore/QString>
#include <functional>

namespace db {
class Database;
}

namespace migrel {

struct PlanoSementes {
    bool carta = false;
    bool nivelLog = false;
    bool matricial = false;
    bool municipiosIbge = false;
    bool modalidade = false;
    bool status = false;
    bool vazio() const { return !carta && !nivelLog && !matricial && !municipiosIbge && !modalidade && !status; }
};

// What is missing now. A table or column still missing counts as missing
// rows: the update makes them first. Throws db::Erro.
PlanoSementes planejarSementes(db::Database& banco, const Estrutura& atual);

// Adds what is still missing; one line per row set added. Throws db::Erro
// from the first step that fails, after the earlier ones are committed.
struct PassoSemente {
    QString nome;                                   // for messages
    std::function<QString(db::Database&)> executar; // the line told, empty when nothing was missing
};
QList<PassoSemente> passosSementes(const PlanoSementes& plano);

} // namespace migrel
