// Table: the SQL it runs (select, keyset pages, counts, writes).
#include "platform/db/table_p.h"

#include "platform/db/nomes.h"
#include "platform/db/transacao.h"

#include <algorithm>
#include <optional>

namespace db {

namespace {

bool nulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool ehTexto(TipoCampo t)
{
    return t == TipoCampo::String || t == TipoCampo::Memo;
}

// Two nulls are the same value and a null differs from every value. Values of different metatypes
// differ even when the numbers agree: an int 5 against a qint64 5 gives false. In gravar that only
// writes a column that need not be written, and in valorLookup it only runs the query again.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    if (nulo(a) || nulo(b))
        return nulo(a) == nulo(b);
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<Currency>())
        return a.value<Currency>() == b.value<Currency>();
    return a == b;
}

} // namespace

// A look-up field has no column of its own, so it becomes a subquery correlated on this table's
// lookupCampo. LIMIT 1 keeps it a single value when the key repeats in the looked-up table.
QString Table::Impl::expressaoCampo(const DefCampo& c) const
{
    if (c.tipo == TipoCampo::Lookup) {
        return QStringLiteral("(SELECT \"nivo_l\".%1 FROM %2 \"nivo_l\" WHERE \"nivo_l\".%3 = %4.%5 LIMIT 1)")
            .arg(identificador(c.lookupResultado), identificador(c.lookupTabela), identificador(c.lookupChave),
                 tabelaSql, identificador(c.lookupCampo));
    }
    return tabelaSql + QLatin1Char('.') + identificador(c.nome);
}

// Fixes the layout that every reader of a row counts on: the row id in column 0 and field i in
// column i + 1, look-ups included. The same list follows RETURNING, so an insert's answer is read
// like a select's.
void Table::Impl::montarSelecao()
{
    QStringList cols{tabelaSql + QStringLiteral(".\"nivo_rid\"")};
    for (const DefCampo& c : def.campos)
        cols << (c.tipo == TipoCampo::Lookup ? expressaoCampo(c) : dialeto().selecao(c, expressaoCampo(c)));
    colunas = cols.join(QStringLiteral(", "));
    selecao = QStringLiteral("SELECT %1 FROM %2").arg(colunas, tabelaSql);
}

// Builds the order from the table's key, or from the fields of the index named in `indice`. A name
// that matches no index leaves the key in place. The keyset conditions read `ordem`, while the
// ORDER BY uses the two joined strings, so they must be built together.
void Table::Impl::montarOrdem()
{
    ordem.clear();
    QStringList nomes = def.chave;
    bool semCaixa = false;
    if (!indice.isEmpty()) {
        for (const DefIndice& i : def.indices) {
            if (i.nome.compare(indice, Qt::CaseInsensitive) == 0) {
                nomes = i.campos;
                semCaixa = i.semCaixa;
            }
        }
    }
    for (const QString& n : nomes) {
        const auto it = porNome.constFind(n.trimmed().toLower());
        // A look-up field is refused as if it were unknown: only stored columns can take part in
        // the order.
        if (it == porNome.constEnd() || def.campos.at(it.value()).tipo == TipoCampo::Lookup)
            throw Erro(TipoErro::CampoInexistente,
                       QStringLiteral("A ordem da tabela %1 usa o campo desconhecido %2.").arg(def.tabela, n));
        const DefCampo& c = def.campos.at(it.value());
        ColunaOrdem o;
        o.campo = it.value();
        const QString col = expressaoCampo(c);
        const bool dobra = semCaixa && ehTexto(c.tipo);
        o.expr = dobra ? QStringLiteral("nivo_dobra(%1)").arg(col) : col;
        // The bound value is folded like the column, since Linha::chave holds the raw text. For a
        // key "Ana" the test is nivo_dobra(column) > nivo_dobra('Ana').
        o.marcador = dobra ? QStringLiteral("nivo_dobra(?)") : QStringLiteral("?");
        ordem << o;
    }
    QStringList asc, desc;
    for (const ColunaOrdem& o : ordem) {
        asc << o.expr + dialeto().sufixoAsc();
        desc << o.expr + QStringLiteral(" DESC") + dialeto().sufixoDesc();
    }
    // The row id breaks ties, so that rows with equal order columns still have one fixed sequence
    // and pages neither repeat nor skip them. The descending order turns it round too, as it must
    // be the exact reverse of the ascending one.
    asc << tabelaSql + QStringLiteral(".\"nivo_rid\"");
    desc << tabelaSql + QStringLiteral(".\"nivo_rid\" DESC");
    ordemAsc = asc.join(QStringLiteral(", "));
    ordemDesc = desc.join(QStringLiteral(", "));
}

