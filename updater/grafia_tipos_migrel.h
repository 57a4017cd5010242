// The update's step that rewrites the document kinds of the boleto accounts
// (`Cfgboleto.Especie`) saved with the list's older spelling, "Divida Ativa
// Estado" or "Duplicata Servico", as the list now spells them ("Dívida Ativa
// Estado", "Duplicata Serviço"). The slips read both spellings; the settings
// list shows and saves the new one. Planned only while an older spelling is
// stored, so a second run has nothing to do.
#pragma once

#include "updater/plano.h"
#include "updater/sementes_migrel.h"

#include <optional>

namespace db {
class Database;
}

namespace migrel {

// The older spellings and the spelling each becomes.
struct GrafiaEspecie {
    QString antiga;
    QString nova;
};
const QList<GrafiaEspecie>& grafiasEspecies();

// The step, when some account holds an older spelling. Throws db::Erro.
std::optional<PassoSemente> passoGrafiaEspecies(db::Database& banco, const Estrutura& atual);

} // namespace migrel
