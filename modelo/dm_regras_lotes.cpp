// Rules of the instalments (Parcelamento) and the lot measures
// (medidas_lotes).
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/telas.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/formato.h"

// ---- Instalments ----------------------------------------------------------------

void RegrasGravacao::TblParcelamentoBeforePost(db::Table& t)
{
    if (m_pagamentoPorBarras || !parcelaDaTela(t))
        return;
    const IParcelamentoTela* tela = telas::atual<IParcelamentoTela>();
    if (!tela)
        return;
    // Filled in order; the first thing missing stops the filling and the
    // post goes on with what was filled.
    try {
        const std::optional<int> loteamento = tela->loteamento();
        if (!loteamento)
            return;
        t.campo(QStringLiteral("Loteamento")).setAsFloat(*loteamento);
        t.campo(QStringLiteral("Quadra")).setAsString(tela->quadra());
        const std::optional<int> lote = tela->lote();
        if (!lote)
            return;
        t.campo(QStringLiteral("Lote")).setAsFloat(*lote);
        const QDate vencimento = t.campo(QStringLiteral("Vencimento")).asDate();
        if (!vencimento.isValid())
            return;
        // The stored month names are the fixed Portuguese ones, whatever the
        // machine's language.
        t.campo(QStringLiteral("Mes"))
            .setAsString(formato::NomesDosMeses.at(static_cast<size_t>(vencimento.month() - 1)));
    } catch (const db::Erro&) {
    }
}

// ---- Lot measures --------------------------------------------------------------

void RegrasGravacao::TblMedidasLotesBeforePost(db::Table& t)
{
    try {
        const db::Field& lote = m_dm.TblLotes->campo(QStringLiteral("Codigo"));
        if (!lote.isNull())
            t.campo(QStringLiteral("Lote")).setAsInteger(lote.asInteger());
    } catch (const db::Erro&) {
    }
}
