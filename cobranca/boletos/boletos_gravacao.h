// Save rules of the bank slips (Boletos): a new slip takes the next numbers of
// its bank account (Cfgboleto's NossoNumero and NumeroDocumento, whatever the
// caller typed), drawn in one transaction with the account row locked, so two
// stations saving slips at the same moment never draw the same numbers. A
// slip whose "nosso número" another slip of its account already carries (a
// counter set back by hand, a number typed over an old slip's) is refused:
// "CUIDADO!!!!  Nosso Número duplicado.  Refaça a operação", nothing saved.
// Only a new slip or a change of number or account is checked, so an older
// database's duplicates stay editable.
//
// A slip has one issue date (Data) from the moment it is saved: a slip saved
// without one gets today's (the data module's clock), and an edit that
// empties the date of a dated slip puts its date back. A slip an older
// version saved without a date is dated the first time it is printed, mailed
// or sent (fixarDataDeEmissao), so that a bank that builds the number from it
// (Sicredi's year) prints and registers one number on every day.
//
// A caller that writes each slip in a savepoint of its own (the bulk issuing)
// marks its table object with numerarNoPontoDoBoleto: the numbers are then
// drawn inside that savepoint without one of their own, and a raise of the
// counters that fails stops the slip (the caller's savepoint takes back the
// slip and everything of it) instead of saving it without its numbers.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QtGlobal>

namespace db {
class Database;
class Table;
} // namespace db

namespace boletos {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

void numerarNoPontoDoBoleto(db::Table& tabela);

// The issue date of the slip whose Codigo is `codigo`: the one it has; a slip
// without one gets `hoje`, written on its row only while it still has none
// (two stations agree on the date the first one wrote). An invalid date when
// the slip is not found.
QDate fixarDataDeEmissao(db::Database& banco, qint64 codigo, const QDate& hoje);

} // namespace boletos
