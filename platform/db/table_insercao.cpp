// Table: a new row written apart inside the caller's transaction on
// PostgreSQL, its savepoint, the insert and the release sent in one round trip
// (libpq's pipeline, on the connection Qt holds) instead of three.
#include "platform/db/table_p.h"

#include "platform/db/nomes.h"

#include <QtCore/QLocale>
#include <QtSql/QSqlDriver>
#include <cmath>
#include <libpq-fe.h>
#include <string>
#include <vector>

namespace db {

namespace {

PGconn* conexaoPostgres(Database& banco)
{
    const QVariant v = banco.impl().con.driver()->handle();
    // Qt names the type by the struct behind libpq's typedef.
    if (v.isValid() && (qstrcmp(v.typeName(), "PGconn*") == 0 || qstrcmp(v.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn* const*>(v.constData());
    return nullptr;
}

// A bound value as text, as the server's input rules read it for the column
// (the forms the driver binds: ISO dates, plain decimals, bytea in hex); a
// null one, a null text or byte array included, as NULL.
std::optional<std::string> textoParametro(const QVariant& v)
{
    if (interno::valorNulo(v))
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return std::string(v.toBool() ? "true" : "false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d))
            return std::string("NaN");
        if (std::isinf(d))
            return std::string(d > 0 ? "Infinity" : "-Infinity");
        return QString::number(d, 'g', QLocale::FloatingPointShortest).toStdString();
    }
    case QMetaType::QByteArray:
        return "\\x" + v.toByteArray().toHex().toStdString();
    default:
        return v.toString().toStdString();
    }
}

// A returned column as the driver would have given it (the in-memory
// conversion and the order keys expect the driver's types).
QVariant valorBruto(const PGresult* r, int coluna)
{
    if (PQgetisnull(r, 0, coluna))
        return {};
    const char* t = PQgetvalue(r, 0, coluna);
    const QString s = QString::fromUtf8(t, PQgetlength(r, 0, coluna));
    switch (PQftype(r, coluna)) {
    case 16: // bool
        return s == QLatin1String("t");
    case 20: // int8
        return s.toLongLong();
    case 21: // int2
    case 23: // int4
        return s.toInt();
    case 700: // float4
    case 701: { // float8
        if (s == QLatin1String("NaN"))
            return std::nan("");
        if (s == QLatin1String("Infinity"))
            return HUGE_VAL;
        if (s == QLatin1String("-Infinity"))
            return -HUGE_VAL;
        return s.toDouble();
    }
    case 1082: // date
        return QDate::fromString(s, Qt::ISODate);
    case 1083: { // time
        QTime h = QTime::fromString(s, Qt::ISODateWithMs);
        return h.isValid() ? h : QTime::fromString(s, Qt::ISODate);
    }
    case 17: { // bytea
        size_t n = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(t), &n);
        if (!b)
            return {};
        QByteArray a(reinterpret_cast<const char*>(b), static_cast<qsizetype>(n));
        PQfreemem(b);
        return a;
    }
    default: // text, varchar, numeric (as text, the driver's high precision)
        return s;
    }
}

struct Resultado {
    PGresult* r = nullptr;
    ~Resultado() { PQclear(r); }
};

QString textoDe(const char* c)
{
    return c ? QString::fromUtf8(c).trimmed() : QString();
}

} // namespace

bool Table::Impl::insercaoApartada()
{
    if (!banco || !dialeto().ehPostgres() || banco->nivelTransacao() == 0)
        return false;
    PGconn* con = conexaoPostgres(*banco);
    return con && PQstatus(con) == CONNECTION_OK && PQpipelineStatus(con) == PQ_PIPELINE_OFF &&
           PQtransactionStatus(con) == PQTRANS_INTRANS;
}

Linha Table::Impl::inserirApartado()
{
    Database::Impl& b = bd();
    PGconn* con = conexaoPostgres(*banco);
    QStringList cols, marcas;
    std::vector<std::optional<std::string>> textos;
    for (int i = 0; i < def.campos.size(); ++i) {
        const DefCampo& c = def.campos.at(i);
        if (c.tipo == TipoCampo::Lookup || c.tipo == TipoCampo::AutoInc)
            continue;
        cols << identificador(c.nome);
        marcas << QStringLiteral("$%1").arg(marcas.size() + 1);
        textos.push_back(textoParametro(dialeto().paraBanco(buffer.value(i))));
    }
    const QString sql =
        (cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabelaSql)
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabelaSql, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")))) +
        QStringLiteral(" RETURNING ") + colunas;
    const QByteArray comando = sql.toUtf8();
    std::vector<const char*> ponteiros;
    ponteiros.reserve(textos.size());
    for (const auto& t : textos)
        ponteiros.push_back(t ? t->c_str() : nullptr);

    static const char ponto[] = "SAVEPOINT nivo_insercao";
    static const char liberar[] = "RELEASE SAVEPOINT nivo_insercao";
    b.anotar(QString::fromLatin1(ponto));
    b.anotar(sql);
    b.anotar(QString::fromLatin1(liberar));
    const auto falhaDeConexao = [&]() {
        b.abortada = true;
        return b.erroDe(QString(), textoDe(PQerrorMessage(con)), true, sql, QStringLiteral("Erro no banco de dados."));
    };
    // The insert is prepared once per connection (named after its text), in
    // the same round trip as its first use: the server plans it once.
    auto achado = b.insercoesPreparadas.constFind(sql);
    const bool preparar = achado == b.insercoesPreparadas.constEnd();
    const QByteArray nome =
        preparar ? QByteArrayLiteral("nivo_insercao_") + QByteArray::number(++b.insercoesNomeadas) : achado.value();
    if (!PQenterPipelineMode(con))
        throw falhaDeConexao();
    const bool enviado =
        PQsendQueryParams(con, ponto, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
        (!preparar || PQsendPrepare(con, nome.constData(), comando.constData(), 0, nullptr)) &&
        PQsendQueryPrepared(con, nome.constData(), static_cast<int>(ponteiros.size()), ponteiros.data(), nullptr,
                            nullptr, 0) &&
        PQsendQueryParams(con, liberar, 0, nullptr, nullptr, nullptr, nullptr, 0) && PQpipelineSync(con);

    // The answers (savepoint, preparation, insert, release) and the sync. A
    // refused insert makes the server skip the release; its savepoint is then
    // rolled back below.
    const int etapas = preparar ? 5 : 4;
    const int insercao = preparar ? 2 : 1;
    std::optional<Linha> nova;
    QString codigo, texto;
    bool recusado = false, quebrado = !enviado, preparado = false;
    for (int etapa = 0; etapa < etapas && !quebrado; ++etapa) {
        Resultado r{PQgetResult(con)};
        if (!r.r) {
            quebrado = true;
            break;
        }
        const ExecStatusType estado = PQresultStatus(r.r);
        if (etapa == etapas - 1) {
            quebrado = estado != PGRES_PIPELINE_SYNC;
            break;
        }
        if (preparar && etapa == 1 && estado == PGRES_COMMAND_OK)
            preparado = true;
        if (estado == PGRES_FATAL_ERROR) {
            recusado = true;
            if (codigo.isEmpty()) {
                codigo = textoDe(PQresultErrorField(r.r, PG_DIAG_SQLSTATE));
                texto = textoDe(PQresultErrorField(r.r, PG_DIAG_MESSAGE_PRIMARY));
            }
        } else if (etapa == insercao && estado == PGRES_TUPLES_OK && PQntuples(r.r) == 1) {
            Linha l;
            l.rid = QByteArray(PQgetvalue(r.r, 0, 0)).toLongLong();
            const int n = static_cast<int>(def.campos.size());
            QVariantList brutos;
            brutos.reserve(n);
            l.valores.reserve(n);
            for (int i = 0; i < n; ++i) {
                brutos << valorBruto(r.r, i + 1);
                l.valores << interno::deBanco(brutos.constLast(), def.campos.at(i).tipo);
            }
            for (const ColunaOrdem& o : ordem)
                l.chave << brutos.at(o.campo);
            nova = std::move(l);
        } else if (estado != PGRES_COMMAND_OK && estado != PGRES_PIPELINE_ABORTED && estado != PGRES_TUPLES_OK) {
            quebrado = true;
            break;
        }
        // Each answer ends with a null result.
        Resultado fim{PQgetResult(con)};
        if (fim.r) {
            quebrado = true;
            break;
        }
    }
    if (quebrado || !PQexitPipelineMode(con))
        throw falhaDeConexao();
    if (preparado)
        b.insercoesPreparadas.insert(sql, nome);
    if (recusado) {
        // The transaction goes on: the insert's savepoint takes it back.
        b.direto(QStringLiteral("ROLLBACK TO SAVEPOINT nivo_insercao"));
        b.direto(QString::fromLatin1(liberar));
        throw b.erroDe(codigo, texto, codigo.startsWith(QLatin1String("08")), sql,
                       QStringLiteral("Erro no banco de dados."));
    }
    if (!nova)
        throw Erro(TipoErro::Gravacao,
                   QStringLiteral("O registro gravado na tabela %1 não foi encontrado.").arg(def.tabela));
    return *nova;
}

} // namespace db
