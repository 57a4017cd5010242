#include "modelo/vinculo_boletos.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <cmath>

namespace vinculoboletos {

namespace {

bool soDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

struct Boleto {
    qint64 codigo = 0;
    qint64 sacado = 0; // 0: none
};

// An untied row holding a number, with its tenant or buyer.
struct Linha {
    bool aluguel = true;
    qint64 codigo = 0;
    QString numero;
    QString chave;
    qint64 pessoa = 0; // 0: unknown, or more than one lot row names a buyer
};

qint64 codigoOuZero(const db::Field& f)
{
    return f.isNull() ? 0 : f.asLargeInt();
}

QHash<QString, QList<Boleto>> boletosPorNumero(db::Database& banco)
{
    QHash<QString, QList<Boleto>> r;
    db::Query q(banco, QStringLiteral("SELECT codigo, nossonumero, sacado FROM boletos WHERE nossonumero IS NOT NULL "
                                      "ORDER BY codigo"));
    q.open();
    for (; !q.eof(); q.next())
        r[chaveNumero(q.field(1).asFloat())].append({q.field(0).asLargeInt(), codigoOuZero(q.field(2))});
    return r;
}

QSet<qint64> boletosComVinculo(db::Database& banco)
{
    QSet<qint64> r;
    for (const char* sql : {"SELECT boleto FROM alugueis WHERE boleto IS NOT NULL",
                            "SELECT boleto FROM parcelamento WHERE boleto IS NOT NULL"}) {
        db::Query q(banco, QString::fromLatin1(sql));
        q.open();
        for (; !q.eof(); q.next())
            r.insert(q.field(0).asLargeInt());
    }
    return r;
}

// The untied rows holding a number, rents first, each table in code order.
QList<Linha> semVinculo(db::Database& banco)
{
    QList<Linha> r;
    const struct {
        bool aluguel;
        const char* sql;
    } consultas[] = {
        {true, "SELECT a.codigo, a.nossonumero, i.cliente FROM alugueis a LEFT JOIN imoveis i ON i.codigo = a.imovel "
               "WHERE a.boleto IS NULL AND a.nossonumero IS NOT NULL AND a.nossonumero <> '' ORDER BY a.codigo"},
        {false, "SELECT p.codigo, p.nossonumero, l.cliente FROM parcelamento p LEFT JOIN lotes_ l ON l.loteamento = "
                "p.loteamento AND l.quadra = p.quadra AND l.lote = p.lote WHERE p.boleto IS NULL AND p.nossonumero "
                "IS NOT NULL AND p.nossonumero <> '' ORDER BY p.codigo"},
    };
    for (const auto& c : consultas) {
        db::Query q(banco, QString::fromLatin1(c.sql));
        q.open();
        for (; !q.eof(); q.next()) {
            const qint64 codigo = q.field(0).asLargeInt();
            const qint64 pessoa = codigoOuZero(q.field(2));
            // A row joined to two lot rows (or property rows): its buyer is not known.
            if (!r.isEmpty() && r.last().aluguel == c.aluguel && r.last().codigo == codigo) {
                if (r.last().pessoa != pessoa)
                    r.last().pessoa = 0;
                continue;
            }
            const QString numero = q.field(1).asString().trimmed();
            const QString k = chaveNumero(numero);
            if (!k.isEmpty())
                r.append({c.aluguel, codigo, numero, k, pessoa});
        }
    }
    return r;
}

// Why an untied row is left untied (empty: the rule ties it to `boleto`).
QString motivoDe(const Linha& l, const QList<Boleto>& carregam, const QList<Linha>& doNumero,
                 const QSet<qint64>& comVinculo, qint64& boleto)
{
    if (carregam.isEmpty())
        return QStringLiteral("nenhum boleto tem este nosso número");
    if (l.pessoa == 0)
        return l.aluguel ? QStringLiteral("o imóvel deste aluguel não tem um locatário para conferir com o sacado do "
                                          "boleto")
                         : QStringLiteral("o lote desta parcela não tem um comprador certo para conferir com o sacado "
                                          "do boleto");
    QList<qint64> doPagador;
    for (const Boleto& b : carregam)
        if (b.sacado == l.pessoa)
            doPagador << b.codigo;
    if (doPagador.isEmpty()) {
        if (carregam.size() == 1)
            return l.aluguel ? QStringLiteral("o sacado do boleto não é o locatário do imóvel deste aluguel")
                             : QStringLiteral("o sacado do boleto não é o comprador do lote desta parcela");
        return (l.aluguel ? QStringLiteral("o nosso número está em %1 boletos e o sacado de nenhum deles é o "
                                           "locatário do imóvel deste aluguel")
                          : QStringLiteral("o nosso número está em %1 boletos e o sacado de nenhum deles é o "
                                           "comprador do lote desta parcela"))
            .arg(carregam.size());
    }
    if (doPagador.size() > 1)
        return QStringLiteral("o nosso número está em %1 boletos do mesmo sacado e o registro não diz de qual é")
            .arg(doPagador.size());
    int mesmoPagador = 0;
    for (const Linha& o : doNumero)
        if (o.pessoa == l.pessoa)
            ++mesmoPagador;
    if (mesmoPagador > 1)
        return QStringLiteral("o nosso número está em %1 aluguéis e parcelas sem vínculo do mesmo locatário ou "
                              "comprador e o boleto não diz de qual é")
            .arg(mesmoPagador);
    if (comVinculo.contains(doPagador.first()))
        return QStringLiteral("o boleto deste nosso número já é de outro aluguel ou parcela");
    boleto = doPagador.first();
    return {};
}

// Ties what the rule proves; with `gravar` false stops at the first row it
// would tie (the count is then 1) and lists nothing.
Resolucao resolver(db::Database& banco, bool gravar)
{
    Resolucao r;
    const QList<Linha> linhas = semVinculo(banco);
    if (linhas.isEmpty())
        return r;
    const QHash<QString, QList<Boleto>> boletos = boletosPorNumero(banco);
    QSet<qint64> comVinculo = boletosComVinculo(banco);
    QHash<QString, QList<Linha>> porNumero;
    for (const Linha& l : linhas)
        porNumero[l.chave].append(l);

    for (const Linha& l : linhas) {
        qint64 boleto = 0;
        const QString motivo = motivoDe(l, boletos.value(l.chave), porNumero.value(l.chave), comVinculo, boleto);
        if (!motivo.isEmpty()) {
            if (gravar)
                r.semVinculo.append({l.aluguel ? QStringLiteral("Alugueis") : QStringLiteral("Parcelamento"), l.codigo,
                                     l.numero, motivo});
            continue;
        }
        if (!gravar) {
            r.alugueis = 1;
            return r;
        }
        const QString sql = QStringLiteral("UPDATE %1 SET boleto = ? WHERE codigo = ? AND boleto IS NULL")
                                .arg(l.aluguel ? QStringLiteral("alugueis") : QStringLiteral("parcelamento"));
        if (banco.executar(sql, {double(boleto), double(l.codigo)}) > 0) {
            comVinculo.insert(boleto);
            ++(l.aluguel ? r.alugueis : r.parcelas);
        }
    }
    return r;
}

} // namespace

QString chaveNumero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (!soDigitos(t))
        return t.toUpper();
    qsizetype i = 0;
    while (i < t.size() - 1 && t[i] == u'0')
        ++i;
    return t.mid(i);
}