interno::SqlFiltro Table::Impl::compilar(const Filtro& f, bool semCaixa) const
{
    return interno::compilarFiltro(f, def, semCaixa, [this](const DefCampo& c) { return expressaoCampo(c); });
}

// The filter comes first and `extra` second, and callers must bind their values in that sequence.
// The parts are joined bare, so one with an OR at its top level has to bring its own parentheses,
// as apos and antesTodos do.
QString Table::Impl::onde(const QString& extra) const
{
    QStringList partes;
    if (!filtroSql.sql.isEmpty())
        partes << filtroSql.sql;
    if (!extra.isEmpty())
        partes << extra;
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

Linha Table::Impl::lerLinha(QSqlQuery& c) const
{
    Linha l;
    l.rid = c.value(0).toLongLong();
    const int n = static_cast<int>(def.campos.size());
    l.valores.reserve(n);
    for (int i = 0; i < n; ++i)
        l.valores << interno::deBanco(c.value(i + 1), def.campos.at(i).tipo);
    l.chave.reserve(ordem.size());
    // The key keeps the driver's raw value, not the converted one in `valores`, because it is
    // bound back into the next page's condition. Every null becomes a plain empty QVariant.
    for (const ColunaOrdem& o : ordem) {
        const QVariant v = c.value(o.campo + 1);
        l.chave << (nulo(v) ? QVariant() : v);
    }
    return l;
}

std::vector<Linha> Table::Impl::buscar(const QString& extra, const QVariantList& valoresExtra, bool desc, qint64 limite,
                                       qint64 deslocamento)
{
    QString sql = selecao + onde(extra) + QStringLiteral(" ORDER BY ") + (desc ? ordemDesc : ordemAsc) +
                  QStringLiteral(" LIMIT ?");
    // Placeholders are positional: filter, extra condition, limit, then the offset if there is
    // one. This must follow the order in which the text was put together.
    QVariantList valores = filtroSql.valores + valoresExtra;
    valores << limite;
    if (deslocamento > 0) {
        sql += QStringLiteral(" OFFSET ?");
        valores << deslocamento;
    }
    Database::Impl& b = bd();
    QSqlQuery& c = b.preparado(sql);
    b.executar(c, sql, valores, false);
    std::vector<Linha> r;
    // The limit may be very large, so the room reserved up front stops at 1000 rows; the vector
    // grows past that if needed.
    r.reserve(static_cast<size_t>(std::min<qint64>(limite, 1000)));
    while (c.next())
        r.push_back(lerLinha(c));
    // The query object belongs to the connection's state and is only borrowed here. finish() drops
    // its result set and leaves the statement prepared.
    c.finish();
    return r;
}

// Gives nothing when the row is gone or, with `comFiltro`, also when it exists but fails the
// filter. gravar tells the two apart by asking again without the filter.
std::optional<Linha> Table::Impl::relerPorRid(qint64 rid, bool comFiltro)
{
    const QString cond = tabelaSql + QStringLiteral(".\"nivo_rid\" = ?");
    QString sql = selecao + QStringLiteral(" WHERE ") + cond;
    QVariantList valores;
    // Here the row id stands before the filter in the text, so its value is bound first, the
    // reverse of buscar.
    if (comFiltro && !filtroSql.sql.isEmpty()) {
        sql += QStringLiteral(" AND ") + filtroSql.sql;
        valores << rid;
        valores += filtroSql.valores;
    } else {
        valores << rid;
    }
    Database::Impl& b = bd();
    QSqlQuery& c = b.preparado(sql);
    b.executar(c, sql, valores, false);
    std::optional<Linha> r;
    if (c.next())
        r = lerLinha(c);
    c.finish();
    return r;
}

qint64 Table::Impl::contar(const QString& extra, const QVariantList& valoresExtra)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabelaSql + onde(extra);
    Database::Impl& b = bd();
    QSqlQuery& c = b.preparado(sql);
    b.executar(c, sql, filtroSql.valores + valoresExtra, false);
    qint64 n = 0;
    if (c.next())
        n = c.value(0).toLongLong();
    c.finish();
    return n;
}

