// The postal-code database: the Access file Banco/bd_cep.mdb under the program
// folder, read through an indexed SQLite cache beside it (bd_cep.sqlite3),
// rebuilt whenever the Access file changes. The people, property and lot
// screens look a typed code up in its tables tblLogradouros (street: Cep,
// Descricao, CodigoBairro, CodigoCidade), tblBairros (Codigo, Descricao) and
// tblCidades (Codigo, Descricao, UF).
//
// A missing or unreadable Access file leaves the connection closed: nothing is
// shown, and the screens leave the address as typed.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

namespace db {
class Database;
}

namespace cep {

// The tables copied into the cache, and the columns each screen looks up by.
struct TabelaCep {
    QString tabela;
    QStringList indice; // columns of the cache's extra index; empty: none
};
QList<TabelaCep> tabelasPadrao();

QString arquivoMdb(const QString& pastaPrograma);   // <programa>/Banco/bd_cep.mdb
QString arquivoCache(const QString& pastaPrograma); // <programa>/Banco/bd_cep.sqlite3

// Brings the cache up to date with the Access file (rebuilt when the file
// changed) and opens it read-only. nullptr when the Access file is missing or
// cannot be read, or a table is missing (the reason in *erro, for the error
// log; nothing for the clerk).
std::unique_ptr<db::Database> abrir(const QString& arquivoMdb, const QString& arquivoCache,
                                    const QList<TabelaCep>& tabelas = tabelasPadrao(), QString* erro = nullptr);
// The Access file is read by the reader program (platform/db/mdb_isolado.h)
// of the program folder, or the one named here (tests; empty: the program
// folder's again).
void definirLeitor(const QString& programaLeitor);
QString leitor();
// The same for a program folder.
std::unique_ptr<db::Database> abrirDoPrograma(const QString& pastaPrograma, QString* erro = nullptr);

// The code as the lookup takes it: every "-" and "." removed.
QString limpar(const QString& cepDigitado);

// What the lookup found. The street's table gives the address; its
// neighbourhood and city rows may be missing: each step fails on its own and
// leaves its fields empty (std::nullopt), so the screen keeps what was typed.
struct Endereco {
    QString logradouro;
    std::optional<QString> bairro;
    std::optional<QString> cidade;
    std::optional<QString> uf;
};

// Looks a typed code up. std::nullopt when the street is not found (or the
// database fails): the screen changes nothing.
std::optional<Endereco> buscar(db::Database& cache, const QString& cepDigitado);

} // namespace cep
