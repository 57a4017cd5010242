// The information panel's content, computed without a window: the counts and
// anniversary notices of "Painel de Controle", the properties with late rents,
// the lots with late instalments, the open lot-adjustment notices (made here
// when a lot's sale reaches a yearly anniversary), the bills of "Controle de
// Contas" and the collection letter of a late tenant.
//
// Every list item carries its keys; nothing is ever read back from a shown
// text. Dates are passed in ("today"), and every date limit is computed here
// and bound to the SQL. Unpaid means `Dt_pagamento` is null; a bill whose
// `Pago` is null is unpaid and a property whose `ArquivoMorto` is null is not
// archived.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <optional>

namespace db {
class Database;
}

namespace painel {

// A lot with late instalments (one entry per lot, however many are late).
struct LoteAtrasado {
    int loteamento = 0;     // Loteamento.Codigo
    QString nomeLoteamento; // Loteamento.Loteamento
    QString quadra;
    int lote = 0;
    // "name,block,lot", as the list shows it.
    QString texto() const;
    bool operator==(const LoteAtrasado&) const = default;
};

// An open lot-adjustment notice (`Reajuste` row with Reajuste = False).
struct AvisoLote {
    int loteamento = 0;
    QString nomeLoteamento;
    QString quadra;
    int lote = 0;
    QDate data;
};

struct Painel {
    QStringList controle;               // "Painel de Controle" (Memo1), line by line
    QList<int> imoveisAtrasados;        // "Atrasados" (ListBox1): property codes
    QList<LoteAtrasado> lotesAtrasados; // "Atrasados - Loteamento, Quadra,Lote" (ListBox2)
    QList<int> imoveisReajuste;         // contract anniversaries: the rent half's property combo
    QList<AvisoLote> avisosAbertos;     // "Reajustes para os lotes" (DBGrid1)
    int avisosCriados = 0;              // lot notices made by this rebuild
    bool comAvisos = false;             // PainelComAvisos
    // Why the rebuild stopped (a query that failed), empty when it ran to the
    // end; what was built before the failure stays.
    QString erro;
    // Lots whose notice could not be checked or written (each skipped).
    QStringList errosAvisos;
};

// The grace days `Configuracoes`.`Multa_dias` (0 when missing or null).
double carenciaDias(db::Database& banco);

// The first due date that is not late today: a rent or instalment is late when
// unpaid and due before this date (the same rule as encargos::emAtraso: due +
// grace < today, fractional grace days counting as a fraction of a day).
QDate limiteAtraso(const QDate& hoje, double carenciaDias);

// The rebuild of the panel (the main window's `painel`), including the lot
// notices it inserts into `Reajuste`. Never throws: a failure stops at its
// step and is reported in `erro`.
Painel montar(db::Database& banco, const QDate& hoje);

// The accounts panel (Memo2 of "Controle de Contas"): one line per bill, in
// four groups, "Conta vencendo hoje - ", "Conta vencida - ", "Conta vencendo
// amanhã - " and "Conta a vencer - " (the bills due after tomorrow, and those
// without a due date), each "prefix" + Descricao + " - " + due date + ": " +
// "Entrada" or "Saída". Only unpaid bills with a type. Throws db::Erro.
QStringList contas(db::Database& banco, const QDate& hoje);

// The collection letter of a late property (its tenant is `Imoveis`.`Cliente`).
struct CartaCobranca {
    int imovel = 0;
    QStringList texto;   // the letter, line by line (QRRichText2)
    QStringList atrasos; // "Meses em atraso" and the property's address (QRMemo1)
    int alugueisAtrasados = 0;
};
// std::nullopt when the property does not exist. Throws db::Erro.
std::optional<CartaCobranca> cartaCobranca(db::Database& banco, int imovel, const QDate& hoje);

} // namespace painel
