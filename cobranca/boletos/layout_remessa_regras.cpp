#include "cobranca/boletos/layout_remessa_regras.h"

#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"

namespace boletos {

namespace {

const QString Cnab240 = QStringLiteral("CNAB240");
const QString Cnab400 = QStringLiteral("CNAB400");

struct LayoutsBanco {
    const char* codigo;
    bool cnab240;
    bool cnab400;
};

// What each bank's remittance writer makes (boleto/banks): Santander writes
// CNAB 240 whatever is asked; the banks that read only CNAB 400 refuse 240.
constexpr LayoutsBanco Layouts[] = {
    {"001", true, true},  {"033", true, false}, {"044", false, true}, {"104", true, true},  {"237", false, true},
    {"275", false, true}, {"341", false, true}, {"356", false, true}, {"399", false, true}, {"409", false, true},
    {"748", false, true}, {"756", true, true},
};

} // namespace

QStringList todosLayouts()
{
    return {Cnab240, Cnab400};
}

QStringList layoutsDoBanco(const QString& bancoNumero)
{
    const QString codigo = CodigoBancoFormatado(bancoNumero.trimmed().right(3));
    for (const LayoutsBanco& l : Layouts) {
        if (codigo != QLatin1String(l.codigo))
            continue;
        QStringList r;
        if (l.cnab240)
            r << Cnab240;
        if (l.cnab400)
            r << Cnab400;
        return r;
    }
    return {};
}

QString layoutPadrao(const QString& bancoNumero)
{
    const QStringList l = layoutsDoBanco(bancoNumero);
    return l.isEmpty() ? Cnab240 : l.first();
}

QString conferirLayout(const QString& bancoNumero, const QString& layout)
{
    const QString codigo = CodigoBancoFormatado(bancoNumero.trimmed().right(3));
    const QStringList l = layoutsDoBanco(bancoNumero);
    const TBancoBase* banco = ProcurarBanco(codigo);
    const QString nome = banco ? QStringLiteral("%1 (%2)").arg(codigo, banco->GetNomeBanco()) : codigo;
    if (l.isEmpty())
        return QStringLiteral("O banco %1 da conta do boleto não gera arquivo de remessa.").arg(nome);
    if (l.contains(layout))
        return {};
    return QStringLiteral("O banco %1 gera a remessa somente no layout %2; escolha esse layout em \"Layout\".")
        .arg(nome, l.join(QStringLiteral(" ou ")));
}

} // namespace boletos
