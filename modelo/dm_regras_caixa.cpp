// Rules of the cash book (Caixa), the bills (Contas), the promissory notes
// (Promissoria) and the protected first records of Caixas and Condominios.
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/telas.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"

#include <stdexcept>
#include <utility>

// ---- Cash book ---------------------------------------------------------------

void RegrasGravacao::TblCaixaBeforePost(db::Table& t)
{
    ICaixaTela* tela = telas::atual<ICaixaTela>();
    db::Field& data = t.campo(QStringLiteral("Data"));
    db::Field& caixa = t.campo(QStringLiteral("Caixa"));

    // 1. The date is the cash screen's. Without one the entry keeps its own
    //    date, today when it has none.
    if (tela)
        data.setAsDate(tela->data());
    else if (data.isNull())
        data.setAsDate(m_dm.agora().date());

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
        } catch (const db::Erro&) {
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
    if (t.campo(QStringLiteral("Entrada")).isNull()) {
        TblCaixaPostError(t, db::Erro(db::TipoErro::ValorInvalido, QStringLiteral("Entrada ou Saída não informada")));
        db::abortar();
    }
}

void RegrasGravacao::TblCaixaAfterPost(db::Table& t)
{
    if (ICaixaTela* tela = telas::atual<ICaixaTela>()) {
        tela->desabilitarFornecedor();
        tela->recalcularSaldos();
    }
    depoisDeGravar(t);
}

void RegrasGravacao::TblCaixaAfterCancel(db::Table&)
{
    if (ICaixaTela* tela = telas::atual<ICaixaTela>())
        tela->recalcularSaldos();
}

db::AcaoErro RegrasGravacao::TblCaixaPostError(db::Table&, const db::Erro&)
{
    dialogos().erro(QStringLiteral("Informe Entrada ou Saída no campo Tipo"));
    return db::AcaoErro::Silenciar;
}

// ---- Bills -------------------------------------------------------------------

void RegrasGravacao::TblContasBeforePost(db::Table& t)
{
    if (IContasTela* tela = telas::atual<IContasTela>()) {
        const QString descricao = tela->descricao();
        if (!descricao.isEmpty()) {
            try {
                t.campo(QStringLiteral("Descricao")).setAsString(descricao);
            } catch (const db::Erro&) {
            }
        }
    }
    if (t.campo(QStringLiteral("Pago")).asBoolean() && !m_pagandoConta) {
        dialogos().informacao(QStringLiteral("Esta conta já foi paga. Não são permitidas alterações"));
        t.cancel();
        db::abortar();
    }
    // The payment's one post is this one.
    m_pagandoConta = false;
}

// ---- Promissory notes ----------------------------------------------------------

void RegrasGravacao::TblPromissoriaBeforePost(db::Table& t)
{
    // Only the post that makes the note paid offers the cash entry: saving a
    // paid note again must not post its income twice.
    const db::Field& pago = t.campo(QStringLiteral("Pago"));
    const bool eraPaga = t.state() == db::Estado::Edicao && pago.oldValue().toBool();
    m_promissoriaFicaPaga = pago.asBoolean() && !eraPaga;
}

void RegrasGravacao::TblPromissoriaAfterPost(db::Table& t)
{
    // The entry is written once the note is saved as paid (never for a note
    // whose save failed), and with the note's code, which a new note only has
    // now.
    if (std::exchange(m_promissoriaFicaPaga, false) &&
        dialogos().simNao(QStringLiteral("Deseja realizar este lançamento no caixa?")))
        lancarPromissoriaNoCaixa(t);
    depoisDeGravar(t);
}

void RegrasGravacao::lancarPromissoriaNoCaixa(db::Table& nota)
{
    db::Table& caixa = *m_dm.TblCaixa;
    try {
        const std::optional<int> escolhido = m_dm.SelecionaNovoCaixa();
        // The cash screen of this entry, dated today, without a box of its own.
        CaixaDePostagem tela(m_dm.agora().date());
        if (!caixa.append())
            throw std::runtime_error("lançamento recusado");
        if (escolhido)
            caixa.campo(QStringLiteral("Caixa")).setAsFloat(*escolhido);
        caixa.campo(QStringLiteral("Descricao"))
            .setAsString(QStringLiteral("Recebimento de promissória - cód. interno ") +
                             nota.campo(QStringLiteral("Codigo")).asString(),
                         db::Excesso::Cortar);
        caixa.campo(QStringLiteral("Valor")).setAsCurrency(nota.campo(QStringLiteral("Valor")).asCurrency());
        caixa.campo(QStringLiteral("Entrada")).setAsBoolean(true);
        caixa.campo(QStringLiteral("Conta")).setAsString(QStringLiteral("Recebimento de promissória"));
        if (!caixa.post())
            throw std::runtime_error("lançamento recusado");
    } catch (const std::exception&) {
        try {
            if (caixa.state() == db::Estado::Insercao)
                caixa.cancel();
        } catch (const std::exception&) {
        }
        dialogos().erro(QStringLiteral("Erro ao lançar no caixa"));
    }
}

// ---- Protected records --------------------------------------------------------

void RegrasGravacao::registroProtegido(db::Table& t)
{
    if (t.campo(QStringLiteral("Codigo")).asInteger() != 1)
        return;
    dialogos().informacao(
        QStringLiteral("Não é permitido excluir esse registro.  Caso prefira, altere a descrição/nome dele"));
    db::abortar();
}
