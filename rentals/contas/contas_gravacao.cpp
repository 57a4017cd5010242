#include "rentals/contas/contas_gravacao.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/telas.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "rentals/contas/contas_tela.h"

namespace contas {

namespace {

namespace C = campos::Contas;

struct Estado {
    bool pagandoConta = false;
};

Estado& estado(TdmDados& dm)
{
    return dm.regras().estado<Estado>();
}

void TblContasBeforePost(TdmDados& dm, db::Table& t)
{
    if (IContasTela* tela = telas::atual<IContasTela>()) {
        const QString descricao = tela->descricao();
        if (!descricao.isEmpty()) {
            try {
                t.campo(C::Descricao).setAsString(descricao);
            } catch (const db::Erro& e) {
                // The screen carries on as it was; the failure goes to the error log.
                logerros::registrarErro(e.textoCompleto());
            }
        }
    }
    Estado& e = estado(dm);
    if (t.campo(C::Pago).asBoolean() && !e.pagandoConta) {
        dialogos().informacao(QStringLiteral("Esta conta já foi paga. Não são permitidas alterações"));
        t.cancel();
        db::abortar();
    }
    // The payment's one post is this one.
    e.pagandoConta = false;
}

} // namespace

void registrarRegras()
{
    using regras::Evento;
    // Table object, event, rule.
    static const regras::Linha linhas[] = {
        {"TblContas", Evento::BeforePost, TblContasBeforePost},
    };
    regras::registrar(QStringLiteral("contas"), linhas);
}

} // namespace contas

PagandoConta::PagandoConta(TdmDados& dm) : m_dm(dm)
{
    contas::estado(m_dm).pagandoConta = true;
}

PagandoConta::~PagandoConta()
{
    contas::estado(m_dm).pagandoConta = false;
}
