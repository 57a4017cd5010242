/*
 * Supplies the SQL text and value conversions in which SQLite and PostgreSQL differ, so that code
 * above it can work with declared fields and one set of in-memory values. The two Dialeto
 * implementations are reached through the factory functions and keep no state: they build and
 * return statements, and running them in the order of the list is up to the caller. Values pass
 * through paraBanco on the way in and through the shared deBanco on the way out, so a change to a
 * stored form has to be made on both sides. The support commands come before the AutoInc commands,
 * because the triggers lean on the counter table or the function they create.
 */
#include "platform/db/dialeto.h"

#include "platform/db/nomes.h"
#include "platform/text/currency.h"

#include <QtCore/QDateTime>

namespace db::interno {

// The contents are tested as well as the variant, because in Qt 6 a QVariant holding a null
// QString or QDate is not itself null. An empty but non-null string is not null here, so it is
// stored as empty text and not as NULL.
bool valorNulo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    default:
        return false;
    }
}

namespace {

// A schema's name, double-quoted as it stands (not folded to lower case).
QString identificadorEsquema(const QString& esquema)
{
    // Inner quotes are doubled, so a"b becomes "a""b". Quoted names are case-sensitive on
    // PostgreSQL, so folding the case here could name a different schema.
    QString e = esquema;
    e.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + e + QLatin1Char('"');
}

// The class of the advisory locks that serialise pushes of an AutoInc
// sequence (the second key is the sequence's object id).
constexpr int ClasseTravaAutoInc = 0x4E49564F; // "NIVO"

QString textoData(const QDate& d)
{
    // Fixed width with the year first: the text sorts in date order, which SQLite relies on when
    // it compares or indexes these columns.
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString textoHora(const QTime& t)
{
    // Milliseconds are written only when there are some: 14:30:00 stays "14:30:00", and a quarter
    // of a second later gives "14:30:00.250". The shorter text is a prefix of the longer one, so
    // they still sort in time order.
    return t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

// Dates and times go to both backends as ISO text (SQLite stores that text; the
// PostgreSQL driver would shift a QDateTime to UTC).
std::optional<QVariant> dataComoTexto(const QVariant& v)
{
    // Two kinds of "nothing" come back: nullopt means the value is not a date or time and the
    // caller goes on converting, while an invalid QVariant inside the optional means an invalid
    // date, which paraBanco returns as NULL.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? QVariant(textoData(v.toDate())) : QVariant();
    case QMetaType::QTime:
        return v.toTime().isValid() ? QVariant(textoHora(v.toTime())) : QVariant();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return QVariant();
        // The clock reading is written as it stands, without zone or offset. The blank between
        // date and time is what deBanco later turns into a "T".
        return QVariant(textoData(dt.date()) + QLatin1Char(' ') + textoHora(dt.time()));
    }
    default:
        return std::nullopt;
    }
}

// The sequence that gives an AutoInc column's codes on PostgreSQL, quoted.
QString sequenciaAutoInc(const QString& tabela, const QString& coluna)
{
    // Has to give the same name that comandosAutoInc builds for its CREATE SEQUENCE. It carries no
    // schema, so PostgreSQL finds the sequence through the search path.
    return identificador(nomeFisico(tabela) + QLatin1String("__") + nomeFisico(coluna) + QLatin1String("__seq"));
}

// SQLite side: dates are text, booleans are 0 or 1 and money is a REAL. AutoInc codes come from
// the nivo_autoinc counter table through a trigger, and row ids from SQLite's own sqlite_sequence.
class Sqlite final : public Dialeto {
public:
    bool ehPostgres() const override { return false; }

