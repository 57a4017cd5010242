// Holding the rows a money operation decided on until its transaction ends.
//
// An operation asks the clerk its questions first and writes afterwards in one
// transaction. Between the two, another station may have paid, transferred or
// reversed the same row. So, inside the transaction that writes, before
// reading the row again to check it:
//
//   db::Transacao t(banco);
//   db::travarLinhas(banco, "Alugueis", "Codigo", codigo);   // a second station waits here
//   ... read the row again; refuse when it changed; write ...
//   t.confirmar();
//
// PostgreSQL: SELECT ... FOR UPDATE over the rows; a second transaction that
// asks for the same rows waits until the first commits or rolls back, and then
// reads what the first wrote. SQLite: a write transaction of this layer is
// already exclusive (it begins IMMEDIATE), so the second station waits at its
// own begin; the statement only reads.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace db {

class Database;

// Locks the rows of declared table `tabela` whose declared column `coluna`
// equals `valor`, until the open transaction ends. Gives how many rows there
// are. Throws db::Erro (Estado) outside a transaction, or the database's error.
int travarLinhas(Database& banco, const QString& tabela, const QString& coluna, const QVariant& valor);

} // namespace db
