// Changing columns of an existing table in place, keeping its data: the
// field restructure of the updater.
//
// - SQLite cannot change a column's type: the table is rebuilt as the SQLite
//   documentation describes (new table, rows copied, old table dropped, new
//   one renamed, its indexes and triggers made again), inside one transaction,
//   with the row ids, the rows' codes and the tables' counters (the hidden
//   row id's sequence, the AutoInc counters) kept. A rename is SQLite's own
//   RENAME COLUMN, which follows the column into indexes and triggers.
// - PostgreSQL: ALTER COLUMN ... TYPE with the values converted by a cast,
//   and RENAME COLUMN.
//
// Numbers that become text read as PostgreSQL writes them ("3", "2.5") on
// both backends. Every failure throws db::Erro and leaves the table as it was
// (the caller's transaction, or the function's own, is rolled back).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace db {
class Database;
}

namespace migrel {

// The change of one field; an empty or zero member keeps the field's current
// value.
struct FieldChangeRecord {
    QString novoNome; // the new (declared) name
    QString tipo;     // the new stored type, spelled as db::EstruturaColuna ("VARCHAR(255)", "REAL")
    int tamanho = 0;  // the new width of a text field (VARCHAR(n))
};

struct MudancaCampo {
    QString campo; // the current name
    FieldChangeRecord mudanca;
};

// Changes one field of `tabela`. The database must be held exclusively by
// this connection (SQLite: the updater's exclusive lock). Throws db::Erro:
// "A tabela X deve estar aberta com exclusividade para ser reestruturada.",
// an unknown table or field, a change the backend refuses.
void RestructureField(db::Database& banco, const QString& tabela, const QString& campo,
                      const FieldChangeRecord& mudanca);

// Several fields of one table at once (one rebuild on SQLite).
void reestruturar(db::Database& banco, const QString& tabela, const QList<MudancaCampo>& mudancas);

// Whether this connection holds its SQLite database exclusively; always true
// on PostgreSQL, where ALTER TABLE takes the table's exclusive lock itself.
bool conexaoExclusiva(db::Database& banco);

} // namespace migrel
