// What the update has to do, table by table: the database as it is compared
// with the layout a new database gets (referencia.h). Only what differs is
// planned, so an up-to-date database gives an empty plan.
//
// The tables come in the order the older update steps first touch them
// (the rents' description and indexes first, then the bills, suppliers,
// people, properties, settings ...), then the other tables of the registry in
// its order. Each table's changes run in one transaction (atualizacao.h).
//
// A text column wider than the new layout stays as it is (narrowing could cut
// what the clerks typed); every other difference of type or width is changed
// to the new layout's. Columns and indexes the registry does not know are
// left alone.
#pragma once

#include "platform/db/estrutura.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>

namespace db {
struct DefTabela;
}

namespace migrel {

using Estrutura = QMap<QString, db::EstruturaTabela>;

struct MudancaTipo {
    QString coluna; // declared name
    QString de;     // stored type now ("VARCHAR(80)")
    QString para;   // stored type of the new layout ("VARCHAR(255)")
};

struct PlanoTabela {
    const db::DefTabela* def = nullptr;
    bool criar = false;            // the table is missing
    QList<MudancaTipo> tipos;      // columns to restructure
    QStringList colunasNovas;      // declared names of the missing columns
    QStringList indicesNovos;      // stored names of the missing indexes
    QStringList indicesRefeitos;   // stored names of indexes defined otherwise
    QStringList gatilhosNovos;     // the AutoInc counters' missing triggers
    QStringList colunasMaisLargas; // kept wider than the new layout (told, not changed)

    bool vazio() const
    {
        return !criar && tipos.isEmpty() && colunasNovas.isEmpty() && indicesNovos.isEmpty() &&
               indicesRefeitos.isEmpty() && gatilhosNovos.isEmpty();
    }
};

// The plan of one table (empty when it already has the new layout).
PlanoTabela planejarTabela(const db::DefTabela& def, const Estrutura& atual, const Estrutura& nova);

// Every table that has something to do, in the update's order.
QList<PlanoTabela> planejar(const Estrutura& atual, const Estrutura& nova);

// The order of the registry's tables for the update.
QList<const db::DefTabela*> ordemDasTabelas();

// An index's name as the clerk's messages show it ("IdxVencimento", "chave").
QString nomeExibidoIndice(const db::DefTabela& def, const QString& nomeFisico);
// A column's declared name from its stored name.
QString nomeDeclarado(const db::DefTabela& def, const QString& nomeFisico);

} // namespace migrel
