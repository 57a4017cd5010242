// The Access file read in a child process. mdbtools trusts the file it reads:
// a damaged or hostile postal-code file can make it write past a buffer,
// follow a null pointer, or loop for minutes taking gigabytes. The program
// therefore never reads an Access file itself: the small reader program
// (nivo-leitor-mdb, installed beside the programs) builds the SQLite cache
// under limits of time and memory, and whatever happens to it, the program
// gets either the finished cache or a Portuguese message, and the previous
// cache stays as it was (construirCache replaces it only when complete).
#pragma once

#include "platform/db/mdb.h"

namespace mdb {

struct Limites {
    int segundos = 120;      // wall-clock time before the reader is ended
    qint64 memoriaMb = 1024; // address space the reader may take
};

// The reader program's name, in the program folder.
inline constexpr char NomeLeitor[] = "nivo-leitor-mdb";

// As construirCache, run by the reader program `leitor`. Returns true when
// the cache was (re)built; false, with no child started, when it is already
// the file's. Throws ErroMdb with the reader's own message, or with one saying
// the file is damaged when the reader crashed, went past its limits, or could
// not be started.
bool construirCacheIsolado(const QString& leitor, const QString& arquivoMdb, const QString& cacheSqlite,
                           const QStringList& tabelas, const QList<IndiceCache>& indicesExtras = {},
                           const Limites& limites = {});

// The reader program's body: applies the limits to its own process, builds
// the cache its arguments name, writes the message of a refusal to the
// standard error output, and returns the exit code construirCacheIsolado reads.
int executarLeitor(const QStringList& argumentos);

} // namespace mdb
