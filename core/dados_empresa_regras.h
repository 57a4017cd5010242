// What the company data form decides apart from its widgets: which row it
// shows, the logo path of that row, and the picture files the logo may be
// chosen from. The logo itself is read by logotipo.h, as every print reads it.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace db {
class Table;
}

namespace dadosempresa {

inline const QString Titulo = QStringLiteral("Dados da Imobiliária");

// On showing the form: the table, browsing, goes to its first (only) row. A
// failure shows its message; the table stays where it was.
void mostrarPrimeiro(db::Table& dados);

// The logo path of the row shown: the row being edited or inserted, or the
// current row; empty when the table is closed or has no row.
QString caminhoLogotipo(db::Table& dados);

// Writes a chosen picture's full path into "Logotipo" of the row being edited
// or inserted; false (message shown) when the field refuses it.
bool escreverLogotipo(db::Table& dados, const QString& arquivo);

// The open-picture dialog's filter: every format the picture layer reads, then
// all files.
QString filtroImagens();

// The 27 federative units, in alphabetical order ("AC" ... "TO"): the state
// field's list.
const QStringList& estados();

// The check digits of a CPF and of a CNPJ, over the digits of the text (any
// other character skipped): a CPF's first 14 characters, at least 9 digits
// for a verdict, the 10th and 11th checked; a CNPJ's first 18 characters, at
// least 12 digits, the 13th and 14th checked. nullopt: too few digits for a
// verdict.
std::optional<bool> ValidaCPF(const QString& texto);
std::optional<bool> ValidaCNPJ(const QString& texto);

inline const QString CpfInvalido = QStringLiteral("CPF inválido");
inline const QString CnpjInvalido = QStringLiteral("CNPJ inválido");
// The warning for the agency's number when the clerk leaves its box: 11
// digits are a CPF, 12 or more a CNPJ; an empty text when the check digits
// are right or there are too few digits. The value stays either way.
QString avisoDocumento(const QString& texto);

} // namespace dadosempresa
