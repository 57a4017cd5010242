// The layout a new database gets on the same backend: every table of the
// schema registry (the station's own `Atualiza` aside) with its columns,
// types, sizes and indexes, made by the same calls that create a new
// database and read back through the catalog, so that an updated database
// can be compared with it column by column and index by index.
//
// - SQLite: the tables are made in a scratch file of a temporary folder.
// - PostgreSQL: on a second connection, in a scratch schema inside one
//   transaction that is rolled back: nothing is left on the server.
#pragma once

#include "platform/db/database.h"
#include "platform/db/estrutura.h"

#include <QtCore/QMap>

namespace migrel {

// The tables of the registry that live in the agency's database.
QList<const db::DefTabela*> tabelasDoBanco();

// Throws db::Erro. `postgres` is the server of the database being updated
// (ignored for SQLite).
QMap<QString, db::EstruturaTabela> estruturaNova(db::Backend backend, const db::ConfigPostgres& postgres = {});

} // namespace migrel
