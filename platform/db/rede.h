// Whether a folder lies on a network file system (where SQLite's WAL mode and
// locking are not safe).
#pragma once

#include <QtCore/QString>

namespace db {

// The name of the network file system that holds `pasta` ("NFS", "SMB/CIFS",
// ...), or "" on a local disk or when it cannot be told.
QString sistemaDeArquivosDeRede(const QString& pasta);

} // namespace db
