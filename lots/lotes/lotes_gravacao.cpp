#include "lots/lotes/lotes_gravacao.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace lotes {

namespace {

void TblMedidasLotesBeforePost(TdmDados& dm, db::Table& t)
{
    try {
        const db::Field& lote = dm.TblLotes->campo(campos::Lotes_::Codigo);
        if (!lote.isNull())
            t.campo(campos::medidas_lotes::Lote).setAsInteger(lote.asInteger());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

} // namespace

void registrarRegras()
{
    using regras::Evento;
    // Table object, event, rule.
    static const regras::Linha linhas[] = {
        {"TblMedidasLotes", Evento::BeforePost, TblMedidasLotesBeforePost},
    };
    regras::registrar(QStringLiteral("lotes"), linhas);
}

} // namespace lotes
