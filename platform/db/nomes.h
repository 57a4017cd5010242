// Physical naming of tables and columns, the rule for everyone who writes SQL
// by hand against the data model:
// - A table or column is stored under its declared name in lower case:
//   `Clientes` is "clientes", `Proprietário` is "proprietário", `C_Debitos` is
//   "c_debitos". Generated SQL always quotes them ("clientes"); hand-written
//   SQL should write names in lower case, and must quote any name with a
//   letter outside A-Z (PostgreSQL folds only A-Z of unquoted names).
// - Every table has the hidden identity column "nivo_rid" through which the
//   layer addresses rows. It is never a field, and never goes into logs,
//   exports or reports.
// - Indexes are named "<table>__<index>" in lower case ("alugueis__idxvencimento");
//   the key's unique index is "<table>__chave".
// - Case-insensitive comparisons and orders use the SQL function
//   nivo_dobra(text): lower case without the accents of Portuguese letters.
#pragma once

#include <QtCore/QString>

namespace db {

// The hidden identity column.
inline constexpr char ColunaRid[] = "nivo_rid";

// The stored (lower-case) name of a declared table or column name.
QString nomeFisico(const QString& declarado);
// The stored name, double-quoted for SQL.
QString identificador(const QString& declarado);
// The physical name of a named index of a table.
QString nomeIndice(const QString& tabela, const QString& indice);

// The condition "at least one of these declared columns is null", in the one
// spelling both a partial index and the statements meant to read it use
// ("iptu" IS NULL OR "agua" IS NULL).
QString condicaoAlgumNulo(const QStringList& declarados);

// What nivo_dobra computes: lower case, accents of Latin letters removed,
// one character for one character.
QString dobrarTexto(const QString& texto);

} // namespace db
