// The PostgreSQL role the report generator's connection runs as. It may read
// only what a report may show: every table of the database but the protected
// ones, and of a table with protected columns only the other columns
// (esquema::dadosProtegidos). The server itself then refuses the rest, however
// a statement is written, and its catalogue views (pg_stats,
// information_schema) show only what the role may read.
//
// - One role per database of the server: nome() is "<database>_relatorios".
//   It cannot log in; the database owner is made a member of it, and the
//   generator's connection, opened with the owner's login, takes it at once
//   (assumir(): SET ROLE). A statement could only leave it through set_config,
//   which the generator's plan check refuses with every other volatile function.
// - criar(): on a connection that may create roles (the network wizard's
//   administrator): the role when missing, and the owner made its member.
// - ajustar(): on the owner's connection: everything the role held on the
//   database's tables is revoked, then SELECT is granted on what may be
//   shown. Run when a database gets its tables and by the updater (migrel),
//   so that a table or column added later follows.
// - preparar(): what a new database and the updater do: criar() when the role
//   is missing and this connection may create it, then ajustar() when the role
//   exists. False when the role is missing (the administrator must run the
//   wizard); throws db::Erro on any other failure.
// - emDia(): whether the role exists, this connection may take it, and its
//   privileges are exactly those.
#pragma once

#include <QtCore/QString>

namespace db {
class Database;
}

namespace papelrelatorios {

QString nome(const QString& banco);
// The role of the database this connection is on.
QString nomeDoBanco(db::Database& banco);

void criar(db::Database& administrador, const QString& banco, const QString& dono);
bool existe(db::Database& banco);
void ajustar(db::Database& banco);
bool preparar(db::Database& banco);
bool emDia(db::Database& banco);

// SET ROLE on the generator's connection. Throws db::Erro (Conexao) with the
// clerk's message when the role is missing or cannot be taken.
void assumir(db::Database& leitura);

} // namespace papelrelatorios
