#include "lots/parcelamento/valor_boleto_regras.h"

#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace parcelamento {

QList<Currency> valoresDoBoleto(Currency pagar, const QDate& vencimento, Currency pago, const QDate& emissao,
                                const encargos::Regras& regras)
{
    QList<Currency> r{pagar};
    if (!pago.isZero() || !emissao.isValid() || !encargos::emAtraso(vencimento, {}, emissao, regras.carenciaDias))
        return r;
    const Currency multa = encargos::multa(pagar, regras.multa);
    for (const Currency f : {Currency(), multa})
        for (const encargos::TipoJuros j :
             {encargos::TipoJuros::Nenhum, encargos::TipoJuros::Mensais, encargos::TipoJuros::Diarios}) {
            const Currency v = pagar + f + encargos::juros(j, pagar, vencimento, emissao, regras);
            if (!r.contains(v))
                r.append(v);
        }
    return r;
}

std::optional<DiferencaBoleto> diferencaDoBoleto(TdmDados& dm, qint64 parcela, qint64 boleto)
{
    db::Database& banco = dm.banco();
    db::Query q(banco, QStringLiteral("SELECT CAST(p.pagar AS DOUBLE PRECISION), p.vencimento, "
                                      "CAST(p.pago AS DOUBLE PRECISION), p.parcela, "
                                      "CAST(b.valor AS DOUBLE PRECISION), b.data FROM parcelamento p, boletos b "
                                      "WHERE p.codigo = ? AND b.codigo = ?"));
    q.addBindValue(double(parcela));
    q.addBindValue(double(boleto));
    q.open();
    if (q.eof())
        return std::nullopt;
    auto dinheiro = [&](int i) {
        return q.field(i).isNull() ? Currency() : Currency::fromDouble(q.field(i).asFloat()).value_or(Currency());
    };
    DiferencaBoleto d;
    d.deve = dinheiro(0);
    d.vencimento = q.field(1).asDate();
    const Currency pago = dinheiro(2);
    d.parcela = q.field(3).asString();
    d.cobrado = dinheiro(4);
    const QDate emissao = q.field(5).asDate();
    q.close();
    const encargos::Regras regras = encargos::lerRegras(*dm.TblConfiguracoes);
    if (valoresDoBoleto(d.deve, d.vencimento, pago, emissao, regras).contains(d.cobrado))
        return std::nullopt;
    return d;
}

QString textoDiferenca(const DiferencaBoleto& d)
{
    const Currency dif = d.cobrado - d.deve;
    QString r = QStringLiteral("a parcela %1").arg(d.parcela);
    if (d.vencimento.isValid())
        r += QStringLiteral(" (vencimento %1)").arg(d.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    return r + QStringLiteral(" deve %1 e o boleto cobra %2 (%3 a %4)")
                   .arg(d.deve.toStringReais(), d.cobrado.toStringReais(),
                        (dif < Currency() ? -dif : dif).toStringReais(),
                        dif < Currency() ? QStringLiteral("menos") : QStringLiteral("mais"));
}

} // namespace parcelamento
