#include "rentals/alugueis/alugueis_sql.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace alugueis::sql {

namespace A = campos::Alugueis;

QList<LinhaLedger> alugueisDoImovel(db::Database& banco, int imovel)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, mes, ano, pagar, pago, vencimento, dt_pagamento, dtrepasse, "
                                      "repasse, descricao, parcela FROM alugueis WHERE imovel = :i "
                                      "ORDER BY vencimento, codigo"));
    q.setTipos(*esquema::porTabela(QString::fromLatin1(A::TABELA)));
    q.bind(QStringLiteral("i"), double(imovel));
    q.open();
    QList<LinhaLedger> r;
    for (; !q.eof(); q.next()) {
        LinhaLedger l;
        l.codigo = q.campo(A::Codigo).asLargeInt();
        l.mes = q.campo(A::Mes).asString();
        l.ano = q.campo(A::Ano).asInteger();
        const db::Field& pagar = q.campo(A::Pagar);
        l.pagar = pagar.isNull() ? Currency() : pagar.asCurrency();
        const db::Field& pago = q.campo(A::Pago);
        if (!pago.isNull())
            l.pago = pago.asCurrency();
        l.vencimento = q.campo(A::Vencimento).asDate();
        l.dtPagamento = q.campo(A::Dt_pagamento).asDate();
        l.dtRepasse = q.campo(A::DtRepasse).asDate();
        l.repasse = q.campo(A::Repasse).asBoolean();
        l.descricao = q.campo(A::Descricao).asString();
        l.parcela = q.campo(A::Parcela).asString();
        r << l;
    }
    return r;
}

Cabecalho cabecalho(db::Database& banco, int imovel)
{
    Cabecalho c;
    const auto nome = [&](const char* coluna) {
        return banco
            .valor(QStringLiteral("SELECT c.nome FROM imoveis i INNER JOIN clientes c ON c.codigo = i.%1 "
                                  "WHERE i.codigo = ?")
                       .arg(QString::fromLatin1(coluna)),
                   {double(imovel)})
            .toString();
    };
    const QVariantList linha =
        banco.linha(QStringLiteral("SELECT codigo, endereco FROM imoveis WHERE codigo = ?"), {double(imovel)});
    c.encontrado = !linha.isEmpty();
    c.endereco = linha.value(1).toString();
    c.proprietario = nome("proprietario");
    c.inquilino = nome("cliente");
    return c;
}

QList<int> imoveisAtivos(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT codigo FROM imoveis WHERE status = :s ORDER BY codigo"));
    q.bind(QStringLiteral("s"), 1);
    q.open();
    QList<int> codigos;
    for (; !q.eof(); q.next())
        codigos << int(q.field(0).asFloat());
    return codigos;
}

} // namespace alugueis::sql
