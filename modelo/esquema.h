// The schema registry: every table of the agency's database as data (table
// object, table name, declared columns in declared order, key, named indexes).
// The dataset layer creates the tables from it; the action log, the export and
// import, the updater and the report generator read it.
#pragma once

#include "platform/db/definicao.h"

namespace esquema {

// Every table, in a stable order.
const QList<db::DefTabela>& tabelas();

// By table object name ("TblCliente"), letter case ignored; nullptr when unknown.
// `TblCampos` has no table: the report generator names one at run time.
const db::DefTabela* porObjeto(const QString& objeto);

// By table name ("Clientes", "clientes.db"), letter case ignored, with or
// without the ".db" that older installations' table files carry; nullptr when unknown.
const db::DefTabela* porTabela(const QString& tabela);

} // namespace esquema
