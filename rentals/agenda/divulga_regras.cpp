#include "rentals/agenda/divulga_regras.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace divulga {

namespace {

namespace I = campos::Imoveis;

// The names of the property's kind and of its deal, beside each property of the list.
constexpr char NomeTipo[] = "nometipo";
constexpr char NomeModalidade[] = "nomemodalidade";

} // namespace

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
    QString sql =
        QStringLiteral(
            "SELECT i.descricao AS descricao, i.codigo AS codigo, i.valor AS valor, i.valor_venda AS valor_venda, "
            "i.endereco AS endereco, i.bairro AS bairro, i.cidade AS cidade, s.status AS nomestatus, "
            "m.modalidade AS %1, t.tipo AS nomecategoria, cl.tipo AS %2, co.corretor AS nomecorretor "
            "FROM imoveis i INNER JOIN status s ON i.status = s.codigo "
            "INNER JOIN modalidade m ON i.modalidade = m.codigo INNER JOIN tipo t ON i.categoria = t.codigo "
            "INNER JOIN classificacao cl ON i.tipo = cl.codigo INNER JOIN corretores co ON i.corretor = co.codigo "
            "WHERE i.codigo <> 0")
            .arg(QLatin1String(NomeModalidade), QLatin1String(NomeTipo));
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
        linhas << p + q.campo(I::Descricao).asString() << p + q.campo(I::Endereco).asString()
               << p + q.campo(I::Bairro).asString() << p + q.campo(I::Cidade).asString()
               << p + QStringLiteral("Aluguel: R$ ") + numeroSimples(dinheiro(I::Valor))
               << p + QStringLiteral("Venda: R$ ") + numeroSimples(dinheiro(I::Valor_venda))
               << p + q.campo(NomeTipo).asString() << p + q.campo(NomeModalidade).asString()
               << p + QStringLiteral("*************");
    }
    return linhas;
}

} // namespace divulga
