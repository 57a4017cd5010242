// What the database itself enforces on a read-only connection that runs
// statements a user wrote (the report generator's command), and the way to
// stop such a statement while it runs.
//
// - GuardaLeitura (SQLite): once set, the connection compiles only
//   queries. An authorizer callback allows reading (SELECT, column reads,
//   functions other than load_extension, recursive WITH) and refuses every
//   other action (PRAGMA, ATTACH, writes, DDL, transactions); each table and
//   column read is asked of `permitido` (column "" when a table is named
//   without reading a column, as in count(*)). A refusal makes the statement
//   fail when prepared; recusa() says what was refused. SQLite does not ask
//   the authorizer about every read it builds itself (the columns of
//   JOIN ... USING and NATURAL JOIN): programaLeProtegido() checks the compiled
//   program too. On PostgreSQL it does nothing: the server's own privileges
//   (a role that may read only what a report may show) and planoPostgres().
// - planoPostgres: the plan of one statement, as EXPLAIN (VERBOSE, FORMAT
//   JSON) gives it, sent through the extended protocol, so that a text with
//   more than one statement is refused by the server and nothing runs.
// - Interruptor: made on the thread that owns the connection, before the
//   statement starts; interromper() may then be called from any thread and
//   asks the database to stop the statement running now (SQLite
//   sqlite3_interrupt, PostgreSQL a cancel request). The statement fails with
//   its error; nothing else changes. It must not outlive the connection.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace db {

class Database;

class GuardaLeitura : public QObject {
    Q_OBJECT
public:
    // Physical (lower-case) table and column names.
    using Permissao = std::function<bool(const QString& tabela, const QString& coluna)>;

    // The connection's guard, set on first use and kept for the rest of the
    // connection's life (a later call replaces the permission). Owned by the
    // connection. Throws db::Erro when the SQLite handle cannot be reached.
    static GuardaLeitura& de(Database& banco, Permissao permitido);
    ~GuardaLeitura() override;

    // The last access refused since limpar(): "tabela", "tabela.coluna", or the
    // action ("PRAGMA query_only", "ATTACH", "INSERT clientes" ...); empty when none.
    QString recusa() const;
    // Whether that refusal was a table or column `permitido` denied.
    bool recusouDado() const;
    void limpar();
    // SQLite: whether `sql` holds more than one statement, by the database's
    // own parser (nothing runs; a text that does not compile after its first
    // statement counts as more). Always false on PostgreSQL.
    bool maisDeUmComando(const QString& sql);
    // SQLite: what the statement's compiled program would read that
    // `permitido` denies, decided from the program itself (EXPLAIN; nothing
    // runs), not from the statement's names: a table or index opened on the
    // root page of a protected table ("tabela"), or a protected column read
    // from a table's cursor ("tabela.coluna"), whatever the join, subquery,
    // CTE, window or view that brings them; an index holding a protected
    // column counts as the table. Empty when nothing protected is read, or the
    // statement does not compile (the run says why). Always empty on PostgreSQL.
    QString programaLeProtegido(const QString& sql);
    // SQLite: the parameters the statement takes, as the database itself
    // counts them (sqlite3_bind_parameter_count), each by its name ("" for a
    // bare ?); a caller binding values checks them first, as Qt's driver binds
    // more values than markers unsafely. Nothing when the statement does not
    // compile (the run says why); always nothing on PostgreSQL, whose server
    // refuses a mismatch itself.
    std::optional<QStringList> parametros(const QString& sql);

    struct Estado;

private:
    GuardaLeitura(Database& banco, Permissao permitido);
    void soltar();

    Database* m_banco = nullptr; // null once the connection closes
    std::unique_ptr<Estado> m_estado;
};

// PostgreSQL only; `sql` with $1..$n placeholders, `valores` in the in-memory
// forms of valores.h. Throws db::Erro (Comando) with the server's text.
QByteArray planoPostgres(Database& banco, const QString& sql, const QVariantList& valores);

class Interruptor {
public:
    explicit Interruptor(Database& banco);
    ~Interruptor();
    Interruptor(const Interruptor&) = delete;
    Interruptor& operator=(const Interruptor&) = delete;

    void interromper();

    struct Estado;

private:
    std::unique_ptr<Estado> m_estado;
};

} // namespace db
