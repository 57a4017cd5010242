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

// The data that must never be shown outside the screens that keep it: the
// passwords, the mail account and the backup utility's login. The one list
// the report generator, the reports role of a PostgreSQL server (papel_relatorios.h),
// the export and every other reader of "any table" obey.
// - a protected table: every column of it (Security, CfgEmail, backup);
// - a protected column of a table otherwise shown (Configuracoes' backup login).
struct DadoProtegido {
    QString tabela; // the declared table name
    QString coluna; // the declared column name; empty: the whole table
};
const QList<DadoProtegido>& dadosProtegidos();
// Letter case and a trailing ".db" ignored.
bool tabelaProtegida(const QString& tabela);
// True for the protected columns and for every column of a protected table.
bool colunaProtegida(const QString& tabela, const QString& coluna);
// The protected columns of a table that is not protected as a whole, as declared.
QStringList colunasProtegidas(const QString& tabela);

} // namespace esquema