    QString tipoColuna(const DefCampo& c) const override
    {
        switch (c.tipo) {
        case TipoCampo::String:
            // SQLite does not enforce the length. It remains readable as part of the type text
            // that sqlColunas returns.
            return QStringLiteral("VARCHAR(%1)").arg(c.tamanho > 0 ? c.tamanho : 20);
        case TipoCampo::Float:
        case TipoCampo::Currency:
            return QStringLiteral("REAL");
        case TipoCampo::Date:
        case TipoCampo::Time:
        case TipoCampo::DateTime:
        case TipoCampo::Memo:
            return QStringLiteral("TEXT");
        case TipoCampo::Boolean:
        case TipoCampo::Integer:
        case TipoCampo::AutoInc:
            return QStringLiteral("INTEGER");
        case TipoCampo::Blob:
            return QStringLiteral("BLOB");
        case TipoCampo::Lookup:
            break;
        }
        // A Lookup field has no stored column, so its type is the empty string.
        return {};
    }
    // AUTOINCREMENT keeps SQLite from reusing the id of a deleted row, and it is what makes SQLite
    // maintain sqlite_sequence, which sqlUltimoRid and comandosAvancarRid read and write.
    QString definicaoRid() const override { return QStringLiteral("\"nivo_rid\" INTEGER PRIMARY KEY AUTOINCREMENT"); }
    // In read-only mode a plain BEGIN is enough: it takes no lock until the first read and does
    // not hold up a station that wants to write.
    QString comandoIniciar(bool somenteLeitura) const override
    {
        // IMMEDIATE takes the write lock at once: two stations never deadlock
        // upgrading a read lock.
        return somenteLeitura ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
    }
    QString comandoSomenteLeitura(bool ligado) const override
    {
        return ligado ? QStringLiteral("PRAGMA query_only = 1") : QStringLiteral("PRAGMA query_only = 0");
    }
    // SQLite already treats NULL as the lowest value, first in ascending and last in descending
    // order. The PostgreSQL class spells out this same order.
    QString sufixoAsc() const override { return {}; }
    QString sufixoDesc() const override { return {}; }
    QString colunaIndice(const QString& expr) const override { return expr; }
    // SQLite ends each index entry with the table's rowid, and nivo_rid, being the INTEGER PRIMARY
    // KEY, is that rowid. The index therefore carries it without naming it.
    bool ridNoIndice() const override { return false; }
    // The null test comes first, so the later steps convert real values only. Types with no step
    // of their own, such as text, numbers and binary data, are bound unchanged.
    QVariant paraBanco(const QVariant& v) const override
    {
        if (valorNulo(v))
            return {};
        if (auto t = dataComoTexto(v))
            return *t;
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().toDouble();
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? 1 : 0;
        return v;
    }
    // The AutoInc code is written by an AFTER INSERT trigger, and SQLite's RETURNING does not show
    // changes made by such triggers: the code would come back as NULL.
    bool usaReturning() const override { return false; }
    QStringList comandosSuporte() const override
    {
        return {QStringLiteral(
            "CREATE TABLE IF NOT EXISTS \"nivo_autoinc\" (\"tabela\" TEXT NOT NULL, "
            "\"coluna\" TEXT NOT NULL, \"ultimo\" INTEGER NOT NULL, PRIMARY KEY (\"tabela\", \"coluna\"))")};
    }
    QStringList comandosAutoInc(const QString& tabela, const QString& coluna, const QString&) const override
    {
        const QString t = identificador(tabela), c = identificador(coluna);
        const QString lt = literal(nomeFisico(tabela)), lc = literal(nomeFisico(coluna));
        const QString gatilho =
            identificador(nomeFisico(tabela) + QLatin1String("__") + nomeFisico(coluna) + QLatin1String("__autoinc"));
        // Fires only for rows inserted without a code. The counter rises to one past the larger of
        // its last value and the column's maximum: with the counter at 5 and a hand-typed 9 in the
        // table, the new row gets 10. If that row is deleted the counter still holds 10, so the
        // next is 11 and no code returns. The new row's own NULL does not count in MAX, and the
        // row is found again by nivo_rid. IF NOT EXISTS leaves an existing trigger as it is, so a
        // change to this text does not reach tables that already have one.
        return {
            QStringLiteral(
                "CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 FOR EACH ROW WHEN NEW.%3 IS NULL BEGIN "
                "INSERT OR IGNORE INTO \"nivo_autoinc\" (\"tabela\", \"coluna\", \"ultimo\") VALUES (%4, %5, 0); "
                "UPDATE \"nivo_autoinc\" SET \"ultimo\" = MAX(\"ultimo\", (SELECT COALESCE(MAX(%3), 0) FROM %2)) + 1 "
                "WHERE \"tabela\" = %4 AND \"coluna\" = %5; "
                "UPDATE %2 SET %3 = (SELECT \"ultimo\" FROM \"nivo_autoinc\" WHERE \"tabela\" = %4 AND \"coluna\" = "
                "%5) "
                "WHERE \"nivo_rid\" = NEW.\"nivo_rid\"; END")
                .arg(gatilho, t, c, lt, lc)};
    }
    // MAX with two arguments is SQLite's scalar function, not the aggregate. Both sides fall back
    // to 0, so a table that never had a row gives 0.
    QString sqlUltimoRid(const QString& tabela) const override
    {
        // The row id is an AUTOINCREMENT key: sqlite_sequence keeps the last one given.
        return QStringLiteral("SELECT MAX(COALESCE((SELECT \"seq\" FROM sqlite_sequence WHERE \"name\" = %1), 0), "
                              "COALESCE((SELECT MAX(\"nivo_rid\") FROM %2), 0))")
            .arg(literal(nomeFisico(tabela)), identificador(tabela));
    }
    QStringList comandosAvancarRid(const QString& tabela) const override
    {
        // sqlite_sequence has no row for a table before its first insert and no unique key for
        // INSERT OR IGNORE to work with, hence the NOT EXISTS. Only the second statement has a
        // placeholder. Its MAX never moves the counter back: at 50, a value of 30 leaves 50 and a
        // value of 80 gives 80.
        const QString lt = literal(nomeFisico(tabela));
        return {QStringLiteral("INSERT INTO sqlite_sequence (\"name\", \"seq\") SELECT %1, 0 WHERE NOT EXISTS "
                               "(SELECT 1 FROM sqlite_sequence WHERE \"name\" = %1)")
                    .arg(lt),
                QStringLiteral("UPDATE sqlite_sequence SET \"seq\" = MAX(\"seq\", ?) WHERE \"name\" = %1").arg(lt)};
    }
    QString sqlUltimoAutoInc(const QString& tabela, const QString& coluna) const override
    {
        // Looks at the column as well as the counter, because codes written by hand do not touch
        // the counter until the trigger next gives one.
        return QStringLiteral("SELECT MAX(COALESCE((SELECT \"ultimo\" FROM \"nivo_autoinc\" WHERE \"tabela\" = %1 "
                              "AND \"coluna\" = %2), 0), COALESCE((SELECT MAX(%3) FROM %4), 0))")
            .arg(literal(nomeFisico(tabela)), literal(nomeFisico(coluna)), identificador(coluna),
                 identificador(tabela));
    }
    QStringList comandosAvancarAutoInc(const QString& tabela, const QString& coluna) const override
    {
        // The primary key on table and column lets INSERT OR IGNORE create a missing counter row
        // and leave an existing one alone. The value is bound to the second statement only, and
        // MAX keeps the counter from going back.
        const QString lt = literal(nomeFisico(tabela)), lc = literal(nomeFisico(coluna));
        return {QStringLiteral("INSERT OR IGNORE INTO \"nivo_autoinc\" (\"tabela\", \"coluna\", \"ultimo\") "
                               "VALUES (%1, %2, 0)")
                    .arg(lt, lc),
                QStringLiteral("UPDATE \"nivo_autoinc\" SET \"ultimo\" = MAX(\"ultimo\", ?) WHERE \"tabela\" = %1 "
                               "AND \"coluna\" = %2")
                    .arg(lt, lc)};
    }
    QString sqlExisteTabela() const override
    {
        return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    }
    // The NULL fills the place of the text length, so that both backends return name, type and
    // length in the same positions. An unknown table gives no rows rather than an error.
    QString sqlColunas() const override { return QStringLiteral("SELECT name, type, NULL FROM pragma_table_info(?)"); }
};

// PostgreSQL side: native column types, AutoInc codes from sequences moved by triggers, and an
// explicit NULL order that matches SQLite's.
class Postgres final : public Dialeto {
public:
    bool ehPostgres() const override { return true; }

