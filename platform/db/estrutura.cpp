/*
 * Reads from the database catalog which tables, columns, indexes and triggers exist, and brings
 * types and index definitions to one spelling so that they compare as plain text on both backends.
 * lerEstrutura picks the reader for the backend, and either one fills a map keyed by table name.
 * Columns must be read first, because they create the entries that indexes and triggers are then
 * attached to. tipoArmazenado sends a declared field through the same type spelling, so its answer
 * can be compared with a column read from the catalog.
 */
#include "platform/db/estrutura.h"

#include "platform/db/database_p.h"
#include "platform/db/nomes.h"

#include <QtCore/QRegularExpression>

namespace db {

namespace {

// One spelling of a stored type on both backends.
QString normalizarTipo(const QString& bruto)
{
    // "character varying(40)" becomes "CHARACTER VARYING(40)"; the first 17 characters are the
    // type name, so mid(17) keeps "(40)" and the result is "VARCHAR(40)". "numeric(15, 2)" ends as
    // "NUMERIC(15,2)".
    QString t = bruto.simplified().toUpper();
    t.replace(QStringLiteral(" ("), QStringLiteral("("));
    t.replace(QStringLiteral(", "), QStringLiteral(","));
    if (t.startsWith(QLatin1String("CHARACTER VARYING")))
        t = QStringLiteral("VARCHAR") + t.mid(17);
    else if (t == QLatin1String("TIME WITHOUT TIME ZONE"))
        t = QStringLiteral("TIME");
    else if (t == QLatin1String("TIMESTAMP WITHOUT TIME ZONE"))
        t = QStringLiteral("TIMESTAMP");
    return t;
}

// The columns or expressions of an index statement, as one comparable text;
// a partial index adds its condition after " where ". The condition is kept
// without brackets (PostgreSQL writes back "((iptu IS NULL) OR ...)" for what
// was created as "iptu IS NULL OR ..."): the conditions the layer writes are
// plain lists of alternatives, so the grouping is never what tells two apart.
QString normalizarIndice(const QString& sql)
{
    // The column list is the first bracket after ON, which skips the index and table names and
    // PostgreSQL's "USING btree". Without an ON the search starts at the beginning.
    const qsizetype on = sql.indexOf(QLatin1String(" ON "), 0, Qt::CaseInsensitive);
    const qsizetype abre = sql.indexOf(QLatin1Char('('), on < 0 ? 0 : on);
    qsizetype fecha = -1;
    // Counts nesting so that the bracket closing a call such as nivo_dobra(nome) is not taken for
    // the end of the list.
    for (qsizetype i = abre + 1, nivel = 1; abre >= 0 && i < sql.size(); ++i) {
        if (sql.at(i) == QLatin1Char('('))
            ++nivel;
        else if (sql.at(i) == QLatin1Char(')') && --nivel == 0) {
            fecha = i;
            break;
        }
    }
    // No complete bracket pair: the whole statement, lowercased and with single spaces, serves as
    // the comparable text.
    if (abre < 0 || fecha <= abre)
        return sql.simplified().toLower();
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    static const QRegularExpression conversoes(QStringLiteral("::(text|character varying(\\(\\d+\\))?)"));
    // The order matters: the cast and "nulls first" patterns contain spaces, so they must go
    // before the spaces do. "nivo_dobra((nome)::text) NULLS FIRST, nivo_rid" becomes
    // "nivo_dobra((nome)),nivo_rid", and the loop below makes it "nivo_dobra(nome),nivo_rid".
    QString d = sql.mid(abre + 1, fecha - abre - 1).toLower();
    d.remove(QLatin1Char('"'));
    d.remove(conversoes);
    d.replace(QLatin1String(" nulls first"), QString());
    d.remove(espacos);
    static const QRegularExpression parenteses(QStringLiteral("\\(\\(([^()]*)\\)\\)"));
    // One pass takes off a single layer, "(((a)))" to "((a))", so it repeats until the text no
    // longer changes.
    for (QString antes; antes != d;) {
        antes = d;
        d.replace(parenteses, QStringLiteral("(\\1)"));
    }
    // Searched from the closing bracket on, so nothing inside the column list is taken for the
    // condition. The 7 below is the length of " WHERE ".
    const qsizetype onde = sql.indexOf(QLatin1String(" WHERE "), fecha, Qt::CaseInsensitive);
    if (onde >= 0) {
        QString c = sql.mid(onde + 7).toLower();
        c.remove(QLatin1Char('"'));
        c.remove(QLatin1Char('('));
        c.remove(QLatin1Char(')'));
        c = c.simplified();
        d += QLatin1String(" where ") + c;
    }
    return d;
}

// normalizarIndice keeps only columns and condition, so uniqueness has to be read from the
// statement separately.
bool ehUnico(const QString& sql)
{
    return sql.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
}

// Rows of a catalog query, every column as text.
QList<QStringList> linhas(Database& banco, const QString& sql, int colunas)
{
    // Uses a query of its own and copies every row out before returning, so callers hold no open
    // result. A NULL column arrives as an empty text.
    QSqlQuery c = banco.impl().novaConsulta();
    // PostgreSQL streams a forward-only result row by row, and the savepoint
    // released after the statement (inside a transaction) would cut it short.
    c.setForwardOnly(!banco.ehPostgres());
    banco.impl().executarTexto(c, sql, true);
    QList<QStringList> r;
    while (c.next()) {
        QStringList l;
        for (int i = 0; i < colunas; ++i)
            l << c.value(i).toString();
        r << l;
    }
    return r;
}

// Names are lowercased throughout, since SQLite keeps them as they were typed. The underscore in
// the LIKE pattern is escaped because a bare one matches any character.
void lerSqlite(Database& banco, QMap<QString, EstruturaTabela>& r)
{
    for (const QStringList& l :
         linhas(banco,
                QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                               "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                               "ORDER BY m.name, p.cid"),
                3)) {
        EstruturaTabela& t = r[l[0].toLower()];
        t.nome = l[0].toLower();
        t.colunas.append({l[1].toLower(), normalizarTipo(l[2])});
    }
    // Indexes that SQLite makes itself for a UNIQUE or PRIMARY KEY constraint have no statement
    // and are left out. The lookup uses find(), so an index of an unlisted table adds no empty
    // entry.
    for (const QStringList& l : linhas(banco,
                                       QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_master "
                                                      "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
                                       3)) {
        auto it = r.find(l[0].toLower());
        if (it != r.end())
            it->indices.append({l[1].toLower(), normalizarIndice(l[2]), ehUnico(l[2])});
    }
    for (const QStringList& l :
         linhas(banco, QStringLiteral("SELECT tbl_name, name FROM sqlite_master WHERE type = 'trigger' ORDER BY name"),
                2)) {
        auto it = r.find(l[0].toLower());
        if (it != r.end())
            it->gatilhos << l[1].toLower();
    }
}

// Takes ordinary and partitioned tables of the current schema only. System columns have numbers
// below 1, and dropped columns stay in the catalog with a mark, so both are filtered out. Names
// are kept in the catalog's own case.
void lerPostgres(Database& banco, QMap<QString, EstruturaTabela>& r)
{
    for (const QStringList& l :
         linhas(banco,
                QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod) "
                               "FROM pg_attribute AS a JOIN pg_class AS c ON c.oid = a.attrelid "
                               "JOIN pg_namespace AS n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
                               "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum"),
                3)) {
        EstruturaTabela& t = r[l[0]];
        t.nome = l[0];
        t.colunas.append({l[1], normalizarTipo(l[2])});
    }
    // Unlike the SQLite reader, this also lists the indexes behind primary key and unique
    // constraints.
    for (const QStringList& l : linhas(banco,
                                       QStringLiteral("SELECT tablename, indexname, indexdef FROM pg_indexes "
                                                      "WHERE schemaname = current_schema() ORDER BY indexname"),
                                       3)) {
        auto it = r.find(l[0]);
        if (it != r.end())
            it->indices.append({l[1], normalizarIndice(l[2]), ehUnico(l[2])});
    }
    // Internal triggers, such as those PostgreSQL makes for foreign keys, are skipped. For a
    // schema named vendas the function body must contain "vendas" in double quotes followed by a
    // dot.
    for (const QStringList& l :
         linhas(banco,
                // A trigger whose function reaches the AutoInc routine without
                // naming its schema (as older versions made them) fails under the
                // empty search path of a restore: it is read under another name,
                // so that the updater makes it again.
                QStringLiteral("SELECT c.relname, t.tgname || CASE WHEN p.prosrc LIKE '%nivo_autoinc_avancar%' AND "
                               "position('\"' || replace(n.nspname, '\"', '\"\"') || '\".' IN p.prosrc) = 0 "
                               "THEN ' (sem esquema)' ELSE '' END "
                               "FROM pg_trigger AS t JOIN pg_class AS c ON c.oid = t.tgrelid "
                               "JOIN pg_namespace AS n ON n.oid = c.relnamespace JOIN pg_proc AS p ON p.oid = t.tgfoid "
                               "WHERE n.nspname = current_schema() AND NOT t.tgisinternal ORDER BY t.tgname"),
                2)) {
        auto it = r.find(l[0]);
        if (it != r.end())
            it->gatilhos << l[1];
    }
}

} // namespace

