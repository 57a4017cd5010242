#include "cobranca/boletos/vinculo_boleto_regras.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QtCore/QHash>

namespace boletos {

namespace {

using vinculoboletos::BoletoDoNumero;

QList<qint64> codigos(db::Database& banco, const QString& sql, const QVariantList& valores)
{
    QList<qint64> r;
    db::Query q(banco, sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.open();
    for (; !q.eof(); q.next())
        r.append(q.field(0).asLargeInt());
    return r;
}

QList<BoletoDoNumero> carregam(db::Database& banco, double numero)
{
    QList<BoletoDoNumero> r;
    db::Query q(banco, QStringLiteral("SELECT codigo, banco, pago FROM boletos WHERE nossonumero = ?"));
    q.addBindValue(numero);
    q.open();
    for (; !q.eof(); q.next())
        r.append({q.field(0).asLargeInt(), q.field(1).isNull() ? 0 : q.field(1).asLargeInt(), q.field(2).asBoolean()});
    return r;
}

// The untied rows of `tabela` holding the slip's number, when they are the
// slip's; `ambiguo` gets the reason when they cannot be told apart.
QList<qint64> semVinculo(db::Database& banco, const QString& tabela, qint64 codigo, double numero,
                         QString& ambiguo)
{
    const QString texto = vinculoboletos::chaveNumero(numero);
    const QList<qint64> linhas =
        codigos(banco,
                QStringLiteral("SELECT codigo FROM %1 WHERE boleto IS NULL AND nossonumero = ?").arg(tabela),
                {texto});
    if (linhas.isEmpty())
        return {};
    const QList<BoletoDoNumero> c = carregam(banco, numero);
    const auto dono = vinculoboletos::boletoDoNumero(c);
    if (!dono) {
        ambiguo = vinculoboletos::motivoAmbiguo(texto, c);
        return {};
    }
    return *dono == codigo ? linhas : QList<qint64>{};
}

} // namespace

Vinculados vinculadosAoBoleto(db::Database& banco, qint64 codigo)
{
    Vinculados r;
    const QVariant numero =
        banco.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {double(codigo)});
    r.alugueis = codigos(banco, QStringLiteral("SELECT codigo FROM alugueis WHERE boleto = ?"), {double(codigo)});
    r.parcelas = codigos(banco, QStringLiteral("SELECT codigo FROM parcelamento WHERE boleto = ?"), {double(codigo)});
    if (r.vazio() && numero.isValid() && !numero.isNull()) {
        r.alugueis = semVinculo(banco, QStringLiteral("alugueis"), codigo, numero.toDouble(), r.ambiguo);
        r.parcelas = semVinculo(banco, QStringLiteral("parcelamento"), codigo, numero.toDouble(), r.ambiguo);
        if (!r.vazio())
            r.ambiguo.clear();
    }
    return r;
}

void desvincularBoleto(db::Database& banco, qint64 codigo)
{
    const Vinculados v = vinculadosAoBoleto(banco, codigo);
    for (const qint64 a : v.alugueis)
        banco.executar(QStringLiteral("UPDATE alugueis SET boleto = NULL, nossonumero = NULL WHERE codigo = ?"),
                       {double(a)});
    for (const qint64 p : v.parcelas)
        banco.executar(QStringLiteral("UPDATE parcelamento SET boleto = NULL, nossonumero = NULL WHERE codigo = ?"),
                       {double(p)});
}

} // namespace boletos
