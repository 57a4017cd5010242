// The report generator against the database: the saved definitions (table
// Relatorios, on the agency's connection; no save rule, no action-log row) and
// the run of a built query, which happens only on a connection in read-only
// mode (SQLite with query_only, PostgreSQL in read-only transactions), so that
// whatever a definition holds nothing can change.
//
// What the command may read is enforced by the database before anything runs:
// - SQLite: the connection's authorizer (db::GuardaLeitura) compiles only
//   queries and refuses every read of a secret table or column it is asked
//   about, and the statement's compiled program is refused when it opens a
//   secret table or one of its indexes or reads a secret column;
// - PostgreSQL: the connection runs as the reports role, which the server lets
//   read only what a report may show; as a second fence the server plans the
//   statement first (one statement only, the extended protocol refuses more);
//   the plan's relations must not be secret, the scans of a table with
//   protected columns must not output them nor whole rows, no node may write,
//   and every function the plan calls must be a built-in that is not volatile
//   and does not run SQL text of its own (the *_to_xml family), or the
//   layer's nivo_dobra.
#pragma once

#include "reports/gerador/gerador_regras.h"

#include <memory>

namespace db {
class Database;
class Erro;
class Query;
} // namespace db
namespace configbanco {
struct LocalBanco;
}

namespace gerador {

// A saved definition's key and name, by name.
struct ItemLista {
    qint64 codigo = 0;
    QString nome;
};
QList<ItemLista> definicoesSalvas(db::Database& banco);
// Throws ErroGerador when the row is gone.
Definicao lerDefinicao(db::Database& banco, qint64 codigo);
// Inserts the definition and returns its Codigo. A text longer than its column
// (255) is refused with ErroGerador and nothing is written. Throws db::Erro.
qint64 salvarDefinicao(db::Database& banco, const Definicao& d);
// Deletes that row only; false when it was not there.
bool excluirDefinicao(db::Database& banco, qint64 codigo);

// A connection of its own to the agency's database, for the generator's runs
// only: SQLite opened for reading with query_only, PostgreSQL with every
// transaction read-only, as the reports role (papel_relatorios.h) and with a
// statement timeout. Throws db::Erro (on PostgreSQL also when the reports
// role is missing).
std::unique_ptr<db::Database> abrirConexaoLeitura(const configbanco::LocalBanco& local);
// Sets the database's guard on a read-only connection (done by the two
// functions around it too); call it on the thread that owns the connection
// when the query is then opened on another one.
void protegerLeitura(db::Database& leitura);

// Opens the query on a read-only connection, standing on its first row, rows
// read forward as the listing asks for them, and fills c.colunas. Throws
// ErroGerador: the connection is not read-only, a secret table or column was
// named ("... guarda dados protegidos ..."), the statement is not one query,
// or the database refused it (mensagemErroGerar(), the database's text after
// it); a run stopped through db::Interruptor says "Consulta cancelada.".
std::unique_ptr<db::Query> abrirConsulta(db::Database& leitura, Consulta& c);

// PostgreSQL: the longest a statement of the generator may work (the read
// connection's statement_timeout).
inline constexpr int TempoLimiteSegundos = 300;
QString mensagemTempoLimite();
// A failure while the rows are read (the listing's pages), as the clerk is
// told: cancelled, out of time, or the database's reason.
ErroGerador erroDaLeitura(const db::Erro& e, const QString& sql);

// The value of column `i` of the current row as the listing reads it.
QVariant valorColuna(db::Query& q, const Consulta& c, int i);

} // namespace gerador
