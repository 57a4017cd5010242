// Reading Microsoft Access (.mdb) files, Jet 3 and Jet 4, through mdbtools, and
// copying chosen tables into an indexed SQLite cache that the program queries
// (the postal-code database is an Access file). Read-only: the Access file is
// never written.
//
// Texts come out as Unicode: Jet 4 files store UTF-16, Jet 3 files the Windows
// code page 1252 (unless the MDB_JET3_CHARSET environment variable names another).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

namespace mdb {

// A file that cannot be opened or read, a table that does not exist, a cache that
// cannot be written. what() is the Portuguese message (UTF-8).
class ErroMdb : public std::runtime_error {
public:
    explicit ErroMdb(const QString& mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// What a column holds, and the QVariant type its values come as.
enum class TipoColuna {
    Booleano, // bool
    Inteiro,  // qint64 (byte, integer, long integer)
    Real,     // double (single and double)
    Moeda,    // Currency (the exact four decimals of the file)
    Numerico, // QString: the exact decimal text ("123.45")
    DataHora, // QDateTime (wall-clock time as written, held in UTC so no zone moves it)
    Texto,    // QString (text and memo)
    Binario,  // QByteArray (binary and OLE objects)
    Outro,    // QString as mdbtools writes it (replication ids and the like)
};

struct Coluna {
    QString nome;
    TipoColuna tipo = TipoColuna::Outro;
    int tamanho = 0; // declared size in bytes (text: characters for Jet 3, bytes for Jet 4)
};

struct Indice {
    QString nome;
    QStringList colunas;
    bool primario = false;
    bool unico = false;
};

class ArquivoMdb {
public:
    // Opens the file read-only. Throws ErroMdb when it is missing or no Access file.
    explicit ArquivoMdb(const QString& caminho);
    ~ArquivoMdb();
    ArquivoMdb(const ArquivoMdb&) = delete;
    ArquivoMdb& operator=(const ArquivoMdb&) = delete;

    QString caminho() const;
    // 3 for Jet 3 (Access 97), 4 for Jet 4 (Access 2000-2003), 5 and up for the
    // later formats mdbtools knows.
    int versaoJet() const;

    // The user tables, in the file's catalogue order (system tables left out).
    QStringList tabelas() const;
    bool temTabela(const QString& tabela) const;
    // The columns of a table in their declared order. Throws ErroMdb for an
    // unknown table (names compare case-insensitively, as Access does).
    QList<Coluna> colunas(const QString& tabela) const;
    QStringList nomesColunas(const QString& tabela) const;
    // The table's own indexes (foreign-key indexes left out).
    QList<Indice> indices(const QString& tabela) const;

    // Calls `linha` with each row's values, in column order and file order, until
    // it returns false. A missing value, and an empty text (the file format does
    // not tell them apart here), is a null QVariant. Throws ErroMdb for an
    // unknown table.
    void lerLinhas(const QString& tabela, const std::function<bool(const QVariantList&)>& linha) const;
    // Every row of a table.
    QList<QVariantList> linhas(const QString& tabela) const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// An extra index the cache should have besides the Access file's own.
struct IndiceCache {
    QString tabela;
    QStringList colunas;
};

// Copies `tabelas` of the Access file `arquivoMdb` into the SQLite file
// `cacheSqlite`: one table per Access table, same names and columns, the Access
// file's indexes and the extra ones asked for. Does nothing when the cache was
// built from the same file (same size and modification time) with the same
// tables; otherwise builds a new cache in a temporary file beside it and puts it
// in place only when complete, so a failure leaves the previous cache as it was.
// Returns true when it (re)built the cache. Throws ErroMdb on failure.
bool construirCache(const QString& arquivoMdb, const QString& cacheSqlite, const QStringList& tabelas,
                    const QList<IndiceCache>& indicesExtras = {});
// True when construirCache would leave the cache as it is.
bool cacheAtualizado(const QString& arquivoMdb, const QString& cacheSqlite, const QStringList& tabelas);

} // namespace mdb