// The terms "equal to k on the order columns before `i`" (IS NULL for a null).
void Table::Impl::iguaisAte(const Linha& k, int i, QStringList& partes, QVariantList& valores) const
{
    for (int j = 0; j < i; ++j) {
        if (nulo(k.chave.at(j))) {
            partes << ordem.at(j).expr + QStringLiteral(" IS NULL");
        } else {
            // Only a non-null column adds a placeholder, so only then is a value added.
            partes << ordem.at(j).expr + QStringLiteral(" = ") + ordem.at(j).marcador;
            valores << k.chave.at(j);
        }
    }
}

// Rows after k in "order columns, then rid" with nulls first: for each column
// i, the rows equal on the columns before it and greater on it.
QString Table::Impl::apos(const Linha& k, QVariantList& valores) const
{
    const QString rid = tabelaSql + QStringLiteral(".\"nivo_rid\"");
    QStringList termos;
    QVariantList vt;
    // With order columns a, b and k = (5, null, rid 9) the terms are: a > 5; a = 5 AND b IS NOT
    // NULL; a = 5 AND b IS NULL AND rid > 9. The values collected are 5, 5, 5, 9.
    for (int i = 0; i <= ordem.size(); ++i) {
        QStringList partes;
        iguaisAte(k, i, partes, vt);
        if (i == ordem.size()) {
            partes << rid + QStringLiteral(" > ?");
            vt << k.rid;
        } else if (nulo(k.chave.at(i))) {
            partes << ordem.at(i).expr + QStringLiteral(" IS NOT NULL");
        } else {
            partes << ordem.at(i).expr + QStringLiteral(" > ") + ordem.at(i).marcador;
            vt << k.chave.at(i);
        }
        termos << partes.join(QStringLiteral(" AND "));
    }
    QString r = QStringLiteral("(") + termos.join(QStringLiteral(") OR (")) + QStringLiteral(")");
    // With a null first column there is no lower bound to give: nulls sort first, so the rows that
    // follow may hold a null or any value there.
    if (!ordem.isEmpty() && !nulo(k.chave.at(0))) {
        // A range on the first column, which an index can serve.
        valores << k.chave.at(0);
        r = ordem.at(0).expr + QStringLiteral(" >= ") + ordem.at(0).marcador + QStringLiteral(" AND (") + r +
            QLatin1Char(')');
    } else {
        r = QLatin1Char('(') + r + QLatin1Char(')');
    }
    // The range stands before the terms in the text, so its value, already in `valores`, must
    // precede theirs.
    valores += vt;
    return r;
}

// Rows before k; a null sorts before every value.
QString Table::Impl::antesTodos(const Linha& k, QVariantList& valores) const
{
    const QString rid = tabelaSql + QStringLiteral(".\"nivo_rid\"");
    QStringList termos;
    // With a, b and k = (5, null, rid 9) the term for b drops out, leaving: a < 5 OR a IS NULL; a
    // = 5 AND b IS NULL AND rid < 9. The row id's term is always possible, so the list is never
    // empty.
    for (int i = 0; i <= ordem.size(); ++i) {
        QStringList partes;
        QVariantList vt;
        bool possivel = true;
        iguaisAte(k, i, partes, vt);
        if (i == ordem.size()) {
            partes << rid + QStringLiteral(" < ?");
            vt << k.rid;
        } else if (nulo(k.chave.at(i))) {
            possivel = false; // nothing sorts before a null
        } else {
            partes << QStringLiteral("(%1 < %2 OR %1 IS NULL)").arg(ordem.at(i).expr, ordem.at(i).marcador);
            vt << k.chave.at(i);
        }
        // Each term's values are kept apart until here, because a dropped term must take its
        // values with it or the later placeholders would shift.
        if (possivel) {
            termos << partes.join(QStringLiteral(" AND "));
            valores += vt;
        }
    }
    return QStringLiteral("((") + termos.join(QStringLiteral(") OR (")) + QStringLiteral("))");
}

