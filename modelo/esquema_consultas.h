// The data module's queries: name, data source, the SQL held before any screen
// sets its own, and the persistent fields where the data module declares them.
// The SQL is portable (SQLite and PostgreSQL): lower-case identifiers, quoted
// only where a name carries an accented letter.
#pragma once

#include "platform/db/definicao.h"

namespace esquema {

struct DefConsulta {
    QString nome;               // "SqlVisita"
    QString fonte;              // its data source ("DsSqlVisita")
    QString sql;                // empty: every user sets its own text
    QList<db::DefCampo> campos; // declared fields; empty: whatever the SQL gives
};

// Every query of the data module, in declaration order.
const QList<DefConsulta>& consultas();

// By name ("SqlVisita"), letter case ignored; nullptr when unknown.
const DefConsulta* consulta(const QString& nome);

// A table or column name as portable SQL: lower case; in double quotes when it
// holds a letter outside ASCII ("salãofestas").
QString identificadorSql(const QString& nome);

} // namespace esquema
