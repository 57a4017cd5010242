// Tables and indexes from their declarations, on either backend.
#include "platform/db/database_p.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"

#include <QtSql/QSqlError>

namespace db {

namespace {

// A Lookup field has no column of its own, so criarTabela skips it and criarIndices refuses it as
// an index column.
bool armazenado(const DefCampo& c)
{
    return c.tipo != TipoCampo::Lookup;
}

bool ehTexto(TipoCampo t)
{
    return t == TipoCampo::String || t == TipoCampo::Memo;
}

} // namespace

bool Database::existeTabela(const QString& tabela)
{
    // The statement is held by reference, not owned here, so finish() ends its result as soon as
    // the single answer is read.
    QSqlQuery& c = d->preparado(d->dialeto->sqlExisteTabela());
    d->executar(c, d->dialeto->sqlExisteTabela(), {nomeFisico(tabela)}, true);
    const bool existe = c.next();
    c.finish();
    return existe;
}

QStringList Database::colunas(const QString& tabela)
{
    const QString nome = nomeFisico(tabela);
    // The cache is keyed by the physical name, so two spellings that nomeFisico brings together
    // share one entry.
    auto it = d->colunasCache.constFind(nome);
    if (it != d->colunasCache.constEnd())
        return it.value();
    QStringList r;
    QSqlQuery& c = d->preparado(d->dialeto->sqlColunas());
    d->executar(c, d->dialeto->sqlColunas(), {nome}, true);
    while (c.next())
        r << c.value(0).toString().toLower();
    c.finish();
    // An empty list means no such table was found; it is not cached, so a table created later is
    // seen on the next call.
    if (!r.isEmpty())
        d->colunasCache.insert(nome, r);
    return r;
}

void Database::criarTabela(const DefTabela& def)
{
    exigirEscrita();
    const QString t = identificador(def.tabela);
    Transacao tx(*this);
    // The flag is set only after the commit below. If a statement throws on the way, it stays
    // false and the next call runs the support statements again.
    if (!d->suportePronto) {
        for (const QString& s : d->dialeto->comandosSuporte())
            d->direto(s);
    }

    // Dropped before colunas() is asked below: a stale list could add a column that already exists
    // or miss one that is gone.
    d->colunasCache.remove(nomeFisico(def.tabela));
    // Physical names already handled. A column named in both lists is made once, and since the
    // declared fields come first, their type wins over that of colunasExtras.
    QStringList vistos;
    // The declared fields, then the stored columns the table object leaves out.
    QList<DefCampo> armazenadas = def.campos;
    armazenadas << def.colunasExtras;
    if (!existeTabela(def.tabela)) {
        QStringList partes{d->dialeto->definicaoRid()};
        for (const DefCampo& c : armazenadas) {
            if (!armazenado(c) || vistos.contains(nomeFisico(c.nome)))
                continue;
            vistos << nomeFisico(c.nome);
            partes << identificador(c.nome) + QLatin1Char(' ') + d->dialeto->tipoColuna(c);
        }
        d->direto(QStringLiteral("CREATE TABLE %1 (%2)").arg(t, partes.join(QStringLiteral(", "))));
    } else {
        // An existing table only gains columns or wider texts here. Stored columns that the
        // declaration no longer names are left alone, and no other type is changed.
        const QStringList existentes = colunas(def.tabela);
        if (!existentes.contains(QLatin1String(ColunaRid)))
            throw Erro(TipoErro::Comando, QStringLiteral("A tabela %1 não tem a coluna de identificação %2.")
                                              .arg(def.tabela, QLatin1String(ColunaRid)));
        for (const DefCampo& c : armazenadas) {
            if (!armazenado(c) || vistos.contains(nomeFisico(c.nome)))
                continue;
            vistos << nomeFisico(c.nome);
            if (!existentes.contains(nomeFisico(c.nome))) {
                d->direto(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(t, identificador(c.nome), d->dialeto->tipoColuna(c)));
            } else if (d->backend == Backend::PostgreSQL && c.tipo == TipoCampo::String) {
                // Widen a text column declared longer than it is stored.
                const QVariant atual = valor(
                    QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                   "WHERE table_schema = current_schema() AND table_name = ? AND column_name = ?"),
                    {nomeFisico(def.tabela), nomeFisico(c.nome)});
                // A size of zero or less counts as 20. With 60 declared and 40 stored, 40 < 60
                // issues the ALTER; with 80 stored nothing runs, so a column is never narrowed.
                const int declarado = c.tamanho > 0 ? c.tamanho : 20;
                if (atual.isValid() && atual.toInt() < declarado)
                    d->direto(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                                  .arg(t, identificador(c.nome), d->dialeto->tipoColuna(c)));
            }
        }
    }

