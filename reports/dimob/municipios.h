// The municipality tables of the tax files, read into memory once per export:
// `municipios` (the tax authority's four-digit codes, DIMOB) and
// `Municipios_ibge` (the IBGE's seven-digit codes, SPED). A name is found by
// chaveMunicipio, so "SÃO PAULO", "Sao Paulo" and "são paulo" are one city,
// and a name with an apostrophe ("Santa Bárbara d'Oeste") is found without
// any text of it reaching SQL.
//
// The DIMOB list cannot be shipped: an administrator imports the official
// file (importarMunicipios), a delimited text file (";", tab or ",", UTF-8 or
// Windows-1252, told apart by the bytes: a file that reads as neither is
// refused naming its line) with one municipality a line. Each line gives its name (the
// first field with letters, longer than a state's two), its code (the first
// field of digits only, of at most `digitos` digits) and, when it has one, its
// state (the first field that is a state's two letters); a header line and
// lines without a name and a code are passed over.
//
// Several states have a municipality of the same name ("Bom Jesus" is in
// five): the state decides, and a name found in more than one state is never
// settled by guessing. The rows replace the table's in one
// transaction: a file with no usable line changes nothing.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
}

namespace fiscal {

struct Municipio {
    QString nome;
    QString codigo;
    QString uf; // empty when the list did not give it
};

enum class ListaMunicipios {
    Dimob, // `municipios`: Municipio, Cod_municipio (4 digits), Uf
    Ibge,  // `Municipios_ibge`: Municipio, CodMun (7 digits)
};

// Two-letter state -> the IBGE's two-digit state code ("SP" -> "35"); empty
// when unknown.
QString codigoUfIbge(const QString& uf);

class TabelaMunicipios {
public:
    TabelaMunicipios() = default;
    explicit TabelaMunicipios(QList<Municipio> linhas);
    static TabelaMunicipios carregar(db::Database& banco, ListaMunicipios lista);

    struct Busca {
        std::optional<QString> codigo;
        bool ambiguo = false; // the name is in several states and none was given
    };
    // The code of a name in the state `uf` (a row's state is its own, or the
    // state of its IBGE code). Rows known to lie in another state than `uf`
    // do not count; among the rest, those known to lie in `uf` decide. When
    // what is left has one code (a row listed twice is one), that code; when
    // it has several (a name in several states and no `uf`, or states
    // unknown), the search is ambiguous and finds nothing.
    Busca procurar(const QString& nome, const QString& uf = {}) const;
    // procurar(...).codigo.
    std::optional<QString> codigo(const QString& nome, const QString& uf = {}) const;
    // Whether `codigo` is one of the table's codes (leading zeros ignored).
    bool temCodigo(const QString& codigo) const;
    bool vazia() const { return m_linhas.isEmpty(); }
    // By name, for the chooser.
    const QList<Municipio>& linhas() const { return m_linhas; }

private:
    QList<Municipio> m_linhas;
    QHash<QString, QList<qsizetype>> m_porChave;
};

// Reads an official list (see above). nullopt, with the reason in *erro,
// when no line gives a name and a code.
std::optional<QList<Municipio>> lerListaMunicipios(const QByteArray& conteudo, int digitos, QString* erro);

struct ResultadoImportacao {
    int linhas = 0;
    QString erro; // empty when imported
};
// Replaces the rows of the list's table with those of the file.
ResultadoImportacao importarMunicipios(db::Database& banco, const QString& arquivo, ListaMunicipios lista);

} // namespace fiscal
