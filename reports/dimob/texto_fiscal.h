// Texts on their way into a tax file (DIMOB, SPED): the clean-up every value
// from the database or from a typed field gets (no line breaks, no control
// characters, no field separator "|", nothing Windows-1252 cannot hold: one
// character in, one character out, so fixed positions stay where they are),
// the digits of a masked document, the accent folding of the municipality
// look-ups (TiraAcentos) and the writing of a whole file in Windows-1252
// with CR LF, through a temporary file renamed only when complete.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace fiscal {

// Each line break, tab or other control character becomes a blank, "|"
// becomes "/", a character Windows-1252 lacks becomes "?" (a pair of
// surrogates is one character and gives one "?").
QString limparTexto(const QString& texto);

// The text with every ".", ",", "-" and "/" removed (the masks of CNPJ, CPF,
// postal codes and dates).
QString semMascara(const QString& texto);
// Only the digits 0-9 of the text.
QString soDigitos(const QString& texto);

// Each of "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" replaced by the letter at the same
// place of "aaeouaoaeioucuAAEOUAOAEIOUCU"; case kept, other characters as
// they are.
QString TiraAcentos(const QString& texto);

// The key two municipality names are compared by: lower case (accented
// capitals too), TiraAcentos and the other Latin accents folded, any kind of
// apostrophe as "'", blanks trimmed and runs of blanks made one.
// "SÃO  PAULO" and "são paulo" give "sao paulo"; "Santa Bárbara d’Oeste"
// gives "santa barbara d'oeste".
QString chaveMunicipio(const QString& nome);

// "arquivo" -> "arquivo.txt"; a name that has an extension is kept.
QString comExtensaoTxt(const QString& caminho);

// Writes the lines, each ended by CR LF, in Windows-1252, to a temporary file
// beside `caminho`, renamed over it only when everything was written (an
// existing file is replaced). Returns an empty text, or the reason in
// Portuguese; on failure nothing is left at `caminho` that was not there.
QString gravarArquivo(const QString& caminho, const QStringList& linhas);

} // namespace fiscal
