// A table object: the rows of one table of the data model, in an order, through
// a filter, with a current record and a state (browse, edit, insert), and the
// before/after events that the data module's save rules hang on.
//
// Cursor. open() reads no rows; the first record is fetched when something
// first needs it. Rows come in pages; order, filter and search run in the
// database, so a table of a million rows opens and walks at once. first() sets
// bof(), last() sets eof(); next() past the last row sets eof() and stays.
// Navigating while editing posts the changes (or cancels an untouched insert).
//
// Editing. insert()/append() start a new record (onNewRecord may fill it),
// edit() re-reads the current row and edits it (on an empty table it inserts,
// unless setEditaVaziaInsere(false)), post() writes it, cancel() drops the
// changes, remove() deletes the current row. A post outside a transaction is
// committed, on disk, when it returns; inside one (db::Transacao) it commits
// with it. If the write or the commit fails, onPostError is called, the record
// stays in its state with the changes, and the db::Erro propagates. The
// events run outside the post's own transaction: beforePost before it begins,
// afterPost once it is committed; wrap a rule in a db::Transacao when its
// writes must stand or fall together. Only the changed columns are written.
//
// The silent veto: an event that throws db::Abortar (db::abortar()) stops the
// operation: nothing is written, no message, the record keeps its state and
// changes, and the call returns false. Other exceptions from events propagate
// after the table is left consistent. Events may re-enter the table (a post in
// an after-post): each operation finishes its own work before its after-event.
// Scroll events come from first/last/next/prior/moveTo/locate/gotoBookmark,
// insert and remove; open, refresh and a new filter or order fire none.
//
// Rows are addressed through the hidden row id (nivo_rid, see nomes.h), so
// tables without a key column are editable. A physical column that no field
// declares is never read nor written.
//
// For grids: recordCount(), currentRow(), valueAt()/displayTextAt() read any
// row without moving the cursor (cheap near the rows already read: a page is
// fetched around a row that is not in memory), and the signals tell when to
// repaint. While inserting, the new record is not among the rows: the fields
// hold it, currentRow() is where a grid shows it (before the row that was
// current; recordCount() after append()), and recordCount() leaves it out.
// While editing, valueAt() of the current row gives the edited values.
#pragma once

#include "platform/db/definicao.h"
#include "platform/db/erro.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>

namespace db {

class Database;
class Field;
class Filtro;
class Table;

enum class Estado { Inativo, Navegacao, Edicao, Insercao };

// What onPostError decides: let the error propagate, or drop it silently
// (like the veto: the record stays in its state).
enum class AcaoErro { Falhar, Silenciar };

struct Eventos {
    using Evento = std::function<void(Table&)>;
    Evento beforeInsert, afterInsert; // insert() and append()
    Evento onNewRecord;               // fills the new record; its changes do not count as the clerk's
    Evento beforeEdit, afterEdit;
    Evento beforePost, afterPost;
    Evento beforeCancel, afterCancel;
    Evento beforeDelete, afterDelete;
    Evento beforeScroll, afterScroll; // every navigation, insert and delete
    std::function<AcaoErro(Table&, const Erro&)> onPostError;
};

struct OpcoesLocalizar {
    bool semCaixa = false; // ignoring case (and accents)
    bool parcial = false;  // texts that start with the value
};

// A saved position: the row's hidden id.
struct Marcador {
    qint64 rid = 0;
    bool valido() const { return rid != 0; }
};

class Table : public QObject {
    Q_OBJECT
public:
    Table(Database& banco, const DefTabela& def, QObject* parent = nullptr);
    ~Table() override;

    Database& banco() const;
    const DefTabela& definicao() const;
    QString tableName() const; // declared ("Clientes")
    QString objeto() const;    // table object ("TblCliente")

    // Fields in declared order. campo() ignores case and throws
    // db::Erro (CampoInexistente) for an unknown name; findField() gives nullptr.
    int fieldCount() const;
    Field& field(int indice);
    Field& campo(const QString& nome);
    Field* findField(const QString& nome);

    // Opening. open() checks the physical columns (metadata only, no rows).
    void open();
    void close();
    bool active() const;
    // Re-reads: caches dropped, the current row re-read (or the next one when it
    // is gone).
    void refresh();

    // Order by a named index of the declaration ("" = the key, else insertion order).
    void setIndexName(const QString& indice);
    QString indexName() const;

    // Filter. The text form parses on activation; a bad text or an unknown field
    // throws db::Erro (Filtro) and the previous filter stays in force.
    void setFilter(const QString& texto);
    QString filter() const;
    void setFiltered(bool ligado);
    bool filtered() const;
    void setFiltro(const Filtro& filtro); // structured form; sets filtered()
    void limparFiltro();                  // filter off and cleared

    // Navigation (false when vetoed or when it did not move).
    bool first();
    bool last();
    bool next();
    bool prior();
    bool eof();
    bool bof();
    bool isEmpty();
    qint64 recordCount();
    qint64 recNo();            // 1-based, 0 without a record
    qint64 currentRow();       // 0-based, -1 without a record
    bool moveTo(qint64 linha); // 0-based
    bool locate(const QStringList& campos, const QVariantList& valores, OpcoesLocalizar opcoes = {});
    bool locate(const QString& campo, const QVariant& valor, OpcoesLocalizar opcoes = {});
    Marcador bookmark();
    bool gotoBookmark(const Marcador& marcador);

    // Rows for a grid, without moving the cursor and without events. The row
    // being edited shows its edited values. Null/"" past the end.
    QVariant valueAt(qint64 linha, int campo);
    QString displayTextAt(qint64 linha, int campo);
    // The given fields (by index) of every row in the table's order and
    // filter, read in one statement without moving the cursor, without events
    // and without the rows a grid reads (a lookup list of thousands of rows
    // needs two columns of each, not all of them). One list per field, the
    // rows in order, values in the in-memory forms; the row being edited shows
    // its edited values. Throws db::Erro (CampoInexistente) for a bad index.
    QList<QVariantList> lerColunas(const QList<int>& campos);

    // Editing.
    Estado state() const;
    bool modified() const;
    bool insert();
    bool append();
    bool edit();
    bool post();
    bool cancel();
    bool remove();

    void setReadOnly(bool ligado); // the table refuses insert, edit and delete
    bool readOnly() const;
    void setEditaVaziaInsere(bool ligado);

    Eventos& eventos();

signals:
    void estadoMudou();          // state() changed (open, close, edit, insert, post, cancel)
    void registroMudou();        // the current record moved or was re-read
    void dadosMudaram();         // rows, order, filter or count may have changed: re-read everything
    void campoMudou(int indice); // a field of the record being edited changed

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db
