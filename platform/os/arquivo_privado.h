// Files that hold the agency's data (databases, safety copies, the postal-code
// cache, exports, backup archives) are private whatever the process's umask:
// a new file is 0600 and a new folder 0700. The one exception is a folder whose
// group may write it but not everyone (several accounts of one station sharing
// a data folder): what is created in it takes that folder's group and 0660 /
// 0770. A world-writable folder (/tmp) gives no group.
//
// Only what the program creates is given a mode: an existing file or folder is
// never loosened or tightened here.
#pragma once

#include <QtCore/QString>

namespace privado {

// The modes a new file and a new folder take inside `pasta`, and the group they
// take (-1: the process's own).
struct Modo {
    unsigned arquivo = 0600;
    unsigned pasta = 0700;
    long long grupo = -1;
};
Modo modoEm(const QString& pasta);

// Creates the folder `caminho` and the missing folders above it, each new one
// in the mode its parent gives. True when `caminho` is a folder afterwards.
bool criarPasta(const QString& caminho);

// Creates the file `caminho`, empty, in the mode of its folder; false (with
// `erro` set to the system's reason) when it exists or cannot be created.
bool criarArquivo(const QString& caminho, QString* erro = nullptr);

// Gives a file or folder this program has just created the mode of the folder
// it is in. Never for a file that existed before the program wrote it.
bool proteger(const QString& caminho);

} // namespace privado
