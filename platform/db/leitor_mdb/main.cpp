// nivo-leitor-mdb: builds the SQLite cache of an Access file for the programs
// of the suite, in a process of its own under limits of time and memory
// (platform/db/mdb_isolado.h). Started only by construirCacheIsolado.
#include "platform/db/mdb_isolado.h"

#include <QtCore/QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return mdb::executarLeitor(QCoreApplication::arguments());
}
