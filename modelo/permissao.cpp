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
    bool r = false;
    try {
        // Asked from inside other operations too: a failed read refuses the
        // module and leaves the caller's transaction usable.
        banco.tentar([&] {
            db::Query q(banco);
            q.setSql(QStringLiteral("SELECT nivel, modulo FROM nivel"));
            q.open();
            // Few rows; compared here so the letter case is ignored the same way
            // on every backend, accents included.
            while (!q.eof()) {
                if (q.campo(campos::Nivel::Modulo).asString().compare(modulo, Qt::CaseInsensitive) == 0) {
                    r = !q.campo(campos::Nivel::Nivel).isNull() &&
                        q.campo(campos::Nivel::Nivel).asFloat() <= nivelUsuario;
                    return;
                }
                q.next();
            }
        });
    } catch (const db::Erro& e) {
        // Without the levels table nobody is allowed in: the answer is "no".
        logerros::registrarIgnorado(QStringLiteral("Permissão: ler os níveis"), e);
        r = false;
    }
    return r;
}

} // namespace permissao

bool Permissao(const QString& modulo)
{
    if (!dmDados)
        return false;
    return permissao::permitido(dmDados->banco(), modulo, NivelUsuario);
}
