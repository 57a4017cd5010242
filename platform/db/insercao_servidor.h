// PostgreSQL: the server function through which a table's insert inside a
// larger transaction keeps a refusal apart in one statement.
//
// A post whose failure the caller means to survive (a table with a failed-post
// handler, inside a transaction) cannot simply send its INSERT: a refused
// statement leaves a PostgreSQL transaction failed, so each such insert went
// in a savepoint of its own (savepoint, insert, release: three round trips).
// The function runs the insert in an exception block on the server (its own
// sub-transaction there), returns the row as stored, and on a refusal returns
// no row and keeps the server's code and message for the connection to read.
// The table and column names are quoted on the server (format %I); the values
// travel as one bound JSON document and reach the columns through the table's
// own row type (json_populate_record), each by its column's input rules.
//
// - instalar(): creates or replaces the function (a new database and the
//   updater run it). Nothing on SQLite.
// - instalada(): whether this database has it; a database the updater has not
//   brought up to date keeps the savepoint around the insert.
#pragma once

#include <QtCore/QString>

namespace db {

class Database;

namespace insercaoservidor {

// The function's signature, as to_regprocedure reads it.
inline constexpr char Assinatura[] = "nivo_inserir(anyelement, text, json)";

void instalar(Database& banco);
bool instalada(Database& banco);

} // namespace insercaoservidor
} // namespace db
