// The server's copies in the tests: a dump (nivo.dump, custom format) given
// back to the test cluster by the server's own restore tool, and what a
// database holds, to compare a restored database with the one copied.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

namespace nivotest {

struct Restauracao {
    int codigo = -1; // pg_restore's exit code (-1: it did not run or end)
    QString erros;   // what it said
    QString banco;   // the new database it restored into (drop it with apagarBancoPg)
};

// Restores `dump` into a new database of the test cluster with pg_restore
// (--no-owner --no-privileges), as the manual does on a new server.
Restauracao restaurarDumpPg(const QString& dump);

// Every table of the database `banco` of the test cluster (its current
// schema), by name: its row count and every row as the server writes it, in
// order. Two databases with the same rows give the same map.
QMap<QString, QString> conteudoBancoPg(const QString& banco);

} // namespace nivotest
