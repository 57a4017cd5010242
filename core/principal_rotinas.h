// The main window's shared routines that need no window, for the window and
// its tests: the character replacement, what ExecFile does before it opens a
// file, its messages, and the printing of plain lines.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QPagedPaintDevice;
class QUrl;

namespace rotinas {

// Every occurrence of the one-character `busca` replaced by `troca`, walking
// the positions of the text as given ("15/12/2026", "/", "." gives
// "15.12.2026").
QString BuscaTroca(const QString& texto, const QString& busca, const QString& troca);

// The address JumpTo opens: "http://" put in front of an address without a
// scheme.
QUrl enderecoWeb(const QString& endereco);

// True for a web or mail address (http:, https:, ftp:, mailto:) rather than a
// file.
bool ehEndereco(const QString& texto);

// The system's code for a file that cannot be opened as a document, 0 when it
// can: 2 the file is missing, 3 its folder is missing, 5 it cannot be read or
// it is a program (programs are never started this way), 11 it is no regular
// file.
int verificarArquivo(const QString& arquivo);
// The message of a failure code; empty for the codes that show nothing.
QString mensagemExecFile(int codigo);
// The code when the desktop has no program for the file.
constexpr int SemProgramaAssociado = 31;

// Prints the lines as plain text, one printed line each, new pages as needed.
// False when the device could not be painted on.
bool imprimirLinhas(QPagedPaintDevice& dispositivo, const QStringList& linhas);

} // namespace rotinas
