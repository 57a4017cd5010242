// SQL text run on the connection (and inside its open transaction), with every
// value bound: `?` placeholders through addBindValue(), or `:name` ones through
// bind(). Never glue a value into the text.
//
// Select: open() runs it and stands on the first row (eof() when none); next()
// walks forward. openAll() keeps every row in memory for random access
// (first/prior/last/moveTo/valueAt) — for reports and grids over a bounded
// result. Fields are read by column name as in a table (ignoring case): their
// types come from the backend, or from setTipos() for columns named as a
// table's fields (SQLite gives dates as text and money as a plain number).
// A column named nivo_rid (the hidden row id, as "SELECT *" brings it) is
// never a field. A failure while the rows are read (open(), openAll(),
// next()) throws db::Erro and closes the query: it never looks like the end of
// the data.
//
// setEmLotes(true) before open(): on PostgreSQL the rows come from the server
// as they are read instead of the whole result at once (SQLite always reads
// them so); no other statement may run on the connection until the query is
// closed or at its end.
//
// execSql() runs any other statement and returns the rows it affected; in
// read-only mode it refuses every statement that is not a select.
#pragma once

#include "platform/db/definicao.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <memory>

namespace db {

class Database;
class Field;

class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Database& banco, const QString& sql = {}, QObject* parent = nullptr);
    ~Query() override;

    Database& banco() const;

    // A new text closes the query and clears the bound values.
    void setSql(const QString& sql);
    QString sql() const;
    void bind(const QString& nome, const QVariant& valor); // ":nome" or "nome"
    void addBindValue(const QVariant& valor);              // the next `?`
    void clearBinds();
    void setEmLotes(bool ligado);

    // Column types by name: every column named as a field of `def` takes its type
    // (and shown texts); setTipo for one column.
    void setTipos(const DefTabela& def);
    void setTipo(const QString& coluna, const DefCampo& campo);

    void open();
    void openAll();
    void close();
    bool active() const;

    bool next();
    bool eof() const;
    bool bof() const;
    // With openAll() only:
    bool first();
    bool prior();
    bool last();
    bool moveTo(qint64 linha);
    qint64 recordCount() const; // openAll(): the rows; open(): the rows read so far
    qint64 currentRow() const;
    QVariant valueAt(qint64 linha, int coluna) const;
    QString displayTextAt(qint64 linha, int coluna) const;

    int fieldCount() const;
    Field& field(int indice);
    Field& campo(const QString& nome);
    Field* findField(const QString& nome);

    int execSql();

signals:
    void dadosMudaram();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db
