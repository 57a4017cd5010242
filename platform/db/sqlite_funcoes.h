// Internal to platform/db: the SQL functions the layer registers on every
// SQLite connection (nivo_dobra, see nomes.h).
#pragma once

class QSqlDatabase;

namespace db {

void registrarFuncoesSqlite(QSqlDatabase& conexao);

} // namespace db
