// The municipality tables of the tax files, read into memory once per export:
// `municipios` (the tax authority's four-digit codes, DIMOB) and
// `Municipios_ibge` (the IBGE's seven-digit codes, SPED). A name is found by
// chaveMunicipio, so "SÃO PAULO", "Sao Paulo" and "são paulo" are one city,
// and a name with an apostrophe ("Santa Bárbara d'Oeste") is found without
// any text of it reaching SQL.
//
// The DIMOB list cannot be shipped: an administrator imports the official
// file (importarMunicipios), a delimited text file (";", tab or ",", UTF-8 or
// Windows-1252) with one municipality a line. Each line gives its name (the
// first field with letters, longer than a state's two) and its code (the
// first field of digits only, of at most `digitos` digits); a header line and
// lines without both are passed over. The rows replace the table's in one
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
};

enum class ListaMunicipios {
    Dimob, // `municipios`: Municipio, Cod_municipio (4 digits)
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

    // The code of a name. With `uf`, among several municipalities of that
    // name the one whose IBGE code belongs to the state (the SPED list); else
    // the first by code.
    std::optional<QString> codigo(const QString& nome, const QString& uf = {}) const;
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
