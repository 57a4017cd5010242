#include "reports/sped/sped_sql.h"

#include "rentals/pessoas/empresa_relatorios.h"
#include "modelo/campos.h"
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

// The sums of a lot's instalments: all, paid before the period, paid in it.
constexpr char Total[] = "total";
constexpr char Acumulado[] = "acumulado";
constexpr char Recebido[] = "recebido";

using dimobsql::colunas;
namespace P = campos::Parcelamento;

} // namespace

Empresa empresa(db::Database& banco)
{
    const relatorio::DadosEmpresa d = cadastros::lerDadosEmpresa(banco);
    Empresa e;
    e.nome = d.nome;
    e.cnpj = d.cnpj;
    e.uf = d.uf;
    e.ie = d.ie;
    e.cidade = d.cidade;
    return e;
}

QList<Lote> lotes(db::Database& banco)
{
    namespace L = campos::Lotes_;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM lotes_ WHERE loteamento IS NOT "
                                      "NULL AND lote IS NOT NULL AND quadra <> ? ORDER BY quadra, lote, loteamento, "
                                      "codigo")
                           .arg(colunas({L::Loteamento, L::Quadra, L::Lote, L::Cliente})));
    q.setTipos(def(L::TABELA));
    q.addBindValue(QStringLiteral(""));
    q.open();
    QList<Lote> r;
    for (; !q.eof(); q.next()) {
        Lote l;
        l.loteamento = q.campo(L::Loteamento).asFloat();
        l.quadra = q.campo(L::Quadra).asString();
        l.lote = q.campo(L::Lote).asFloat();
        l.cliente = codigo(q.campo(L::Cliente));
        if (!l.quadra.trimmed().isEmpty())
            r.append(l);
    }
    return r;
}

QHash<QString, Somas> somasPorLote(db::Database& banco, const QDate& de, const QDate& ate)
{
    const db::DefCampo& moeda = *def(P::TABELA).campo(QString::fromLatin1(P::Pagar));
    const QString chave = colunas({P::Loteamento, P::Quadra, P::Lote});
    // Revenue is taken when it is received: the payment date places each
    // instalment, whatever its due date.
    db::Query q(banco, QStringLiteral("SELECT %1, SUM(pagar) AS %2, "
                                      "SUM(CASE WHEN pago > 0 AND dt_pagamento < ? THEN pago ELSE 0 END) AS %3, "
                                      "SUM(CASE WHEN pago > 0 AND dt_pagamento >= ? AND dt_pagamento <= ? "
                                      "THEN pago ELSE 0 END) AS %4 "
                                      "FROM parcelamento GROUP BY %1")
                           .arg(chave, QLatin1String(Total), QLatin1String(Acumulado), QLatin1String(Recebido)));
    q.setTipos(def(P::TABELA));
    for (const char* c : {Total, Acumulado, Recebido})
        q.setTipo(QString::fromLatin1(c), moeda);
    q.addBindValue(de);
    q.addBindValue(de);
    q.addBindValue(ate);
    q.open();
    QHash<QString, Somas> r;
    for (; !q.eof(); q.next()) {
        Somas& s = r[dimobsql::chaveLote(q.campo(P::Loteamento).asFloat(), q.campo(P::Quadra).asString(),
                                         q.campo(P::Lote).asFloat())];
        s.totalVenda += q.campo(Total).asCurrency();
        s.acumulado += q.campo(Acumulado).asCurrency();
        s.recebido += q.campo(Recebido).asCurrency();
    }

    // The first instalment received in the period of each lot, by payment
    // date; and the ones marked paid without a date, due in the period.
    db::Query p(banco, QStringLiteral("SELECT %1 FROM parcelamento WHERE pago > 0 AND "
                                      "((dt_pagamento >= ? AND dt_pagamento <= ?) OR "
                                      "(dt_pagamento IS NULL AND vencimento >= ? AND vencimento <= ?)) "
                                      "ORDER BY dt_pagamento, vencimento, codigo")
                           .arg(colunas({P::Loteamento, P::Quadra, P::Lote, P::Vencimento, P::Dt_pagamento})));
    p.setTipos(def(P::TABELA));
    for (const QDate& d : {de, ate, de, ate})
        p.addBindValue(d);
    p.open();
    for (; !p.eof(); p.next()) {
        const double loteamento = p.campo(P::Loteamento).asFloat();
        Somas& s = r[dimobsql::chaveLote(loteamento, p.campo(P::Quadra).asString(), p.campo(P::Lote).asFloat())];
        const QDate pagamento = p.campo(P::Dt_pagamento).asDate();
        if (!pagamento.isValid()) {
            s.pagasSemData << p.campo(P::Vencimento).asDate();
            continue;
        }
        if (s.temPagas)
            continue;
        s.temPagas = true;
        s.vencimento = p.campo(P::Vencimento).asDate();
        s.pagamento = pagamento;
        s.loteamento = loteamento;
    }
    return r;
}

QHash<qint64, QString> nomesLoteamentos(db::Database& banco)
{
    namespace T = campos::Loteamento;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM loteamento").arg(colunas({T::Codigo, T::Loteamento})));
    q.setTipos(def(T::TABELA));
    q.open();
    QHash<qint64, QString> r;
    for (; !q.eof(); q.next())
        r.insert(codigo(q.campo(T::Codigo)), q.campo(T::Loteamento).asString());
    return r;
}

QHash<qint64, QString> documentos(db::Database& banco)
{
    namespace C = campos::Clientes;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM clientes").arg(colunas({C::Codigo, C::CPF_CNPJ})));
    q.setTipos(def(C::TABELA));
    q.open();
    QHash<qint64, QString> r;
    for (; !q.eof(); q.next())
        r.insert(codigo(q.campo(C::Codigo)), q.campo(C::CPF_CNPJ).asString());
    return r;
}

} // namespace spedsql