    QString tipoColuna(const DefCampo& c) const override
    {
        switch (c.tipo) {
        case TipoCampo::String:
            return QStringLiteral("VARCHAR(%1)").arg(c.tamanho > 0 ? c.tamanho : 20);
        case TipoCampo::Float:
            return QStringLiteral("DOUBLE PRECISION");
        case TipoCampo::Currency:
            // Exact decimal with the four places of Currency. The value is sent as text, so it
            // does not pass through floating point on the way in.
            return QStringLiteral("NUMERIC(19,4)");
        case TipoCampo::Date:
            return QStringLiteral("DATE");
        case TipoCampo::Time:
            return QStringLiteral("TIME");
        case TipoCampo::DateTime:
            // Without time zone: the server keeps the clock reading it is sent and does not shift
            // it.
            return QStringLiteral("TIMESTAMP");
        case TipoCampo::Memo:
            return QStringLiteral("TEXT");
        case TipoCampo::Boolean:
            return QStringLiteral("BOOLEAN");
        case TipoCampo::Integer:
        case TipoCampo::AutoInc:
            return QStringLiteral("INTEGER");
        case TipoCampo::Blob:
            return QStringLiteral("BYTEA");
        case TipoCampo::Lookup:
            break;
        }
        return {};
    }
    QString definicaoRid() const override
    {
        // BY DEFAULT lets an insert supply its own row id, as a copy that keeps ids needs. Such an
        // insert does not move the identity sequence, which is why sqlUltimoRid also looks at the
        // rows and comandosAvancarRid exists.
        return QStringLiteral("\"nivo_rid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    }
    // The flag makes no difference here: PostgreSQL locks rows as they are written, and read-only
    // mode comes from the session setting below.
    QString comandoIniciar(bool) const override { return QStringLiteral("BEGIN"); }
    QString comandoSomenteLeitura(bool ligado) const override
    {
        // Sets the default for the transactions that follow and does not change one already open,
        // so it has to be sent between transactions.
        return ligado ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                      : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE");
    }
    // PostgreSQL by default puts NULLs last in ascending and first in descending order, the
    // reverse of SQLite.
    QString sufixoAsc() const override { return QStringLiteral(" NULLS FIRST"); }
    QString sufixoDesc() const override { return QStringLiteral(" NULLS LAST"); }
    // Has to match sufixoAsc, or the server could not use the index for the ordering. Read
    // backwards, the same index gives descending order with NULLs last, so it serves sufixoDesc
    // too.
    QString colunaIndice(const QString& expr) const override { return expr + QStringLiteral(" NULLS FIRST"); }
    // Here nivo_rid is an ordinary column, which an index holds only when it is listed.
    bool ridNoIndice() const override { return true; }
    QString selecao(const DefCampo& c, const QString& coluna) const override
    {
        // Read as text so that the driver does not build a zoned QDateTime. deBanco parses the
        // text back to the same clock reading.
        return c.tipo == TipoCampo::DateTime ? coluna + QStringLiteral("::text") : coluna;
    }
    QVariant paraBanco(const QVariant& v) const override
    {
        if (valorNulo(v))
            return {};
        if (auto t = dataComoTexto(v))
            return *t;
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().toPlainString();
        // A bool goes through as it is, since the column is a real BOOLEAN, unlike SQLite's 0 or
        // 1.
        return v;
    }
    // The AutoInc code is set by a BEFORE INSERT trigger, so RETURNING already shows it.
    bool usaReturning() const override { return true; }
    QStringList comandosSuporte() const override
    {
        // The counter table gives no codes here, but comandosAutoInc reads it for a starting
        // value, so it must exist. nivo_dobra pairs the two translate lists by position ("Ação"
        // gives "acao"): both must stay the same length, as a letter without a partner would be
        // deleted. IMMUTABLE is what allows the function in an index expression.
        // nivo_autoinc_avancar tests the sequence again after taking the lock, because the session
        // it waited for may have moved it further; without that second test setval could take it
        // back.
        return {
            QStringLiteral(
                "CREATE TABLE IF NOT EXISTS \"nivo_autoinc\" (\"tabela\" TEXT NOT NULL, "
                "\"coluna\" TEXT NOT NULL, \"ultimo\" BIGINT NOT NULL, PRIMARY KEY (\"tabela\", \"coluna\"))"),
            QStringLiteral("CREATE OR REPLACE FUNCTION nivo_dobra(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
                           "PARALLEL SAFE AS "
                           "$f$ SELECT lower(translate(t, "
                           "'ÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÑÝàáâãäåèéêëìíîïòóôõöùúûüçñýÿ', "
                           "'AAAAAAEEEEIIIIOOOOOUUUUCNYaaaaaaeeeeiiiiooooouuuucnyy')) $f$"),
            // Moves an AutoInc sequence forward to `alvo` (never back). Two
            // sessions pushing the same sequence take turns on an advisory
            // lock held to the end of the transaction; the common case (the
            // sequence already past the value) takes no lock.
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION nivo_autoinc_avancar(seq regclass, alvo bigint) RETURNS void "
                "LANGUAGE plpgsql AS $f$ "
                "BEGIN "
                "IF alvo IS NULL OR alvo < 1 OR alvo <= COALESCE(pg_sequence_last_value(seq), 0) THEN RETURN; END IF; "
                "PERFORM pg_advisory_xact_lock(%1, seq::oid::integer); "
                "IF alvo > COALESCE(pg_sequence_last_value(seq), 0) THEN PERFORM setval(seq, alvo, true); END IF; "
                "END $f$")
                .arg(ClasseTravaAutoInc),
        };
    }
    QStringList comandosAutoInc(const QString& tabela, const QString& coluna, const QString& esquema) const override
    {
        // A sequence per column gives the codes: it is not transactional, so
        // thousands of inserts in one transaction cost the same each (a
        // counter row updated per insert would leave a chain of row versions
        // that every later insert of the transaction walks). Codes are never
        // handed out twice: a code written by hand, on insert or by an update
        // of the column, pushes the sequence past it. No insert reads the
        // table, so no plan made while the table was empty can turn each
        // insert into a scan. One function per column, with static SQL.
        // Everything a trigger runs is named with its schema: pg_restore
        // loads the rows with an empty search path, and a trigger already on
        // the table (a database the wizard made) then still finds its
        // function and its sequence.
        const QString e = identificadorEsquema(esquema);
        const QString base = nomeFisico(tabela) + QLatin1String("__") + nomeFisico(coluna);
        const QString gatilho = identificador(base + QLatin1String("__autoinc"));
        const QString gatilhoAlteracao = identificador(base + QLatin1String("__autoinc_upd"));
        const QString funcao = e + QLatin1Char('.') + gatilho;
        const QString funcaoAlteracao = e + QLatin1Char('.') + gatilhoAlteracao;
        const QString avancar = e + QLatin1String(".nivo_autoinc_avancar");
        const QString sequencia = identificador(base + QLatin1String("__seq"));
        const QString t = identificador(tabela), c = identificador(coluna);
        // The sequence's quoted, schema-qualified name inside a string literal, such as
        // '"public"."t__c__seq"'. nextval and the regclass parameter parse that text as an
        // identifier, so both layers of quoting are needed.
        const QString ls = literal(e + QLatin1Char('.') + sequencia);
        const QString lt = literal(nomeFisico(tabela)), lc = literal(nomeFisico(coluna));
        // The order matters: the sequence exists before it is moved, and each function before its
        // trigger. Dropping each trigger first lets the whole list run again. GREATEST skips
        // NULLs, so with 120 in the column and 130 in the old counter the next code is 131, and
        // with neither the sequence stays unused. An insert that brings code 500 pushes the
        // sequence there and the next one gets 501. IS DISTINCT FROM also notices a change from or
        // to NULL, which a plain <> would miss.
        return {QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1").arg(sequencia),
                // A database of an older version kept its counter in
                // nivo_autoinc: the sequence starts past it and past the column.
                QStringLiteral("SELECT nivo_autoinc_avancar(%1, GREATEST((SELECT MAX(%2) FROM %3), "
                               "(SELECT ultimo FROM nivo_autoinc WHERE tabela = %4 AND coluna = %5)))")
                    .arg(ls, c, t, lt, lc),
                QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                               "BEGIN "
                               "IF NEW.%2 IS NOT NULL THEN PERFORM %4(%3, NEW.%2); RETURN NEW; END IF; "
                               "NEW.%2 := pg_catalog.nextval(%3); "
                               "RETURN NEW; END $f$")
                    .arg(funcao, c, ls, avancar),
                QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(gatilho, t),
                QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %3()")
                    .arg(gatilho, t, funcao),
                // A code changed by hand to a higher one pushes the sequence too.
                QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                               "BEGIN "
                               "IF NEW.%2 IS DISTINCT FROM OLD.%2 THEN PERFORM %4(%3, NEW.%2); END IF; "
                               "RETURN NEW; END $f$")
                    .arg(funcaoAlteracao, c, ls, avancar),
                QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(gatilhoAlteracao, t),
                QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %3 ON %2 FOR EACH ROW EXECUTE FUNCTION %4()")
                    .arg(gatilhoAlteracao, t, c, funcaoAlteracao)};
    }
    // The row id's identity sequence and an AutoInc column's sequence: setval
    // is not undone by a rollback, so a failed copy may leave a counter
    // ahead, which only skips codes.
    QString sqlUltimoRid(const QString& tabela) const override
    {
        // pg_get_serial_sequence parses its first argument as an identifier, hence a quoted name
        // inside a literal. A sequence not yet used has a NULL last value, which counts as 0.
        return QStringLiteral("SELECT GREATEST(COALESCE(pg_sequence_last_value(pg_get_serial_sequence(%1, "
                              "'nivo_rid')::regclass), 0), COALESCE((SELECT MAX(\"nivo_rid\") FROM %2), 0))")
            .arg(literal(identificador(tabela)), identificador(tabela));
    }
    QStringList comandosAvancarRid(const QString& tabela) const override
    {
        const QString seq =
            QStringLiteral("pg_get_serial_sequence(%1, 'nivo_rid')::regclass").arg(literal(identificador(tabela)));
        // setval marks the value as used: with 150 given so far, binding 200 makes the next id
        // 201, while binding 100 sets 150 again and changes nothing. The cast gives the
        // placeholder a definite type when the statement is prepared.
        return {
            QStringLiteral("SELECT setval(%1, GREATEST(?::bigint, COALESCE(pg_sequence_last_value(%1), 0)))").arg(seq)};
    }
    QString sqlUltimoAutoInc(const QString& tabela, const QString& coluna) const override
    {
        // The cast to regclass fails when the sequence does not exist, so the AutoInc commands
        // must have run for this column first.
        return QStringLiteral("SELECT GREATEST(COALESCE(pg_sequence_last_value(%1::regclass), 0), "
                              "COALESCE((SELECT MAX(%2) FROM %3), 0))")
            .arg(literal(sequenciaAutoInc(tabela, coluna)), identificador(coluna), identificador(tabela));
    }
    QStringList comandosAvancarAutoInc(const QString& tabela, const QString& coluna) const override
    {
        const QString seq = literal(sequenciaAutoInc(tabela, coluna)) + QStringLiteral("::regclass");
        return {
            QStringLiteral("SELECT setval(%1, GREATEST(?::bigint, COALESCE(pg_sequence_last_value(%1), 0)))").arg(seq)};
    }
    QString sqlExisteTabela() const override
    {
        // Limited to the current schema, so a table of the same name in another schema does not
        // count. The name is compared exactly and must be bound in its physical form.
        return QStringLiteral(
            "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() AND table_name = ?");
    }
    QString sqlColunas() const override
    {
        // The third column is the declared length of a text column, and NULL for types without
        // one. The order is given explicitly because information_schema promises none.
        return QStringLiteral("SELECT column_name, data_type, character_maximum_length FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position");
    }
};

} // namespace

