// The layout of an old database of the agency, as the tests and the
// updater's benchmark build it from the schema registry: the columns the
// original update steps add are missing, the text fields they widen are at
// their old widths (the rents' description at 80, the others at 40), no
// named index exists (only the keys), and, when asked, the tables and columns
// of our own later versions are missing too (the municipalities table, the
// backup table's later columns). Free of the test framework.
#pragma once

#include "platform/db/definicao.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

namespace migrelteste {

struct Antigo {
    // Contrato.Quadra: text of 40 (the widening finds it) or Float (as the
    // older steps' order made it on a database that had no block yet).
    bool quadraReal = false;
    // Tables and columns of our own later versions left out too.
    bool semAcrescimosRecentes = true;
};

// By stored table name: the declared names of the columns the older update steps add.
const QMap<QString, QStringList>& colunasDosPassos();
// By stored table name and stored column name: the old width.
const QMap<QString, QMap<QString, int>>& largurasAntigas();
// Stored names of the tables of later versions, and the later columns by table.
const QStringList& tabelasRecentes();
const QMap<QString, QStringList>& colunasRecentes();

// A registry table as the old database had it.
db::DefTabela versaoAntiga(const db::DefTabela& def, const Antigo& antigo);

} // namespace migrelteste
