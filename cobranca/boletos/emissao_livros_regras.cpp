#include "cobranca/boletos/emissao_livros_regras.h"

#include "cobranca/boletos/encargos_boleto_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "rentals/encargos.h"

namespace boletos {

namespace {

namespace Cf = campos::Configuracoes;

encargos::Regras lerRegras(TdmDados& dm)
{
    const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(Cf::TABELA));
    if (!def)
        return {};
    db::Table t(dm.banco(), *def);
    t.open();
    t.first();
    return t.eof() ? encargos::Regras{} : encargos::lerRegras(t);
}

// What the charges need of a rent or an instalment.
std::optional<Devido> lerDevido(TdmDados& dm, const char* tabela, qint64 codigo)
{
    const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(tabela));
    db::Query q(dm.banco(), QStringLiteral("SELECT pagar, pago, vencimento, dt_pagamento FROM %1 WHERE codigo = ?")
                                .arg(QString::fromLatin1(tabela).toLower()));
    if (def)
        q.setTipos(*def);
    q.addBindValue(codigo);
    q.open();
    if (q.eof())
        return std::nullopt;
    // The same columns in both tables.
    namespace A = campos::Alugueis;
    auto campo = [&](const char* nome) -> db::Field& { return q.campo(QString::fromLatin1(nome)); };
    Devido d;
    d.pagar = campo(A::Pagar).asCurrency();
    if (!campo(A::Pago).isNull())
        d.pago = campo(A::Pago).asCurrency();
    d.vencimento = campo(A::Vencimento).asDate();
    d.dataPagamento = campo(A::Dt_pagamento).asDate();
    return d;
}

std::optional<QList<ItemEmissao>> perguntar(TdmDados& dm, Cobrado tipo, const char* tabela,
                                            const QList<qint64>& codigos)
{
    const encargos::Regras regras = lerRegras(dm);
    const QDate hoje = dm.agora().date();
    QList<ItemEmissao> itens;
    for (qint64 c : codigos) {
        const auto d = lerDevido(dm, tabela, c);
        if (!d)
            continue; // gone meanwhile: nothing to bill
        const auto base = baseComEncargos(tipo, *d, regras, hoje);
        if (!base)
            return std::nullopt;
        itens << ItemEmissao{c, *base};
    }
    return itens;
}

} // namespace

std::optional<ResultadoEmissao> emitirDoLivroAlugueis(TdmDados& dm, int conta, const QList<qint64>& alugueis)
{
    const auto itens = perguntar(dm, Cobrado::Aluguel, campos::Alugueis::TABELA, alugueis);
    if (!itens)
        return std::nullopt;
    return emitirBoletosDeAlugueis(dm, conta, *itens);
}

std::optional<ResultadoEmissao> emitirDoLivroParcelas(TdmDados& dm, int conta, const QList<qint64>& parcelas)
{
    const auto itens = perguntar(dm, Cobrado::Parcela, campos::Parcelamento::TABELA, parcelas);
    if (!itens)
        return std::nullopt;
    return emitirBoletosDeParcelas(dm, conta, *itens);
}

} // namespace boletos
