// The agency's database as the data module finds it: opened where the
// database name points, created with every table and the seed rows when new,
// the station's own small file for `Atualiza`, the start-up purge of the action
// log, and the shared routines that run SQL of their own (codes, lots).
// Every routine takes the connection, so tests and tools use them without a
// data module.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <memory>

namespace db {
class Database;
class Erro;
class Table;
struct DefTabela;
} // namespace db

namespace configbanco {
struct LocalBanco;
}

namespace dmbanco {

struct BancoAberto {
    std::unique_ptr<db::Database> banco;
    bool criado = false; // the database was new and received the schema and seed rows
};

// Opens the database of a location. The embedded default's folder is created
// when missing; any other data folder must exist (a missing one is an unmounted
// disk or a typing error, never a reason to start an empty database). A
// database without any table of the data model (first run, an empty
// PostgreSQL database) is created as criarSeVazio says. Throws db::Erro.
BancoAberto abrir(const configbanco::LocalBanco& local);

// Why the agency's database could not be opened or prepared, for the clerk:
// the layer's message, with the backend's own words when the message alone
// does not say them, and what to do when the server refused the tables to
// this login (a database restored without handing its tables to the
// program's user).
QString motivoAbertura(const db::Erro& erro);

// True when no table of the data model exists in the database.
bool semTabelas(db::Database& banco);

// When the database holds no table of the data model: every table (except the
// station's own `Atualiza`) with its indexes and the seed rows, in one
// transaction that other stations starting at the same moment wait for.
// Returns whether it created them. Throws db::Erro (nothing is left half made).
bool criarSeVazio(db::Database& banco);

// Whether a table lives in the station's own file rather than in the database.
bool ehTabelaLocal(const db::DefTabela& tabela);

// The station's own file: Banco/atualiza.sqlite3 under the program folder,
// created with its table when missing. Throws db::Erro.
QString arquivoLocal(const QString& pastaPrograma);
std::unique_ptr<db::Database> abrirLocal(const QString& pastaPrograma);

// The action log keeps 90 days: deletes the rows dated before hoje - 90 (a row
// dated exactly hoje - 90 stays). Returns the rows deleted. Throws db::Erro.
int purgarLog(db::Database& banco, const QDate& hoje);

// Packs a table after mass deletes. PostgreSQL: VACUUM of the table, which must
// run outside any transaction (throws db::Erro (Estado) inside one). SQLite
// cannot pack one table and a whole-file VACUUM takes seconds on a large
// database: nothing is done, the freed pages are reused by the next rows.
void compactar(db::Database& banco, const QString& tabela);
// The data module's routine: closes the table, then packs it. The table stays
// closed (the start-up opens it again).
void CompactaTabela(db::Table& tabela);

// The start-up clean-up: purgarLog, then compactar of the log when the purge
// worked. Failures are silent (the rows stay for the next start); returns
// whether both worked.
bool limparLog(db::Database& banco, const QDate& hoje) noexcept;

// The largest code the program keeps: codes are whole numbers the screens and
// rules hold as `int`.
inline constexpr double CodigoMaximo = 2147483647.0;

// "Highest code + 1" of a table whose `Codigo` is a plain number (`Clientes`,
// `Imoveis`): 1 for an empty table. Call it inside the transaction that posts
// the new record (db::Transacao): it takes the table's allocation lock there,
// so two stations saving at the same moment get different codes. Throws
// db::Erro (Estado) outside a transaction, and (ValorInvalido, saying which
// table and code) when the next code would pass CodigoMaximo: it never
// returns a code that cannot be stored and read back.
double proximoCodigo(db::Database& banco, const QString& tabela);

// The number of lots of the block with the most lots in a subdivision (code
// as text, bound as a number). A subdivision without lots, or a code that is
// not a number, throws db::Erro to the caller.
int totalLotesMaiorQuadra(db::Database& banco, const QString& loteamento);

} // namespace dmbanco
