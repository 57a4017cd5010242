#include "rentals/agenda/divulga_regras.h"

#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace divulga {

QString numeroSimples(const std::optional<Currency>& valor)
{
    if (!valor)
        return {};
    QString t = valor->toPlainString();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QStringList gerarLista(db::Database& banco, const Criterios& c)
{
    QString sql = QStringLiteral(
        "SELECT i.descricao AS descricao, i.codigo AS codigo, i.valor AS valor, i.valor_venda AS valor_venda, "
        "i.endereco AS endereco, i.bairro AS bairro, i.cidade AS cidade, s.status AS nomestatus, "
        "m.modalidade AS nomemodalidade, t.tipo AS nomecategoria, cl.tipo AS nometipo, co.corretor AS nomecorretor "
        "FROM imoveis i INNER JOIN status s ON i.status = s.codigo "
        "INNER JOIN modalidade m ON i.modalidade = m.codigo INNER JOIN tipo t ON i.categoria = t.codigo "
        "INNER JOIN classificacao cl ON i.tipo = cl.codigo INNER JOIN corretores co ON i.corretor = co.codigo "
        "WHERE i.codigo <> 0");
    QVariantList v;
    const auto igual = [&](const char* coluna, const std::optional<int>& valor) {
        if (valor) {
            sql += QStringLiteral(" AND i.%1 = ?").arg(QLatin1String(coluna));
            v << *valor;
        }
    };
    igual("cliente", c.cliente);
    igual("categoria", c.tipo);
    igual("modalidade", c.modalidade);
    igual("tipo", c.categoria);
    igual("status", c.status);
    const auto limite = [&](const char* coluna, const char* op, const std::optional<Currency>& valor) {
        if (valor) {
            sql += QStringLiteral(" AND i.%1 %2 ?").arg(QLatin1String(coluna), QLatin1String(op));
            v << valor->toDouble();
        }
    };
    limite("valor", ">=", c.aluguelMinimo);
    limite("valor", "<=", c.aluguelMaximo);
    limite("valor_venda", ">=", c.vendaMinimo);
    limite("valor_venda", "<=", c.vendaMaximo);
    sql += QStringLiteral(" ORDER BY i.codigo");
    db::Query q(banco, sql);
    if (const db::DefTabela* def = esquema::porTabela(QStringLiteral("Imoveis")))
        for (const char* col : {"Valor", "Valor_venda", "Descricao"})
            q.setTipo(QString::fromLatin1(col).toLower(), *def->campo(QString::fromLatin1(col)));
    for (const QVariant& x : v)
        q.addBindValue(x);
    const QString p = QStringLiteral("      ");
    QStringList linhas;
    const auto dinheiro = [&q](const char* col) {
        const db::Field& f = q.campo(QString::fromLatin1(col));
        return f.isNull() ? std::nullopt : std::optional<Currency>(f.asCurrency());
    };
    for (q.open(); !q.eof(); q.next()) {
        linhas << p + q.campo(QStringLiteral("descricao")).asString()
               << p + q.campo(QStringLiteral("endereco")).asString() << p + q.campo(QStringLiteral("bairro")).asString()
               << p + q.campo(QStringLiteral("cidade")).asString()
               << p + QStringLiteral("Aluguel: R$ ") + numeroSimples(dinheiro("valor"))
               << p + QStringLiteral("Venda: R$ ") + numeroSimples(dinheiro("valor_venda"))
               << p + q.campo(QStringLiteral("nometipo")).asString()
               << p + q.campo(QStringLiteral("nomemodalidade")).asString() << p + QStringLiteral("*************");
    }
    return linhas;
}

} // namespace divulga
