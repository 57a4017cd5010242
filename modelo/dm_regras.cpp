// The save rules: which rule hangs on which event of which table object, the
// general rules (commit, action log, failed write), and the flags.
#include "modelo/dm_regras.h"

#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"

#include <stdexcept>

namespace {

using Evento = db::Eventos::Evento;

// Two handlers on one event, in order.
Evento emSeguida(Evento primeiro, Evento depois)
{
    if (!primeiro)
        return depois;
    if (!depois)
        return primeiro;
    return [primeiro = std::move(primeiro), depois = std::move(depois)](db::Table& t) {
        primeiro(t);
        depois(t);
    };
}

bool editando(const db::Table& t)
{
    return t.state() == db::Estado::Edicao || t.state() == db::Estado::Insercao;
}

} // namespace

RegrasGravacao::RegrasGravacao(TdmDados& dm) : m_dm(dm) {}

RegrasGravacao::~RegrasGravacao() = default;

void RegrasGravacao::instalar()
{
    auto ev = [this](void (RegrasGravacao::*regra)(db::Table&)) -> Evento {
        return [this, regra](db::Table& t) { (this->*regra)(t); };
    };
    auto erro = [this](db::AcaoErro (RegrasGravacao::*regra)(db::Table&, const db::Erro&)) {
        return [this, regra](db::Table& t, const db::Erro& e) { return (this->*regra)(t, e); };
    };

    // The general rules on every table of the data model.
    for (const db::DefTabela& def : esquema::tabelas()) {
        db::Table* t = m_dm.tabela(def.objeto);
        if (!t || def.objeto == QLatin1String("TblMunicipios") || def.objeto == QLatin1String("TblRelatorios"))
            continue;
        db::Eventos& e = t->eventos();
        e.onPostError = erro(&RegrasGravacao::erroAoGravar);
        if (def.objeto == QLatin1String("TblLog")) {
            e.afterPost = ev(&RegrasGravacao::gravarSemLog);
            continue;
        }
        e.afterPost = ev(&RegrasGravacao::depoisDeGravar);
        e.beforeDelete = ev(&RegrasGravacao::antesDeExcluir);
    }

    // People and properties.
    {
        db::Eventos& e = m_dm.TblCliente->eventos();
        e.afterEdit = ev(&RegrasGravacao::TblClienteAfterEdit);
        e.beforePost = ev(&RegrasGravacao::TblClienteBeforePost);
        e.beforeDelete = ev(&RegrasGravacao::TblClienteBeforeDelete);
    }
    {
        db::Eventos& e = m_dm.TblImoveis->eventos();
        e.beforePost = ev(&RegrasGravacao::TblImoveisBeforePost);
        e.beforeDelete = ev(&RegrasGravacao::TblImoveisBeforeDelete);
        // Filled as the program's value, not as the clerk's change: leaving an
        // untouched new property drops it instead of saving an empty one.
        e.onNewRecord = ev(&RegrasGravacao::TblImoveisAfterInsert);
        e.afterScroll = ev(&RegrasGravacao::TblImoveisAfterScroll);
    }

    // Cash book, bills, notes, protected records.
    {
        db::Eventos& e = m_dm.TblCaixa->eventos();
        e.beforePost = ev(&RegrasGravacao::TblCaixaBeforePost);
        e.afterPost = ev(&RegrasGravacao::TblCaixaAfterPost);
        e.afterCancel = ev(&RegrasGravacao::TblCaixaAfterCancel);
        e.afterDelete = ev(&RegrasGravacao::TblCaixaAfterCancel);
        e.onPostError = erro(&RegrasGravacao::TblCaixaPostError);
    }
    m_dm.TblContas->eventos().beforePost = ev(&RegrasGravacao::TblContasBeforePost);
    m_dm.TblPromissoria->eventos().beforePost = ev(&RegrasGravacao::TblPromissoriaBeforePost);
    m_dm.TblPromissoria->eventos().afterPost = ev(&RegrasGravacao::TblPromissoriaAfterPost);
    for (db::Table* t : {m_dm.TblCaixas, m_dm.TblCondominios})
        t->eventos().beforeDelete =
            emSeguida(ev(&RegrasGravacao::registroProtegido), ev(&RegrasGravacao::antesDeExcluir));

    // Rents: a rent row is logged on delete only, and a failed write is the
    // layer's own error (there is no commit rule to report it).
    {
        db::Eventos& e = m_dm.TblAlugueis->eventos();
        e.beforeInsert = ev(&RegrasGravacao::cancelouAluguel);
        e.beforePost = ev(&RegrasGravacao::TblAlugueisBeforePost);
        e.afterPost = ev(&RegrasGravacao::TblAlugueisAfterPost);
        e.afterCancel = ev(&RegrasGravacao::cancelouAluguel);
        e.onPostError = nullptr;
    }
    {
        db::Eventos& e = m_dm.TblC_Debitos->eventos();
        e.beforeInsert = ev(&RegrasGravacao::cancelouAluguel);
        e.beforePost = ev(&RegrasGravacao::TblC_DebitosBeforePost);
        e.afterCancel = ev(&RegrasGravacao::cancelouAluguel);
    }

    // Lots and slips.
    {
        db::Eventos& e = m_dm.TblParcelamento->eventos();
        auto fimDaMarca = [this](db::Table& t) {
            if (m_parcelaDaTela == &t)
                m_parcelaDaTela = nullptr;
        };
        e.beforeInsert = fimDaMarca;
        e.beforeEdit = fimDaMarca;
        e.afterCancel = fimDaMarca;
        e.beforePost = ev(&RegrasGravacao::TblParcelamentoBeforePost);
        e.afterPost = emSeguida(fimDaMarca, e.afterPost);
    }
    m_dm.TblMedidasLotes->eventos().beforePost = ev(&RegrasGravacao::TblMedidasLotesBeforePost);
    m_dm.TblBoletos->eventos().beforePost = ev(&RegrasGravacao::TblBoletosBeforePost);
}