// Splits the rows before k so that the first column gets a plain range. Part 0 asks for column <=
// value, which no null satisfies, and part 1 for the nulls, all of which come before a non-null k.
// When k's own first column is null, only nulls can precede it and `parte` plays no role.
QString Table::Impl::antes(const Linha& k, QVariantList& valores, int parte) const
{
    if (ordem.isEmpty())
        return antesTodos(k, valores);
    const ColunaOrdem& p = ordem.at(0);
    if (nulo(k.chave.at(0))) {
        const QString r = antesTodos(k, valores);
        return p.expr + QStringLiteral(" IS NULL AND ") + r;
    }
    if (parte == 1)
        return p.expr + QStringLiteral(" IS NULL");
    valores << k.chave.at(0);
    const QString r = antesTodos(k, valores);
    return p.expr + QStringLiteral(" <= ") + p.marcador + QStringLiteral(" AND ") + r;
}

std::vector<Linha> Table::Impl::buscarApos(const Linha& k, qint64 limite)
{
    QVariantList v;
    const QString cond = apos(k, v);
    return buscar(cond, v, false, limite);
}

// Reads in descending order, so the nearest row comes first. The nulls of the first column lie
// farther away than any value, so they are fetched only if the first query falls short, and go at
// the end: with a limit of 100 and 30 rows found, the second query asks for 70.
std::vector<Linha> Table::Impl::buscarAntes(const Linha& k, qint64 limite)
{
    QVariantList v;
    const QString cond = antes(k, v, 0);
    std::vector<Linha> r = buscar(cond, v, true, limite);
    if (static_cast<qint64>(r.size()) < limite && !ordem.isEmpty() && !nulo(k.chave.at(0))) {
        QVariantList v2;
        const QString cond2 = antes(k, v2, 1);
        std::vector<Linha> nulos = buscar(cond2, v2, true, limite - static_cast<qint64>(r.size()));
        for (Linha& l : nulos)
            r.push_back(std::move(l));
    }
    return r;
}

QVariant Table::Impl::valorLookup(int i) const
{
    const DefCampo& c = def.campos.at(i);
    const auto it = porNome.constFind(c.lookupCampo.trimmed().toLower());
    if (it == porNome.constEnd())
        return {};
    // The key comes from the edit buffer, so the look-up follows a change that is not yet posted.
    const QVariant chave = buffer.value(it.value());
    if (nulo(chave))
        return {};
    auto* self = const_cast<Impl*>(this);
    const auto cache = cacheLookup.constFind(i);
    // The cached result counts only for the key it was read with; a changed key queries again. A
    // key that found nothing is cached too, as an empty value, until insert() or edit() clears the
    // cache.
    if (cache != cacheLookup.constEnd() && mesmoValor(cache->first, chave))
        return cache->second;
    const QString sql =
        QStringLiteral("SELECT \"nivo_l\".%1 FROM %2 \"nivo_l\" WHERE \"nivo_l\".%3 = ? LIMIT 1")
            .arg(identificador(c.lookupResultado), identificador(c.lookupTabela), identificador(c.lookupChave));
    Database::Impl& b = bd();
    QSqlQuery& q = b.preparado(sql);
    b.executar(q, sql, {chave}, false);
    QVariant r;
    if (q.next())
        r = interno::deBanco(q.value(0), TipoCampo::Lookup);
    q.finish();
    self->cacheLookup.insert(i, qMakePair(chave, r));
    return r;
}

namespace {

// A write and its re-read are one unit: their own transaction when the caller
// has none; inside the caller's transaction they are simply part of it, with no
// savepoint of their own (a caller that survives a failed write asks for that
// through Database::tentar).
class UnidadeDeGravacao {
public:
    explicit UnidadeDeGravacao(Database& banco)
    {
        if (banco.nivelTransacao() == 0)
            m_tx.emplace(banco);
    }
    // Does nothing inside the caller's transaction, whose commit stays with the caller. An
    // exception before this call leaves an own transaction unconfirmed.
    void confirmar()
    {
        if (m_tx)
            m_tx->confirmar();
    }

private:
    std::optional<Transacao> m_tx;
};

} // namespace

