// Bank files on disk: Windows-1252 bytes, one character per byte, so that
// positions in a decoded line are the layout's byte positions.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace cnab {

// Splits bytes into decoded lines; CR LF, LF and CR each end a line, and a final
// line end adds no empty line.
QStringList SepararLinhas(const QByteArray& bytes);

// Reads a text file of bank lines. Missing: ErroBoleto "O arquivo %s não foi
// localizado"; unreadable: ErroBoleto naming the system's reason.
QStringList LerLinhasArquivo(const QString& caminho);

// Writes the lines, each followed by CR LF, in Windows-1252, to a temporary file
// renamed over `caminho` once complete: a failure leaves any earlier file as it
// was. Failure: ErroBoleto naming the file and the reason.
void GravarLinhasArquivo(const QString& caminho, const QStringList& linhas);

} // namespace cnab