// The name may come in any spelling nomeFisico accepts. The pointer leads into this object's own
// list, so it must not be used after the list changes or the object is gone; nullptr means no such
// column.
const EstruturaColuna* EstruturaTabela::coluna(const QString& n) const
{
    const QString f = nomeFisico(n);
    for (const auto& c : colunas)
        if (c.nome == f)
            return &c;
    return nullptr;
}

const EstruturaIndice* EstruturaTabela::indice(const QString& n) const
{
    const QString f = nomeFisico(n);
    for (const auto& i : indices)
        if (i.nome == f)
            return &i;
    return nullptr;
}

QMap<QString, EstruturaTabela> lerEstrutura(Database& banco)
{
    QMap<QString, EstruturaTabela> r;
    if (banco.ehPostgres())
        lerPostgres(banco, r);
    else
        lerSqlite(banco, r);
    return r;
}

// "VARCHAR(40)" gives 40. A type without a length, such as "VARCHAR" or "TEXT", gives 0, so 0 must
// be read as no width rather than as a limit.
int larguraTexto(const QString& tipo)
{
    static const QRegularExpression re(QStringLiteral("^(VARCHAR|CHARACTER VARYING)\\((\\d+)\\)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(tipo.trimmed());
    return m.hasMatch() ? m.captured(2).toInt() : 0;
}

// "NUMERIC(15,2)" gives "NUMERIC", so two types that differ only in size share a family.
QString familiaTipo(const QString& tipo)
{
    const qsizetype p = tipo.indexOf(QLatin1Char('('));
    return (p < 0 ? tipo : tipo.left(p)).trimmed().toUpper();
}

QString tipoArmazenado(Database& banco, const DefCampo& campo)
{
    return normalizarTipo(banco.impl().dialeto->tipoColuna(campo));
}

// Needed after a table is altered by other means than criarTabela, which does this itself;
// otherwise colunas() would go on returning the cached list.
void esquecerEstrutura(Database& banco, const QString& tabela)
{
    banco.impl().colunasCache.remove(nomeFisico(tabela));
    banco.impl().esquecerPreparados();
}

} // namespace db
