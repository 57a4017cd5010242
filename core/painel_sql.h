// Small helpers of the panel and the adjustments for their hand-written
// selects: values bound in order, columns typed by the data model's
// declarations (SQLite gives dates as text and money as plain numbers), and the
// codes the old tables keep as floating-point numbers read as whole numbers.
// Internal to core/painel* and core/reajuste*.
#pragma once

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QtCore/QVariantList>
#include <memory>
#include <utility>

namespace painel::sql {

// A column of the result typed as the field `campo` of table `tabela` is declared.
struct Tipo {
    QString coluna;
    QString tabela;
    QString campo;
};

// Runs the select and stands on its first row. Throws db::Erro.
std::unique_ptr<db::Query> selecionar(db::Database& banco, const QString& sql, const QVariantList& valores = {},
                                      const QList<Tipo>& tipos = {});
// The first column of the first row as a whole number (0 without rows or null).
qint64 contar(db::Database& banco, const QString& sql, const QVariantList& valores = {});

// A code or number column (Float in the old tables) as a whole number; 0 when null.
int inteiro(const db::Field& f);
// The same as shown in lists and messages ("12", not "12,00").
QString textoInteiro(const db::Field& f);

// The last day of a month (for the date ranges that cover whole months).
QDate ultimoDia(int ano, int mes);

} // namespace painel::sql
