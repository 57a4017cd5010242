// A connection to the agency's database: a SQLite file on a local disk (one
// machine) or a PostgreSQL server (an office network), through Qt SQL.
//
// - Transactions nest: the outermost level is a real transaction, inner levels
//   are savepoints, so a post made inside another post's after-event commits
//   with it and a failure rolls back only its own level. Use db::Transacao
//   (transacao.h) rather than the raw calls.
// - A statement whose failure must be survived inside a transaction runs
//   through tentar(); any other failure inside a transaction fails it.
// - Outside a transaction every write is committed at once; SQLite runs in WAL
//   mode with full synchronous commits, so a write is on disk when it returns.
// - Read-only mode refuses every write of every table and query of the
//   connection, in the layer and in the database itself (fails closed).
// - A Database must outlive the Tables and Queries made on it.
#pragma once

#include "platform/db/definicao.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <memory>

namespace db {

enum class Backend { SQLite, PostgreSQL };

struct ConfigPostgres {
    QString host; // server name, address, or the socket folder ("/var/run/postgresql")
    int porta = 5432;
    QString banco;
    QString usuario;
    QString senha; // never logged nor shown
};

// What to do when a SQLite data folder lies on a network file system.
enum class PastaDeRede { Recusar, Avisar };

class Database : public QObject {
    Q_OBJECT
public:
    // Opens (creating when missing) the SQLite file. The folder must exist.
    // Throws db::Erro (Conexao, PastaDeRede).
    static std::unique_ptr<Database> abrirSqlite(const QString& arquivo, PastaDeRede rede = PastaDeRede::Recusar);
    // Opens an existing SQLite file only for reading (a cache another routine
    // builds): no WAL switch, nothing is ever written to the file, the
    // connection is in read-only mode. Throws db::Erro (Conexao).
    static std::unique_ptr<Database> abrirSqliteLeitura(const QString& arquivo);
    static std::unique_ptr<Database> abrirPostgres(const ConfigPostgres& config);
    ~Database() override;

    Backend backend() const;
    bool ehPostgres() const { return backend() == Backend::PostgreSQL; }
    // Unique Qt connection name of this connection.
    QString nomeConexao() const;
    // "SQLite /pasta/nivo.sqlite3" or "PostgreSQL servidor:5432/banco", for messages.
    QString descricao() const;
    // With PastaDeRede::Avisar on a network folder: the warning for the clerk.
    QString avisoRede() const;

    // Transactions (see db::Transacao). confirmar at the outermost level commits;
    // a failed commit rolls back and throws db::Erro (Gravacao).
    void iniciarTransacao();
    void confirmarTransacao();
    void desfazerTransacao();
    int nivelTransacao() const;

    // Connection-wide read-only mode (the read-only user switch). Not while a
    // transaction is open.
    void setSomenteLeitura(bool ligado);
    bool somenteLeitura() const;
    // Throws db::Erro (SomenteLeitura) in read-only mode.
    void exigirEscrita() const;

    // Schema from the declarations, on either backend; both are idempotent:
    // criarTabela creates the table or adds the declared columns it lacks (and
    // widens text columns on PostgreSQL), with its hidden row id and AutoInc
    // counters; criarIndices creates the key's unique index and the named indexes.
    void criarTabela(const DefTabela& def);
    void criarIndices(const DefTabela& def);
    bool existeTabela(const QString& tabela);
    // Physical column names of a table, in lower case, in physical order.
    QStringList colunas(const QString& tabela);

    // Runs `passo`, whose failure the caller means to survive inside a larger
    // transaction: inside a transaction it runs in a savepoint that is rolled
    // back when it throws (what it wrote goes), so the transaction stays usable
    // and the exception goes on to the caller; outside one it just runs.
    // Statements are not otherwise kept apart: on PostgreSQL a statement that
    // fails inside a transaction without this leaves it failed, and its commit
    // is refused (db::Erro Gravacao); SQLite undoes only the failed statement.
    void tentar(const std::function<void()>& passo);

    // One-line statements, values bound in order to the `?` placeholders (or to
    // `:name` placeholders by name). Values in the in-memory forms of valores.h.
    int executar(const QString& sql, const QVariantList& valores = {});
    int executar(const QString& sql, const QVariantMap& nomeados);
    // The first column of the first row, or an invalid QVariant without rows.
    QVariant valor(const QString& sql, const QVariantList& valores = {});
    // Every column of the first row (empty without rows; a null column is an
    // invalid QVariant), through the same prepared statements as valor().
    QVariantList linha(const QString& sql, const QVariantList& valores = {});

    // SQLite: a consistent copy of the whole database in one file (the live
    // file alone misses what still sits in its -wal file). The destination
    // must not exist. Throws db::Erro on PostgreSQL.
    void copiarPara(const QString& arquivo);

    // Every statement sent to the database, for tests and diagnostics (the SQL
    // text only: values never pass here).
    void setRastreio(std::function<void(const QString& sql)> rastreio);
    quint64 comandosExecutados() const;

    struct Impl;
    Impl& impl() const { return *d; }

signals:
    // After a write: the physical name of the table, or "" when it may be any.
    void tabelaAlterada(const QString& tabela);
    // After a rollback at any level.
    void transacaoDesfeita();
    // The connection is about to close; Tables and Queries drop their statements.
    void fechando();

private:
    explicit Database(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace db
