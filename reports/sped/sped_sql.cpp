#include "reports/sped/sped_sql.h"

#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/dimob/dimob_sql.h"

#include <cmath>

namespace spedsql {

namespace {

const db::DefTabela& def(const char* tabela)
{
    const db::DefTabela* d = esquema::porTabela(QString::fromLatin1(tabela));
    Q_ASSERT(d);
    return *d;
}

qint64 codigo(db::Field& f)
{
    return f.isNull() ? 0 : std::llround(f.asFloat());
}

} // namespace

Empresa empresa(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT nome, cnpj, uf, ie, cidade FROM dados ORDER BY codigo"));
    q.setTipos(def("Dados"));
    q.open();
    Empresa e;
    if (!q.eof()) {
        e.nome = q.campo(QStringLiteral("nome")).asString();
        e.cnpj = q.campo(QStringLiteral("cnpj")).asString();
        e.uf = q.campo(QStringLiteral("uf")).asString();
        e.ie = q.campo(QStringLiteral("ie")).asString();
        e.cidade = q.campo(QStringLiteral("cidade")).asString();
    }
    return e;
}

QList<Lote> lotes(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT loteamento, quadra, lote, cliente FROM lotes_ WHERE loteamento IS NOT "
                                      "NULL AND lote IS NOT NULL AND quadra <> ? ORDER BY quadra, lote, loteamento, "
                                      "codigo"));
    q.setTipos(def("Lotes_"));
    q.addBindValue(QStringLiteral(""));
    q.open();
    QList<Lote> r;
    for (; !q.eof(); q.next()) {
        Lote l;
        l.loteamento = q.campo(QStringLiteral("loteamento")).asFloat();
        l.quadra = q.campo(QStringLiteral("quadra")).asString();
        l.lote = q.campo(QStringLiteral("lote")).asFloat();
        l.cliente = codigo(q.campo(QStringLiteral("cliente")));
        if (!l.quadra.trimmed().isEmpty())
            r.append(l);
    }
    return r;
}

QHash<QString, Somas> somasPorLote(db::Database& banco, const QDate& de, const QDate& ate)
{
    const db::DefCampo& moeda = *def("Parcelamento").campo(QStringLiteral("Pagar"));
    db::Query q(banco, QStringLiteral("SELECT loteamento, quadra, lote, SUM(pagar) AS total, "
                                      "SUM(CASE WHEN vencimento < ? THEN pago ELSE 0 END) AS acumulado, "
                                      "SUM(CASE WHEN vencimento >= ? AND vencimento <= ? AND pago > 0 "
                                      "THEN pago ELSE 0 END) AS recebido "
                                      "FROM parcelamento GROUP BY loteamento, quadra, lote"));
    q.setTipos(def("Parcelamento"));
    for (const char* c : {"total", "acumulado", "recebido"})
        q.setTipo(QString::fromLatin1(c), moeda);
    q.addBindValue(de);
    q.addBindValue(de);
    q.addBindValue(ate);
    q.open();
    QHash<QString, Somas> r;
    for (; !q.eof(); q.next()) {
        Somas& s = r[dimobsql::chaveLote(q.campo(QStringLiteral("loteamento")).asFloat(),
                                         q.campo(QStringLiteral("quadra")).asString(),
                                         q.campo(QStringLiteral("lote")).asFloat())];
        s.totalVenda += q.campo(QStringLiteral("total")).asCurrency();
        s.acumulado += q.campo(QStringLiteral("acumulado")).asCurrency();
        s.recebido += q.campo(QStringLiteral("recebido")).asCurrency();
    }

    // The first paid instalment of the period of each lot, by due date.
    db::Query p(banco, QStringLiteral("SELECT loteamento, quadra, lote, vencimento, dt_pagamento FROM parcelamento "
                                      "WHERE vencimento >= ? AND vencimento <= ? AND pago > 0 "
                                      "ORDER BY vencimento, codigo"));
    p.setTipos(def("Parcelamento"));
    p.addBindValue(de);
    p.addBindValue(ate);
    p.open();
    for (; !p.eof(); p.next()) {
        const double loteamento = p.campo(QStringLiteral("loteamento")).asFloat();
        Somas& s = r[dimobsql::chaveLote(loteamento, p.campo(QStringLiteral("quadra")).asString(),
                                         p.campo(QStringLiteral("lote")).asFloat())];
        if (s.temPagas)
            continue;
        s.temPagas = true;
        s.vencimento = p.campo(QStringLiteral("vencimento")).asDate();
        s.pagamento = p.campo(QStringLiteral("dt_pagamento")).asDate();
        s.loteamento = loteamento;
    }
    return r;
}

QHash<qint64, QString> nomesLoteamentos(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, loteamento FROM loteamento"));
    q.setTipos(def("Loteamento"));
    q.open();
    QHash<qint64, QString> r;
    for (; !q.eof(); q.next())
        r.insert(codigo(q.campo(QStringLiteral("codigo"))), q.campo(QStringLiteral("loteamento")).asString());
    return r;
}

QHash<qint64, QString> documentos(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, cpf_cnpj FROM clientes"));
    q.setTipos(def("Clientes"));
    q.open();
    QHash<qint64, QString> r;
    for (; !q.eof(); q.next())
        r.insert(codigo(q.campo(QStringLiteral("codigo"))), q.campo(QStringLiteral("cpf_cnpj")).asString());
    return r;
}

} // namespace spedsql