// ---- General rules -----------------------------------------------------------

void RegrasGravacao::commitSilencioso(db::Table& t)
{
    // The record is on disk already: a re-read that fails changes nothing of it.
    try {
        m_dm.Commit(t);
    } catch (const db::Erro&) {
    }
}

void RegrasGravacao::depoisDeGravar(db::Table& t)
{
    commitSilencioso(t);
    // A table without a code gets no log row.
    if (db::Field* codigo = t.findField(QStringLiteral("Codigo")))
        m_dm.Log(t, QStringLiteral("Salvar"), codigo->asString());
}

void RegrasGravacao::gravarSemLog(db::Table& t)
{
    commitSilencioso(t);
}

void RegrasGravacao::antesDeExcluir(db::Table& t)
{
    if (db::Field* codigo = t.findField(QStringLiteral("Codigo")))
        m_dm.Log(t, QStringLiteral("Exclusão"), codigo->asString());
}

db::AcaoErro RegrasGravacao::erroAoGravar(db::Table&, const db::Erro&)
{
    // The write did not happen: the post fails and the record keeps the
    // clerk's changes, with this one message.
    dialogos().erro(QStringLiteral("Erro ao gravar"));
    return db::AcaoErro::Silenciar;
}

// ---- Flags -------------------------------------------------------------------

void RegrasGravacao::marcarInsercaoManualAluguel(db::Table& tabela)
{
    if (&tabela != m_dm.TblAlugueis && &tabela != m_dm.TblC_Debitos)
        throw std::logic_error("InsercaoManualAluguel: só TblAlugueis ou TblC_Debitos");
    if (tabela.state() != db::Estado::Insercao)
        throw std::logic_error("InsercaoManualAluguel: a tabela não está inserindo");
    m_insercaoManual = &tabela;
}

bool RegrasGravacao::insercaoManualAluguel(const db::Table& tabela) const
{
    return m_insercaoManual == &tabela && tabela.state() == db::Estado::Insercao;
}

void RegrasGravacao::cancelouAluguel(db::Table& t)
{
    // A cancel, or the start of another row, ends the mark of that table.
    if (m_insercaoManual == &t)
        m_insercaoManual = nullptr;
}

void RegrasGravacao::marcarParcelaDaTela(db::Table& tabela)
{
    if (&tabela != m_dm.TblParcelamento)
        throw std::logic_error("marcarParcelaDaTela: só TblParcelamento");
    if (!editando(tabela))
        throw std::logic_error("marcarParcelaDaTela: a tabela não está inserindo nem alterando");
    m_parcelaDaTela = &tabela;
}

bool RegrasGravacao::parcelaDaTela(const db::Table& tabela) const
{
    return m_parcelaDaTela == &tabela && editando(tabela);
}

PagandoConta::PagandoConta(TdmDados& dm) : m_regras(dm.regras())
{
    m_regras.m_pagandoConta = true;
}

PagandoConta::~PagandoConta()
{
    m_regras.m_pagandoConta = false;
}

PagamentoPorBarras::PagamentoPorBarras(TdmDados& dm) : m_regras(dm.regras())
{
    m_regras.m_pagamentoPorBarras = true;
}

PagamentoPorBarras::~PagamentoPorBarras()
{
    m_regras.m_pagamentoPorBarras = false;
}
