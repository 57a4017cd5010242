// The declared shape of a table: what the data module declares for each table
// object (fields in declared order, key, named indexes). The schema registry of
// the application fills these; the dataset layer creates tables from them and
// binds its fields by them.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace db {

// The column types of the data model, as the stored tables and the exported
// files name them.
enum class TipoCampo {
    String,   // String(n): text of at most n characters (n = 20 when not given)
    Float,    // 8-byte floating point
    Currency, // money, fixed point with four decimals (the Currency type)
    Date,
    Time,
    DateTime,
    Boolean,
    Integer, // 32-bit signed
    AutoInc, // 32-bit number given by the database on insert, read-only
    Memo,    // text of any length (n = bytes kept in the record by older databases)
    Blob,    // binary data (pictures)
    Lookup,  // not stored: computed from another table
};

// How grids and edits show a number, where it differs from its type's own way.
enum class Exibicao {
    Padrao,   // as the type says
    Dinheiro, // a Float shown as money, two decimals
    Numero,   // a Currency shown as a plain number, without the currency symbol
};

struct DefCampo {
    QString nome; // declared name, with the stored spelling ("Proprietário")
    TipoCampo tipo = TipoCampo::String;
    int tamanho = 0;  // String(n) and Memo(n)
    QString mascara;  // edit mask of data-aware edits ("99.999-999")
    QString mostrado; // texts shown for true and false ("Sim;Não")
    // Lookup fields: the value of `lookupResultado` in `lookupTabela` on the row
    // whose `lookupChave` equals this table's `lookupCampo`.
    QString lookupTabela;
    QString lookupChave;
    QString lookupResultado;
    QString lookupCampo;
    Exibicao exibicao = Exibicao::Padrao;
};

struct DefIndice {
    QString nome;          // "IdxVencimento"
    QStringList campos;    // declared field names, in order
    bool semCaixa = false; // case-insensitive
    bool unico = false;
    // A plain index for the program's own look-ups (rents of a property, slips
    // by number), not one of the orders the data module declares: it never
    // orders a table object and the updater needs no knowledge of it.
    bool desempenho = false;
    // A partial index: when not empty, it holds only the rows where at least one
    // of these declared fields is null (condicaoAlgumNulo gives the condition),
    // so a statement with the same condition reads only those rows.
    QStringList seNulo;
};

struct DefTabela {
    QString objeto;         // table object name ("TblCliente"), kept in action-log rows
    QString tabela;         // table name ("Clientes")
    QList<DefCampo> campos; // in declared order
    QStringList chave;      // key fields; empty for tables without a key column
    QList<DefIndice> indices;
    bool filtroSemCaixa = false; // filters compare text ignoring case
    QString ordem;               // index the table object is ordered by ("IdxVencimento"); empty: the key
    // Columns the stored table holds that the data module does not declare: they
    // are created with the table but are not reachable through the table object.
    QList<DefCampo> colunasExtras;

    const DefCampo* campo(const QString& nome) const
    {
        for (const auto& c : campos)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
};

} // namespace db
