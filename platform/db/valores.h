// Field values: the one in-memory form of each column type, and the
// conversions from what callers give, to what the clerk sees.
//
// In-memory form (an invalid QVariant is null, distinct from zero and from ""):
//   String, Memo      QString            Float        double
//   Currency          Currency           Date         QDate
//   Time              QTime              DateTime     QDateTime (wall clock)
//   Boolean           bool               Integer, AutoInc  int
//   Blob              QByteArray         Lookup       as the other table holds it
#pragma once

#include "platform/db/definicao.h"

#include <QtCore/QVariant>

namespace db {

// What to do with a text longer than a String(n) column.
enum class Excesso { Recusar, Cortar };

// Converts what a caller gives (a value of any of the forms above, or a text as
// a clerk types it: "1.234,56", "17/12/2026", "Sim") into the in-memory form of
// the field's type. An empty text is null for every type but String and Memo.
// Throws db::Erro (ValorInvalido, TextoLongo) with a Portuguese message.
QVariant converterValor(const QVariant& entrada, const DefCampo& campo, Excesso excesso = Excesso::Recusar);

// The text a clerk edits: "1234,5", "17/12/2026", "10:30:00", the shown text
// of a boolean ("Sim"), the text itself. Null is "".
QString textoEdicao(const QVariant& valor, const DefCampo& campo);
// The text a grid or a report shows: as textoEdicao, but money with two
// decimals and thousands ("1.234,56").
QString textoExibicao(const QVariant& valor, const DefCampo& campo);

// The two shown texts of a boolean: {"Sim", "Não"} from "Sim;Não";
// {"True", "False"} when the field declares none.
std::pair<QString, QString> textosBooleanos(const DefCampo& campo);

// Number of characters as a String(n) column counts them (code points).
qsizetype contarCaracteres(const QString& texto);

} // namespace db