QString chaveNumero(double nossoNumero)
{
    return QString::number(std::llround(nossoNumero));
}

std::optional<BoletoEmAberto> boletoEmAberto(db::Database& banco, Registro registro, qint64 codigo)
{
    const QString sql =
        QStringLiteral("SELECT b.codigo, b.nossonumero, CAST(b.valor AS DOUBLE PRECISION), b.vencimento FROM %1 r "
                       "INNER JOIN boletos b ON b.codigo = r.boleto WHERE r.codigo = ? AND r.dt_pagamento IS NULL "
                       "AND (b.pago IS NULL OR b.pago = ?)")
            .arg(registro == Registro::Aluguel ? QStringLiteral("alugueis") : QStringLiteral("parcelamento"));
    db::Query q(banco, sql);
    q.addBindValue(double(codigo));
    q.addBindValue(false);
    q.open();
    if (q.eof())
        return std::nullopt;
    BoletoEmAberto b;
    b.codigo = q.field(0).asLargeInt();
    b.nossoNumero = q.field(1).isNull() ? QString() : chaveNumero(q.field(1).asFloat());
    b.valor = Currency::fromDouble(q.field(2).asFloat()).value_or(Currency());
    b.vencimento = q.field(3).asDate();
    return b;
}

QString textoBoleto(const BoletoEmAberto& b)
{
    QString r = QStringLiteral("o boleto de Nosso Número %1 (%2").arg(b.nossoNumero, b.valor.toStringReais());
    if (b.vencimento.isValid())
        r += QStringLiteral(", vencimento ") + b.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    return r + QStringLiteral(")");
}

QString perguntaNoBalcao(const QStringList& avisos)
{
    return avisos.join(QLatin1Char('\n')) + QStringLiteral("\nRegistrar o pagamento no balcão mesmo assim?");
}

bool haVinculosAResolver(db::Database& banco)
{
    return resolver(banco, false).alugueis > 0;
}

Resolucao resolverVinculos(db::Database& banco)
{
    return resolver(banco, true);
}

} // namespace vinculoboletos
