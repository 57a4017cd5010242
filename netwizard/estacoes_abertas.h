// Which programs of this computer hold an agency's SQLite database open.
//
// A SQLite data folder serves one computer (a folder on a network file system
// is refused), so every program that has it open runs here. A connection in
// WAL mode holds, for as long as it is open, a read lock on the database file
// and on its "-shm" index — also while it sits idle, between two writes. The
// kernel lists every such lock with the process that holds it (/proc/locks),
// so the programs are found without opening the files (opening and closing a
// file of a database this process also has open would drop this process's own
// SQLite locks). The processes whose open files this user may read are also
// found through /proc/<pid>/fd. This process itself is never listed.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace diraroduzu {

struct ProgramaComOBanco {
    qint64 pid = 0;
    QString programa;          // the program's name ("nivo", "salvex"), or "" when unknown
    QString usuario;           // the system user running it, or "" when unknown
    QString descricao() const; // "nivo (processo 4321, usuário ana)"
};

// The programs other than this one holding `arquivo` (the database file)
// open, by process id.
QList<ProgramaComOBanco> programasComOBanco(const QString& arquivo);

} // namespace diraroduzu
