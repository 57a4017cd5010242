// The reason a file could not be written or read, in Portuguese, for the
// clerk: a full disk says so instead of the system's English text (or Qt's
// "Unknown error"). QtCore only, so that the boleto engine reports its files
// the same way without the rest of the operating-system layer.
#pragma once

#include <QtCore/QFileDevice>
#include <QtCore/QString>

namespace arquivos {

// "não há espaço em disco", "sem permissão para gravar nesta pasta" ... (no
// final full stop), from the device's error; the system's own text only when
// nothing better is known.
QString motivoFalha(const QFileDevice& arquivo);

// The same for a file that could not be opened or read: "o caminho é uma
// pasta, não um arquivo", "sem permissão para ler o arquivo", "falha de
// leitura no disco" ...
QString motivoFalhaLeitura(const QFileDevice& arquivo);

} // namespace arquivos
