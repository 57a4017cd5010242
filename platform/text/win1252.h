// Windows-1252, the code page of the files banks, the tax authority and older
// installations read and write. Positions in such files count bytes.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace win1252 {

// Characters outside the code page become `substituto`.
QByteArray codificar(QStringView texto, char substituto = '?');
QString decodificar(QByteArrayView bytes);
// True when every character of the text exists in the code page.
bool representavel(QStringView texto);

} // namespace win1252
