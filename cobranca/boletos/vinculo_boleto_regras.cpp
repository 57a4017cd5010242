#include "cobranca/boletos/vinculo_boleto_regras.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QtCore/QStringList>

namespace boletos {

namespace {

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

// How many untied rows of `tabela` hold the number of key `chave`.
int semVinculo(db::Database& banco, const QString& tabela, const QString& chave)
{
    int n = 0;
    db::Query q(banco, QStringLiteral("SELECT nossonumero FROM %1 WHERE boleto IS NULL AND nossonumero IS NOT NULL "
                                      "AND nossonumero LIKE ?")
                           .arg(tabela));
    // Leading zeros and blanks aside, the text ends with the number's digits.
    q.addBindValue(QStringLiteral("%") + chave + QStringLiteral("%"));
    q.open();
    for (; !q.eof(); q.next())
        if (vinculoboletos::chaveNumero(q.field(0).asString()) == chave)
            ++n;
    return n;
}

} // namespace

QString motivoVariosVinculos(const QString& numero, int alugueis, int parcelas)
{
    QStringList onde;
    if (alugueis > 0)
        onde << QStringLiteral("no controle de aluguéis");
    if (parcelas > 0)
        onde << QStringLiteral("no controle de parcelas");
    return QStringLiteral("o boleto de nosso número %1 está vinculado a %2 aluguéis e parcelas, e um boleto paga um "
                          "só; nada foi pago com ele: registre o pagamento %3")
        .arg(numero)
        .arg(alugueis + parcelas)
        .arg(onde.join(QStringLiteral(" ou ")));
}

Vinculados vinculadosAoBoleto(db::Database& banco, qint64 codigo)
{
    Vinculados r;
    r.alugueis = codigos(banco, QStringLiteral("SELECT codigo FROM alugueis WHERE boleto = ? ORDER BY codigo"),
                         {double(codigo)});
    r.parcelas = codigos(banco, QStringLiteral("SELECT codigo FROM parcelamento WHERE boleto = ? ORDER BY codigo"),
                         {double(codigo)});
    const QVariant numero =
        banco.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {double(codigo)});
    const QString chave =
        numero.isValid() && !numero.isNull() ? vinculoboletos::chaveNumero(numero.toDouble()) : QString();
    if (r.alugueis.size() + r.parcelas.size() > 1) {
        r.recusa = motivoVariosVinculos(chave, int(r.alugueis.size()), int(r.parcelas.size()));
    } else if (r.vazio() && !chave.isEmpty()) {
        const int alugueis = semVinculo(banco, QStringLiteral("alugueis"), chave);
        const int parcelas = semVinculo(banco, QStringLiteral("parcelamento"), chave);
        if (alugueis + parcelas > 0)
            r.recusa = vinculoboletos::motivoSemVinculo(chave, alugueis, parcelas);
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
