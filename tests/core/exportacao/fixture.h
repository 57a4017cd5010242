// The small set of rows the export and import tests share: a client with an
// apostrophe and its own code, cash entries (money 1234,50, an empty amount
// and date), a rent pointing at its agency-share row, a keyless commission,
// visits (a time, a memo over two lines) and two brokers, written with codes
// of the sending database that a fresh database would not give.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace db {
class Database;
}

namespace exptest {

void gravarFixture(db::Database& banco);
// The export of the fixture's tables, written by hand (esperado.cli).
QByteArray arquivoEsperado();
// The file names of the fixture's tables, and the rows each holds.
QStringList tabelasFixture();
qint64 contar(db::Database& banco, const QString& tabela);

} // namespace exptest
