// PostgreSQL: the server function that writes one action-log row and answers
// instead of failing. A log row must never undo the operation it tells of; run
// as a plain statement inside a transaction, a refused row would leave the
// transaction failed, and guarding it with a savepoint of its own costs two
// more round trips for every row. The function catches the failure on the
// server (in its own sub-transaction) and returns its text, in one statement.
//
// - instalar(): creates or replaces the function (a new database and the
//   updater run it).
// - instalada(): whether this database has it (a database the updater has not
//   brought up to date writes its rows the older way, each in a savepoint).
// - ComandoGravar: the statement; its eight values in the order of the log's
//   columns (usuario, data, hora, tabela, operacao, referencia, campo1,
//   campo2); its single column is null when the row was written, else the
//   server's code and message.
#pragma once

#include <QtCore/QString>

namespace db {
class Database;
}

namespace logacoes {

inline constexpr char ComandoGravar[] = "SELECT nivo_log_acao(?, ?, ?, ?, ?, ?, ?, ?)";

void instalar(db::Database& banco);
bool instalada(db::Database& banco);

} // namespace logacoes