    // Stays empty on SQLite; on PostgreSQL it is the schema the counter's trigger functions write
    // into their object names.
    QString esquema;
    if (d->backend == Backend::PostgreSQL)
        esquema = valor(QStringLiteral("SELECT current_schema()")).toString();
    for (const DefCampo& c : def.campos) {
        if (c.tipo != TipoCampo::AutoInc)
            continue;
        for (const QString& s : d->dialeto->comandosAutoInc(def.tabela, c.nome, esquema))
            d->direto(s);
        // The counter reads the column's highest value on every insert.
        const bool ehChave = def.chave.size() == 1 && nomeFisico(def.chave.first()) == nomeFisico(c.nome);
        // A key made of this column alone gets its own unique index from criarIndices, which
        // serves the same lookup. In a key of two or more columns this one may not come first, so
        // it gets a separate index.
        if (!ehChave)
            d->direto(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(identificador(nomeFisico(def.tabela) + QLatin1String("__") + nomeFisico(c.nome) +
                                             QLatin1String("__autoinc")),
                               t, identificador(c.nome)));
    }
    tx.confirmar();
    d->suportePronto = true;
    // Removed a second time because colunas() filled the cache above, before the ALTER statements
    // ran. Cache and prepared statements are dropped before the signal, so whoever receives it
    // reads the new structure.
    d->colunasCache.remove(nomeFisico(def.tabela));
    d->esquecerPreparados();
    emit tabelaAlterada(nomeFisico(def.tabela));
}

// Every statement says IF NOT EXISTS, so an index already present under the same name is kept as
// it is, even when its declaration has changed since; it must be dropped first to be made anew.
void Database::criarIndices(const DefTabela& def)
{
    exigirEscrita();
    const QString t = identificador(def.tabela);
    // Turns a declared field name into its index expression and throws when the field is unknown
    // or not stored. Folding applies to text only: with semCaixa a String becomes
    // nivo_dobra(column), while a date or number stays the bare column.
    auto coluna = [&](const QString& nome, bool semCaixa) {
        const DefCampo* c = def.campo(nome);
        if (!c || !armazenado(*c))
            throw Erro(TipoErro::CampoInexistente,
                       QStringLiteral("O índice da tabela %1 usa o campo desconhecido %2.").arg(def.tabela, nome));
        const QString col = identificador(c->nome);
        return semCaixa && ehTexto(c->tipo) ? QStringLiteral("nivo_dobra(%1)").arg(col) : col;
    };
    Transacao tx(*this);
    // The key uses the plain columns, without nivo_dobra, whatever the types of its fields.
    if (!def.chave.isEmpty()) {
        QStringList cols;
        for (const QString& k : def.chave)
            cols << coluna(k, false);
        d->direto(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                      .arg(identificador(nomeIndice(def.tabela, QStringLiteral("chave"))), t,
                           cols.join(QStringLiteral(", "))));
    }
    for (const DefIndice& i : def.indices) {
        QStringList cols;
        for (const QString& k : i.campos)
            cols << d->dialeto->colunaIndice(coluna(k, i.semCaixa));
        // The row id goes only into indexes that are not unique. It differs on every row, so
        // inside a unique index it would make each entry distinct and no duplicate would be
        // refused.
        if (!i.unico && d->dialeto->ridNoIndice())
            cols << QStringLiteral("\"nivo_rid\"");
        for (const QString& k : i.seNulo)
            coluna(k, false); // an unknown field is refused like one of the columns
        const QString onde = i.seNulo.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicaoAlgumNulo(i.seNulo);
        d->direto(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
                      .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(),
                           identificador(nomeIndice(def.tabela, i.nome)), t, cols.join(QStringLiteral(", ")), onde));
    }
    tx.confirmar();
    d->esquecerPreparados();
}

} // namespace db
