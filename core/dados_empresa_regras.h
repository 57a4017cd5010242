// What the company data form decides apart from its widgets: which row it
// shows, the logo path of that row, and the picture files the logo may be
// chosen from. The logo itself is read by logotipo.h, as every print reads it.
#pragma once

#include <QtCore/QString>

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

} // namespace dadosempresa
