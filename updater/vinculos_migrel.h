// The update's step that ties the rents and instalments of an older database
// to their slips (modelo/vinculo_boletos.h): a row holding only a nosso
// número gets the slip's Codigo when the slip is provably its own; every other
// row holding a number is left untied and listed (table, code, number, why)
// after a line saying how many, and written to the text file
// "BoletosSemVinculo.txt" in the data folder (the window names it, and stays
// open while it shows the list). Planned while the tie column is missing or
// some row can still be tied, so a second run has nothing to do.
#pragma once

#include "updater/plano.h"
#include "updater/sementes_migrel.h"

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace db {
class Database;
}

namespace migrel {

inline const QString ArquivoSemVinculo = QStringLiteral("BoletosSemVinculo.txt");

struct ListaSemVinculo {
    QString pasta; // the data folder, where the list's file goes
    // Told when the step lists rows left untied (the file's path given).
    std::function<void(const QString& arquivo)> mostrada;
};

// The step, when there is something to tie (or the tie column is still
// missing: the table update adds it first). Throws db::Erro.
std::optional<PassoSemente> passoVinculosBoletos(db::Database& banco, const Estrutura& atual,
                                                 const ListaSemVinculo& lista = {});

} // namespace migrel
