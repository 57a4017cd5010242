#include "updater/estornos_migrel.h"

#include "modelo/textos_pagamento.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"

#include <QtCore/QList>

namespace migrel {

namespace {

bool temColuna(const Estrutura& atual, const QString& tabela, const QString& coluna)
{
    const auto t = atual.constFind(tabela);
    return t != atual.constEnd() && t->coluna(coluna);
}

struct Alteracao {
    double codigo = 0;
    QString antes, depois;
};

// The unpaid rents whose description holds a payment's piece, and what it becomes.
QList<Alteracao> aAlterar(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, descricao FROM alugueis WHERE dt_pagamento IS NULL AND "
                                      "descricao LIKE ?"));
    q.addBindValue(QStringLiteral("% / %"));
    q.open();
    QList<Alteracao> r;
    for (; !q.eof(); q.next()) {
        const QString antes = q.field(1).asString();
        const QString depois = textospagamento::semTextosDePagamento(antes);
        if (depois != antes)
            r.append({q.field(0).asFloat(), antes, depois});
    }
    return r;
}

QString retirar(db::Database& banco)
{
    db::Transacao tx(banco);
    int n = 0;
    for (const Alteracao& a : aAlterar(banco))
        // Only while it is still unpaid and as read.
        n += banco.executar(QStringLiteral("UPDATE alugueis SET descricao = ? WHERE codigo = ? AND dt_pagamento IS "
                                           "NULL AND descricao = ?"),
                            {a.depois, a.codigo, a.antes});
    tx.confirmar();
    if (n == 0)
        return {};
    return QStringLiteral("Aluguéis em aberto: %1 descrição(ões) sem os textos de pagamentos estornados por versões "
                          "anteriores (multa, juros, encargos, créditos e débitos daquele pagamento).")
        .arg(n);
}

} // namespace

std::optional<PassoSemente> passoTextosDeEstornos(db::Database& banco, const Estrutura& atual)
{
    if (!temColuna(atual, QStringLiteral("alugueis"), QStringLiteral("descricao")) ||
        !temColuna(atual, QStringLiteral("alugueis"), QStringLiteral("dt_pagamento")) || aAlterar(banco).isEmpty())
        return std::nullopt;
    return PassoSemente{QStringLiteral("textos de pagamentos estornados nos aluguéis em aberto"),
                        [](db::Database& b) { return retirar(b); }};
}

} // namespace migrel