// An insert sends every stored field, an update only the changed ones; both return the row as the
// database holds it. `noFiltro` can turn false only for an update: an inserted row is not tested,
// which is why post() looks at the filter itself in that case.
Linha Table::Impl::gravar(bool inserindo, bool* noFiltro, bool apartado)
{
    *noFiltro = true;
    if (inserindo && apartado)
        return inserirApartado();
    Database::Impl& b = bd();
    QStringList cols;
    QVariantList valores;
    if (inserindo) {
        QStringList marcas;
        for (int i = 0; i < def.campos.size(); ++i) {
            const DefCampo& c = def.campos.at(i);
            // Look-ups have no column to write, and the AutoInc value is left to the database; it
            // comes back with the returned or re-read row.
            if (c.tipo == TipoCampo::Lookup || c.tipo == TipoCampo::AutoInc)
                continue;
            cols << identificador(c.nome);
            marcas << QStringLiteral("?");
            valores << buffer.value(i);
        }
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabelaSql, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        // With only look-up and AutoInc fields the column list is empty, and the usual form would
        // not be valid SQL.
        if (cols.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabelaSql);
        // Where the database returns the written row, the insert hands back every
        // column as stored (defaults, codes, look-ups) and no second statement
        // reads it again.
        const bool devolve = dialeto().usaReturning();
        if (devolve)
            sql += QStringLiteral(" RETURNING ") + colunas;
        // Its own transaction even when the insert returns the row: a deferred
        // constraint refused at the commit is then a failed write, as any other.
        UnidadeDeGravacao tx(*banco);
        QSqlQuery& q = b.preparado(sql);
        b.executar(q, sql, valores, false);
        std::optional<Linha> nova;
        if (devolve) {
            if (q.next())
                nova = lerLinha(q);
            q.finish();
        } else {
            // Taken before finish(), since an inactive query no longer gives the inserted id. It
            // is used as the row id for the re-read.
            const qint64 rid = q.lastInsertId().toLongLong();
            q.finish();
            nova = relerPorRid(rid, false);
        }
        tx.confirmar();
        if (!nova)
            throw Erro(TipoErro::Gravacao,
                       QStringLiteral("O registro gravado na tabela %1 não foi encontrado.").arg(def.tabela));
        return *nova;
    }

    // Only columns that differ from `original` are set, so what another user stored meanwhile in
    // the other columns is not overwritten.
    for (int i = 0; i < def.campos.size(); ++i) {
        const DefCampo& c = def.campos.at(i);
        if (c.tipo == TipoCampo::Lookup || c.tipo == TipoCampo::AutoInc ||
            mesmoValor(buffer.value(i), original.value(i)))
            continue;
        cols << identificador(c.nome) + QStringLiteral(" = ?");
        valores << buffer.value(i);
    }
    // Nothing changed: no statement runs, and the current row stands as it is.
    if (cols.isEmpty())
        return *atual;
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE \"nivo_rid\" = ?").arg(tabelaSql, cols.join(QStringLiteral(", ")));
    valores << atual->rid;
    UnidadeDeGravacao tx(*banco);
    QSqlQuery& q = b.preparado(sql);
    b.executar(q, sql, valores, false);
    // Read before finish(): an inactive query answers -1, and the test for 0 below would then miss
    // a row that is gone.
    const int n = q.numRowsAffected();
    q.finish();
    if (n == 0)
        throw Erro(
            TipoErro::RegistroSumiu,
            QStringLiteral("O registro da tabela %1 foi excluído por outro usuário: as alterações não foram gravadas.")
                .arg(def.tabela));
    // The update returns no row, so it is read again within the same transaction, first with the
    // filter. Only a row that the edit moved out of the filter costs a third statement, and post()
    // then drops the rows read so far.
    std::optional<Linha> nova = relerPorRid(atual->rid, true);
    if (!nova) {
        *noFiltro = false;
        nova = relerPorRid(atual->rid, false);
    }
    tx.confirmar();
    return nova ? *nova : *atual;
}

// Deletes by row id alone. No row affected means that it was already gone, and the exception
// leaves before the confirmation. remove() keeps its own copy of the row to find the neighbour to
// move to.
void Table::Impl::apagar(qint64 rid)
{
    Database::Impl& b = bd();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE \"nivo_rid\" = ?").arg(tabelaSql);
    UnidadeDeGravacao tx(*banco);
    QSqlQuery& q = b.preparado(sql);
    b.executar(q, sql, {rid}, false);
    const int n = q.numRowsAffected();
    q.finish();
    if (n == 0)
        throw Erro(TipoErro::RegistroSumiu,
                   QStringLiteral("O registro da tabela %1 já tinha sido excluído por outro usuário.").arg(def.tabela));
    tx.confirmar();
}

} // namespace db
