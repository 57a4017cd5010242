#include "rentals/caixa/caixa_gravacao.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/caixa_tela.h"

namespace caixa {

namespace {

namespace C = campos::Caixa;

const QString semTipo = QStringLiteral("Informe Entrada ou Saída no campo Tipo");

// The write failed: the clerk reads what failed (the database's message).
db::AcaoErro TblCaixaPostError(TdmDados&, db::Table&, const db::Erro& erro)
{
    dialogos().erro(QStringLiteral("Não foi possível gravar o lançamento no caixa.\n") + erro.mensagem());
    return db::AcaoErro::Silenciar;
}

void TblCaixaBeforePost(TdmDados& dm, db::Table& t)
{
    ICaixaTela* tela = telaDoCaixa(t);
    db::Field& data = t.campo(C::Data);
    db::Field& caixa = t.campo(C::Caixa);

    // 1. The date is the cash screen's. Without one the entry keeps its own
    //    date, today when it has none.
    if (tela)
        data.setAsDate(tela->data());
    else if (data.isNull())
        data.setAsDate(dm.agora().date());

    // 2. No box anywhere: the entry is dropped.
    const std::optional<int> daTela = tela ? tela->caixa() : std::nullopt;
    if (!daTela && caixa.isNull()) {
        dialogos().informacao(QStringLiteral("Informe o caixa a ser lançado"));
        t.cancel();
        db::abortar();
    }
    // 3. The combo's box, when it shows one; otherwise the entry's own.
    if (daTela) {
        try {
            caixa.setAsFloat(*daTela);
        } catch (const db::Erro& e) {
            // The screen carries on as it was; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
    }
    // 4.
    if (caixa.isNull()) {
        dialogos().informacao(QStringLiteral("Informe um caixa válido"));
        db::abortar();
    }
    if (tela)
        tela->carregaplano();
    // An entry is an inflow or an outflow: one that is neither is a failed post.
    if (t.campo(C::Entrada).isNull()) {
        dialogos().erro(semTipo);
        db::abortar();
    }
}

// Before the general rule commits and logs the entry.
void TblCaixaAfterPost(TdmDados&, db::Table& t)
{
    if (ICaixaTela* tela = telaDoCaixa(t)) {
        tela->desabilitarFornecedor();
        tela->recalcularSaldos();
    }
}

void TblCaixaAfterCancel(TdmDados&, db::Table& t)
{
    if (ICaixaTela* tela = telaDoCaixa(t))
        tela->recalcularSaldos();
}

} // namespace

void registrarRegras()
{
    using regras::Evento;
    // Table object, event, rule.
    static const regras::Linha linhas[] = {
        {"TblCaixa", Evento::BeforePost, TblCaixaBeforePost},   {"TblCaixa", Evento::AfterPost, TblCaixaAfterPost},
        {"TblCaixa", Evento::AfterCancel, TblCaixaAfterCancel}, {"TblCaixa", Evento::AfterDelete, TblCaixaAfterCancel},
        {"TblCaixa", Evento::PostError, TblCaixaPostError},
    };
    regras::registrar(QStringLiteral("caixa"), linhas);
}

} // namespace caixa
