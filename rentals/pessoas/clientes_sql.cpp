/*
 * Fills queries supplied by the caller with a person's properties, his lots, or the properties
 * that fit his wishes. Each routine sets the SQL first, then the column types, then binds the
 * values in the order of the question marks, and finally opens the query. The caller keeps
 * ownership of the query and reads the rows from it.
 */
#include "rentals/pessoas/clientes_sql.h"

#include "modelo/esquema.h"
#include "platform/db/query.h"

namespace clientes {

namespace {

// For rows that carry a table's own columns; an unknown table leaves the types untouched.
void tipar(db::Query& q, const char* tabela)
{
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(tabela)))
        q.setTipos(*def);
}

// The data-module query keeps the types it was given before (the numeric
// Status, Tipo, Modalidade and Loteamento of the property and lot tables):
// the names of the lists are read as the texts of their own tables.
void tiparNome(db::Query& q, const char* coluna, const char* tabela, const char* campo)
{
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(tabela)))
        if (const db::DefCampo* f = def->campo(QString::fromLatin1(campo)))
            q.setTipo(QString::fromLatin1(coluna), *f);
}

} // namespace

// The backslash must be doubled first; done later, it would also double the ones added before %
// and _. "50%" becomes "%50\%%", and an empty text becomes "%%", which matches any text. It works
// only in a LIKE that declares ESCAPE '\'.
QString padraoContem(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// The aliases status, modalidade and tipo carry names from the joined tables, although imoveis has
// code columns called the same. That is why the types are set column by column here and not with
// tipar.
void abrirImoveisDoCliente(db::Query& q, int codigo)
{
    q.setSql(QStringLiteral(
        "SELECT imoveis.codigo AS codigo, status.status AS status, modalidade.modalidade AS modalidade, "
        "classificacao.tipo AS tipo, imoveis.valor AS valor, imoveis.valor_venda AS valor_venda, "
        "imoveis.endereco AS endereco, imoveis.bairro AS bairro FROM imoveis "
        "LEFT JOIN status ON imoveis.status = status.codigo "
        "LEFT JOIN modalidade ON imoveis.modalidade = modalidade.codigo "
        "LEFT JOIN classificacao ON imoveis.tipo = classificacao.codigo "
        "WHERE imoveis.proprietario = ? ORDER BY imoveis.codigo"));
    if (const db::DefTabela* def = esquema::porTabela(QStringLiteral("Imoveis")))
        for (const char* c : {"Codigo", "Valor", "Valor_venda"})
            q.setTipo(QString::fromLatin1(c).toLower(), *def->campo(QString::fromLatin1(c)));
    tiparNome(q, "status", "Status", "Status");
    tiparNome(q, "modalidade", "Modalidade", "Modalidade");
    tiparNome(q, "tipo", "Classificacao", "Tipo");
    q.addBindValue(codigo);
    q.openAll();
}

// The subdivision's code and its name would both be called loteamento, so the code goes out under
// col::Cod. Rows are sorted by the name.
void abrirLotesDoCliente(db::Query& q, int codigo)
{
    q.setSql(
        QStringLiteral("SELECT lotes_.loteamento AS %1, loteamento.loteamento AS loteamento, lotes_.valor AS valor, "
                       "lotes_.lote AS lote, lotes_.quadra AS quadra FROM lotes_ INNER JOIN loteamento "
                       "ON loteamento.codigo = lotes_.loteamento WHERE lotes_.cliente = ? "
                       "ORDER BY loteamento.loteamento, lotes_.quadra, lotes_.lote")
            .arg(QLatin1String(col::Cod)));
    if (const db::DefTabela* def = esquema::porTabela(QStringLiteral("Lotes_")))
        for (const char* c : {"Valor", "Lote"})
            q.setTipo(QString::fromLatin1(c).toLower(), *def->campo(QString::fromLatin1(c)));
    tiparNome(q, "loteamento", "Loteamento", "Loteamento");
    q.addBindValue(codigo);
    q.openAll();
}

void abrirPotencial(db::Query& q, const Desejos& d, bool bairroOuCidade, std::optional<int> status)
{
    // An empty wish matches every filled-in district, but the COALESCE test still drops properties
    // whose district is null or blank. The city condition works the same way.
    const QString bairro = QStringLiteral("(COALESCE(bairro, '') <> '' AND nivo_dobra(bairro) LIKE nivo_dobra(?) "
                                          "ESCAPE '\\')");
    const QString cidade = QStringLiteral("(COALESCE(cidade, '') <> '' AND nivo_dobra(cidade) LIKE nivo_dobra(?) "
                                          "ESCAPE '\\')");
    QString sql = QStringLiteral("SELECT * FROM imoveis WHERE ((valor >= ? AND valor <= ?) OR "
                                 "(valor_venda >= ? AND valor_venda <= ?)) AND ");
    // The OR pair needs its own parentheses; without them the value ranges would bind only to the
    // district and the status only to the city. Both forms keep the district's question mark
    // before the city's, so the binding below serves either.
    sql +=
        bairroOuCidade ? QStringLiteral("(%1 OR %2)").arg(bairro, cidade) : bairro + QStringLiteral(" AND ") + cidade;
    if (status)
        sql += QStringLiteral(" AND status = ?");
    sql += QStringLiteral(" ORDER BY codigo");
    q.setSql(sql);
    tipar(q, "Imoveis");
    // Rent limits come first because valor is tested before valor_venda in the text.
    q.addBindValue(d.minimoAluguel.toDouble());
    q.addBindValue(d.maximoAluguel.toDouble());
    q.addBindValue(d.minimoCompra.toDouble());
    q.addBindValue(d.maximoCompra.toDouble());
    q.addBindValue(padraoContem(d.bairro));
    q.addBindValue(padraoContem(d.cidade));
    if (status)
        q.addBindValue(*status);
    q.openAll();
}

} // namespace clientes
