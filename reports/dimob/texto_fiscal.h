// Texts on their way into a tax file (DIMOB, SPED): the clean-up every value
// from the database or from a typed field gets (no line breaks, no control
// characters, no field separator "|", nothing Windows-1252 cannot hold: one
// character in, one character out, so fixed positions stay where they are),
// the digits of a masked document, the accent folding of the municipality
// look-ups (TiraAcentos), the plain characters each file takes (DIMOB: printable
// ASCII only; SPED: no typographic glyph or control character the validator
// would read as a control code) and the writing of a whole file with CR LF,
// through a private temporary file renamed only when complete and checked.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace fiscal {

// Each line break, tab or other control character becomes a blank, "|"
// becomes "/", a character Windows-1252 lacks becomes "?" (a pair of
// surrogates is one character and gives one "?").
QString limparTexto(const QString& texto);

// limparTexto, then every character outside printable ASCII (0x20-0x7E)
// folded to a plain one, one for one so positions stay: accented letters lose
// their accent ("ç" -> "c", "Ã" -> "A"), "º" -> "o", "ª" -> "a", typographic
// quotes and dashes -> ' " -, anything else -> "?".
QString textoAscii(const QString& texto);

// limparTexto, then the characters read as control codes or missing from
// Latin-1 (the Windows-1252 glyphs 0x80-0x9F: – — ‘ ’ “ ” € …, and any other
// beyond U+00FF) mapped to plain ones: dashes -> "-", quotes -> ' and ",
// "€" -> "E", "…" -> ".", other -> "?" (their accent dropped when that gives a
// Latin-1 letter). Latin-1 letters (accents) are kept.
QString textoPlano(const QString& texto);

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

// Writes the lines, each ended by CR LF, in Windows-1252, as a saved file
// (platform/os/arquivo_salvo.h): whole and private, or refused with nothing
// left at `caminho` that was not there. Returns an empty text, or the reason
// in Portuguese naming the path ("não há espaço em disco" for a full disk).
QString gravarArquivo(const QString& caminho, const QStringList& linhas);

} // namespace fiscal
