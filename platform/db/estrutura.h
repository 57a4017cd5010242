// What a database holds, read from its own catalog (SQLite and PostgreSQL):
// its tables, each table's columns with their stored types and sizes, and its
// indexes and triggers. The database updater compares it with the layout a new database
// gets; tests compare an updated database with a new one.
//
// Types are given in one spelling on both backends, as the layer declares
// them: "VARCHAR(255)", "REAL", "TEXT", "INTEGER", "NUMERIC(19,4)", "DOUBLE
// PRECISION", "DATE", "TIME", "TIMESTAMP", "BOOLEAN", "BIGINT", "BYTEA".
// Names are the stored (lower-case) ones. An index is described by its
// uniqueness and its list of columns or expressions, normalised so that the
// same index reads the same whoever created it ("nivo_dobra(nome),nivo_rid").
// The indexes SQLite makes by itself (a primary key's) are not listed.
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace db {

class Database;
struct DefCampo;

struct EstruturaColuna {
    QString nome; // "descricao"
    QString tipo; // "VARCHAR(80)"
};

struct EstruturaIndice {
    QString nome;      // "alugueis__idxvencimento"
    QString definicao; // "vencimento" (columns or expressions, in order)
    bool unico = false;
    bool operator==(const EstruturaIndice& o) const
    {
        return nome == o.nome && definicao == o.definicao && unico == o.unico;
    }
};

struct EstruturaTabela {
    QString nome;
    QList<EstruturaColuna> colunas; // in stored order
    QList<EstruturaIndice> indices; // by name
    QStringList gatilhos;           // names of the table's own triggers (the AutoInc counters)

    const EstruturaColuna* coluna(const QString& nome) const;
    const EstruturaIndice* indice(const QString& nome) const;
};

// Every table of the connection's schema, by stored name (the backend's own
// bookkeeping tables, sqlite_*, left out). Throws db::Erro.
QMap<QString, EstruturaTabela> lerEstrutura(Database& banco);

// The width of a text type ("VARCHAR(80)" gives 80); 0 for any other type.
int larguraTexto(const QString& tipo);
// The family of a stored type without its size ("VARCHAR(80)" gives "VARCHAR").
QString familiaTipo(const QString& tipo);

// The stored type `campo` gets in a new table on this
// connection's backend, in the spelling above.
QString tipoArmazenado(Database& banco, const DefCampo& campo);

// After statements that changed a table's shape outside the layer's own
// schema calls: the connection forgets what it cached of that table (its
// column list and prepared statements).
void esquecerEstrutura(Database& banco, const QString& tabela);

} // namespace db
