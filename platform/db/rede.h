// Whether a folder lies on a network file system (where SQLite's WAL mode and
// locking are not safe).
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace db {

// The name of the network file system that holds `pasta` ("NFS", "SMB/CIFS",
// ...), or "" on a local disk or when it cannot be told.
QString sistemaDeArquivosDeRede(const QString& pasta);
// The same, from the file system's type number as statfs() gives it.
QString nomeSistemaDeRede(quint64 tipo);

} // namespace db
