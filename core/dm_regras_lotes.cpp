// Rules of the instalments (Parcelamento), the lot measures (medidas_lotes)
// and the bank slips (Boletos).
#include "core/dm.h"
#include "core/dm_regras.h"
#include "core/esquema.h"
#include "core/telas.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"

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
        t.campo(QStringLiteral("Mes")).setAsString(formato::NomesDosMeses.at(static_cast<size_t>(vencimento.month() - 1)));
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

// ---- Bank slips -------------------------------------------------------------------

void RegrasGravacao::TblBoletosBeforePost(db::Table& t)
{
    // Nothing here stops the slip: a failure keeps the numbers it has.
    try {
        if (t.state() == db::Estado::Insercao)
            numerarBoleto(t);
    } catch (const db::Erro&) {
    }
    try {
        conferirNossoNumero(t);
    } catch (const db::Erro&) {
    }
}

// A new slip takes its account's NossoNumero and NumeroDocumento (whatever the
// caller typed), and the account's counters go up by one. The counters are
// raised first, in one transaction, so the account row stays locked until the
// numbers are drawn: two stations saving slips at the same moment wait for
// each other and never draw the same numbers.
void RegrasGravacao::numerarBoleto(db::Table& t)
{
    const QVariant conta = t.campo(QStringLiteral("Banco")).value();
    if (!conta.isValid() || conta.isNull())
        return;
    db::Database& banco = t.banco();
    const db::DefTabela* def = esquema::porTabela(QStringLiteral("Cfgboleto"));
    if (!def)
        return;

    db::Transacao transacao(banco);
    const int contas = banco.executar(QStringLiteral("UPDATE cfgboleto SET nossonumero = COALESCE(nossonumero, 0) + 1, "
                                                     "numerodocumento = COALESCE(numerodocumento, 0) + 1 WHERE codigo = ?"),
                                      {conta});
    if (contas == 0)
        return; // no such account: the slip keeps its numbers
    db::Query q(banco, QStringLiteral("SELECT * FROM cfgboleto WHERE codigo = ?"));
    q.setTipos(*def);
    q.addBindValue(conta);
    q.open();
    if (q.eof())
        return;
    const double nossoNumero = q.campo(QStringLiteral("NossoNumero")).asFloat() - 1;
    const double documento = q.campo(QStringLiteral("NumeroDocumento")).asFloat() - 1;
    const QString referencia = q.campo(QStringLiteral("Codigo")).asString();
    const auto [campo1, campo2] = textosDescritivos(*def, [&](int i) { return q.campo(def->campos.at(i).nome).asString(); });
    q.close();

    // The account row was saved: its log row, as for any save of an account.
    m_dm.Log(def->objeto, QStringLiteral("Salvar"), referencia, campo1, campo2);
    transacao.confirmar();

    t.campo(QStringLiteral("Nossonumero")).setAsFloat(nossoNumero);
    t.campo(QStringLiteral("Documento")).setAsFloat(documento);
}

void RegrasGravacao::conferirNossoNumero(db::Table& t)
{
    const QVariant nossoNumero = t.campo(QStringLiteral("Nossonumero")).value();
    const QVariant conta = t.campo(QStringLiteral("Banco")).value();
    QString sql = QStringLiteral("SELECT 1 FROM boletos WHERE nossonumero = ? AND banco = ?");
    QVariantList valores{nossoNumero, conta};
    if (t.state() == db::Estado::Edicao) {
        sql += QStringLiteral(" AND codigo <> ?");
        valores << t.campo(QStringLiteral("Codigo")).value();
    }
    if (t.banco().valor(sql, valores).isValid())
        dialogos().erro(QStringLiteral("CUIDADO!!!!  Nosso Número duplicado.  Refaça a operação"));
}
