// The throw-away PostgreSQL cluster that the test command starts
// (scripts/pg-test-cluster): its socket folder, port and user come from the
// environment (NIVO_PG_HOST, NIVO_PG_PORT, NIVO_PG_USER).
#pragma once

#include <QtCore/QString>

namespace nivotest {

struct ServidorPg {
    QString host; // socket folder
    int porta = 5432;
    QString usuario;
};

// The cluster, when one was started for the tests.
bool pgDisponivel();
ServidorPg servidorPg();
// Creates a fresh empty database with a unique name and returns the name;
// fails the test when it cannot.
QString criarBancoPg();
void apagarBancoPg(const QString& nome);

} // namespace nivotest
