// The two page layouts every fixed report of the report form is made of, and
// the small reading helpers their queries share. A listing ("tabela"): the
// agency's header, the report's title and its filter lines, column headers,
// one line per row, and summary lines (totals computed by the caller from the
// same rows). A text ("texto"): the header and title, then lines of text, each
// bold or normal (the landlord statement, the estate report, the clients of a
// subdivision). A4, portrait or landscape; page numbers at the foot.
#pragma once

#include "platform/report/cabecalho_empresa.h"
#include "platform/report/fonte_dados.h"
#include "platform/text/currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <memory>

namespace db {
class Database;
class Field;
class Query;
} // namespace db
namespace relatorio {
class Relatorio;
}

namespace relatorios {

struct Coluna {
    QString titulo;
    QString campo; // the row's field
    qreal largura; // report pixels
    bool direita = false;
};

struct Listagem {
    QString titulo;      // bold capitals under the agency's block
    QStringList filtros; // lines under the title ("De: ...", "Até: ...")
    QList<Coluna> colunas;
    QStringList resumo; // summary lines, bold
    bool paisagem = false;
};

std::unique_ptr<relatorio::Relatorio> tabela(const relatorio::DadosEmpresa& empresa, const Listagem& l,
                                             std::unique_ptr<relatorio::LinhasDados> linhas, const QDateTime& agora);

struct Linha {
    QString texto;
    bool negrito = false;
};
std::unique_ptr<relatorio::Relatorio> texto(const relatorio::DadosEmpresa& empresa, const QString& titulo,
                                            const QStringList& filtros, const QList<Linha>& linhas,
                                            const QStringList& resumo, const QDateTime& agora);

// The agency's row of `Dados`. Throws db::Erro.
relatorio::DadosEmpresa empresa(db::Database& banco);

// Runs a select with the values bound in order, its columns typed as the
// fields of `tabela` declare (joined columns by `tipos`: column -> "Tabela.Campo").
// On PostgreSQL the query is not compiled by the server's JIT (its compile
// time passes the run time of these reports); the session's setting stays.
std::unique_ptr<db::Query> selecionar(db::Database& banco, const QString& sql, const QVariantList& valores,
                                      const char* tabela, const QList<QPair<QString, QString>>& tipos = {});
qint64 codigo(db::Field& f);       // a code kept as a number; 0 when null
QString textoNumero(db::Field& f); // "12" (no decimals), "" when null
QVariant moeda(Currency c);

// The sum of a money field over every row (walks the rows, then rewinds).
Currency soma(relatorio::LinhasDados& linhas, const QString& campo);

} // namespace relatorios