std::unique_ptr<Dialeto> dialetoSqlite()
{
    return std::make_unique<Sqlite>();
}

std::unique_ptr<Dialeto> dialetoPostgres()
{
    return std::make_unique<Postgres>();
}

QString literal(const QString& texto)
{
    // For names that stand inside DDL and trigger bodies, where a value cannot be bound. Quotes
    // are doubled: d'água becomes 'd''água'.
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Goes by the declared type and then by what the driver delivered, so one function serves both
// backends. Dates, times and money that cannot be parsed come back as null rather than as an
// error.
QVariant deBanco(const QVariant& v, TipoCampo tipo)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (tipo) {
    case TipoCampo::String:
    case TipoCampo::Memo:
        return v.toString();
    case TipoCampo::Float:
        return v.toDouble();
    case TipoCampo::Currency:
        // Text is parsed directly as a decimal, without a detour through double. Numeric values,
        // such as those of SQLite's REAL columns, go through deDouble.
        if (v.typeId() == QMetaType::QString) {
            if (auto c = Currency::parsePonto(v.toString()))
                return QVariant::fromValue(*c);
            return {};
        }
        return QVariant::fromValue(Currency::deDouble(v.toDouble()));
    case TipoCampo::Date:
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        {
            // The first ten characters are the date, so "2024-03-05 14:30:00" in a Date field
            // still gives 2024-03-05.
            const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
            return d.isValid() ? QVariant(d) : QVariant();
        }
    case TipoCampo::Time:
        if (v.typeId() == QMetaType::QTime)
            return v;
        {
            const QString s = v.toString();
            QTime t = QTime::fromString(s, Qt::ISODateWithMs);
            if (!t.isValid())
                t = QTime::fromString(s, Qt::ISODate);
            return t.isValid() ? QVariant(t) : QVariant();
        }
    case TipoCampo::DateTime:
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            // Rebuilt from date and time alone, which drops the driver's zone without converting:
            // 14:30 UTC becomes 14:30 local time, the same clock reading.
            return QDateTime(dt.date(), dt.time());
        }
        {
            QString s = v.toString();
            // Position 10 comes right after yyyy-MM-dd: "2024-03-05 14:30:00" becomes
            // "2024-03-05T14:30:00" for the ISO parser. The size test keeps a bare date from being
            // indexed past its end.
            if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
                s[10] = QLatin1Char('T');
            QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
            if (!dt.isValid())
                dt = QDateTime::fromString(s, Qt::ISODate);
            if (!dt.isValid())
                return {};
            return QDateTime(dt.date(), dt.time());
        }
    case TipoCampo::Boolean:
        // A boolean may arrive as text. Only t, true and 1, in either case, count as true; other
        // text is false.
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().toLower();
            return s == QLatin1String("t") || s == QLatin1String("true") || s == QLatin1String("1");
        }
        return v.toLongLong() != 0 || v.toBool();
    case TipoCampo::Integer:
    case TipoCampo::AutoInc:
        // Text that is not a number gives 0 and not null, because toInt reports failure only
        // through its optional argument.
        return v.toInt();
    case TipoCampo::Blob:
        return v.toByteArray();
    case TipoCampo::Lookup:
        return v;
    }
    return v;
}

} // namespace db::interno
