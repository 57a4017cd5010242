// The updater works alone on the database: no station's Nivo, Salvex or any
// other connection may hold it while tables are rebuilt.
//
// - SQLite: the connection switches to the exclusive locking mode and makes a
//   first write (an empty write transaction). In WAL mode an idle connection
//   of another program holds the file open without any lock that BEGIN
//   EXCLUSIVE would see; the exclusive mode needs the whole file and cannot
//   have it while anyone else has the database open. Once taken, the lock
//   stays with this connection until it closes: no program opens the
//   database while the update runs.
// - PostgreSQL: any other session on the same database (pg_stat_activity)
//   refuses the update; the message names the programs and stations seen.
#pragma once

#include <QtCore/QString>

namespace db {
class Database;
}

namespace migrel {

// An empty text when this connection now works alone on the database;
// otherwise the message for the clerk naming the cause.
QString tomarExclusividade(db::Database& banco);

} // namespace migrel
