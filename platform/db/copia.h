// Copying a table of the data model from one database to another (a SQLite
// agency carried to the office's PostgreSQL server), row for row, with every
// value bound: the stored columns the definition declares (its fields but the
// lookups, and its extra columns) and the hidden row id, in row-id order, so
// that each row keeps its codes and its place. The counters go with the rows:
// the destination never gives again a code or row id the origin had given,
// even one whose row was deleted since.
//
// The copy writes inside the caller's transaction on the destination; it reads
// the origin as it stands (hold a transaction there for a consistent picture).
#pragma once

#include "platform/db/definicao.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <functional>

namespace db {

class Database;

// The last row id and AutoInc codes given to a table (0: none).
struct ContadoresTabela {
    qint64 rid = 0;
    QHash<QString, qint64> autoInc; // declared AutoInc column -> last code
};

// The physical names of the columns the copy carries, in declared order (the
// row id not included).
QStringList colunasCopiadas(const DefTabela& def);

// The counters of a table: for each, the greater of the counter the database
// keeps and the highest value stored. Throws db::Erro.
ContadoresTabela lerContadores(Database& banco, const DefTabela& def);
// Moves the counters of a table forward to `c` (a counter already past stays).
// Throws db::Erro.
void avancarContadores(Database& banco, const DefTabela& def, const ContadoresTabela& c);

// Appends every row of the table from `origem` to `destino` (which holds the
// table with the same columns) and moves the destination's counters to the
// origin's. `linhaCopiada` hears the rows copied so far (every few hundred).
// Returns the rows copied. Throws db::Erro, naming the table.
qint64 copiarTabela(Database& origem, Database& destino, const DefTabela& def,
                    const std::function<void(qint64)>& linhaCopiada = {});

// Whether a table holds the same rows in both databases: the same row ids,
// and in each row the same value of every copied column (compared in the
// in-memory form of its type).
struct Comparacao {
    qint64 linhasOrigem = 0;
    qint64 linhasDestino = 0;
    QString diferenca; // the first difference, in Portuguese; empty: equal
    bool igual() const { return diferenca.isEmpty(); }
};
Comparacao compararTabela(Database& origem, Database& destino, const DefTabela& def);

} // namespace db
