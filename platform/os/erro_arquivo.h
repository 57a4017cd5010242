// The reason a file could not be written, in Portuguese, for the clerk: a full
// disk says so instead of the system's English text (or Qt's "Unknown error").
#pragma once

#include <QtCore/QFileDevice>
#include <QtCore/QString>

namespace arquivos {

// "não há espaço em disco", "sem permissão para gravar nesta pasta" ... (no
// final full stop), from the device's error; the system's own text only when
// nothing better is known.
QString motivoFalha(const QFileDevice& arquivo);

} // namespace arquivos
