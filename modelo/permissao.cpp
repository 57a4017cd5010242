#include "modelo/permissao.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace permissao {

bool permitido(db::Database& banco, const QString& modulo, int nivelUsuario)
{
    try {
        db::Query q(banco);
        q.setSql(QStringLiteral("SELECT nivel, modulo FROM nivel"));
        q.open();
        // Few rows; compared here so the letter case is ignored the same way on
        // every backend, accents included.
        while (!q.eof()) {
            if (q.campo(campos::Nivel::Modulo).asString().compare(modulo, Qt::CaseInsensitive) == 0)
                return !q.campo(campos::Nivel::Nivel).isNull() &&
                       q.campo(campos::Nivel::Nivel).asFloat() <= nivelUsuario;
            q.next();
        }
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Permissão: ler os níveis"), e);
    }
    return false;
}

} // namespace permissao

bool Permissao(const QString& modulo)
{
    if (!dmDados)
        return false;
    return permissao::permitido(dmDados->banco(), modulo, NivelUsuario);
}
