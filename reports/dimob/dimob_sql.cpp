#include "reports/dimob/dimob_sql.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"

#include <cmath>
#include <string_view>

namespace dimobsql {

namespace {

const db::DefTabela& def(const char* tabela)
{
    const db::DefTabela* d = esquema::porTabela(QString::fromLatin1(tabela));
    Q_ASSERT(d);
    return *d;
}

qint64 codigo(db::Field& f)
{
    return f.isNull() ? 0 : std::llround(f.asFloat());
}

// The amount of a row of rents or commissions by month.
constexpr char Valor[] = "valor";
// The sum of a lot's instalments.
constexpr char Total[] = "total";
// The caption of a choice (status, subdivision).
constexpr char Nome[] = "nome";

} // namespace

QString colunas(std::initializer_list<const char*> nomes)
{
    QStringList r;
    for (const char* n : nomes)
        r << db::nomeFisico(QString::fromLatin1(n));
    return r.join(QStringLiteral(", "));
}

namespace {

PorMes porMes(db::Database& banco, const char* tabela, const char* valor, const QDate& de, const QDate& ate)
{
    // Rents and commissions name the property and the due date alike.
    static_assert(std::string_view(campos::Alugueis::Imovel) == campos::C_Debitos::Imovel &&
                  std::string_view(campos::Alugueis::Vencimento) == campos::C_Debitos::Vencimento);
    db::Query q(banco, QStringLiteral("SELECT %1, %2 AS %3 FROM %4 "
                                      "WHERE vencimento >= ? AND vencimento <= ?")
                           .arg(colunas({campos::Alugueis::Imovel, campos::Alugueis::Vencimento}),
                                db::nomeFisico(QString::fromLatin1(valor)), QLatin1String(Valor),
                                db::nomeFisico(QString::fromLatin1(tabela))));
    q.setTipos(def(tabela));
    q.setTipo(QString::fromLatin1(Valor), *def(tabela).campo(QString::fromLatin1(valor)));
    q.addBindValue(de);
    q.addBindValue(ate);
    q.open();
    PorMes r;
    for (; !q.eof(); q.next()) {
        const QDate v = q.campo(campos::Alugueis::Vencimento).asDate();
        if (!v.isValid())
            continue;
        auto& meses = r[codigo(q.campo(campos::Alugueis::Imovel))];
        meses[v.month() - 1] += q.campo(Valor).asCurrency();
    }
    return r;
}

} // namespace

QHash<qint64, dimob::Pessoa> pessoas(db::Database& banco)
{
    namespace C = campos::Clientes;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM clientes").arg(colunas({C::Codigo, C::CPF_CNPJ, C::Nome})));
    q.setTipos(def(C::TABELA));
    q.open();
    QHash<qint64, dimob::Pessoa> r;
    for (; !q.eof(); q.next())
        r.insert(codigo(q.campo(C::Codigo)), {q.campo(C::CPF_CNPJ).asString(), q.campo(C::Nome).asString()});
    return r;
}

QList<Imovel> imoveis(db::Database& banco, double status, const QDate& de, const QDate& ate)
{
    namespace I = campos::Imoveis;
    QString sql = QStringLiteral("SELECT %1 FROM imoveis WHERE status = ?")
                      .arg(colunas({I::Codigo, I::Cliente, I::Proprietario, I::Contrato, I::Inicio, I::Alterado,
                                    I::Valor_venda, I::Endereco, I::Cep, I::Cidade, I::Uf}));
    if (de.isValid())
        sql += QStringLiteral(" AND alterado >= ? AND alterado <= ?");
    db::Query q(banco, sql + QStringLiteral(" ORDER BY codigo"));
    q.setTipos(def(I::TABELA));
    q.addBindValue(status);
    if (de.isValid()) {
        q.addBindValue(de);
        q.addBindValue(ate);
    }
    q.open();
    QList<Imovel> r;
    for (; !q.eof(); q.next()) {
        Imovel i;
        i.codigo = codigo(q.campo(I::Codigo));
        i.cliente = codigo(q.campo(I::Cliente));
        i.proprietario = codigo(q.campo(I::Proprietario));
        i.contrato = q.campo(I::Contrato).asString();
        i.inicio = q.campo(I::Inicio).asDate();
        i.alterado = q.campo(I::Alterado).asDate();
        i.valorVenda = q.campo(I::Valor_venda).asCurrency();
        i.endereco = q.campo(I::Endereco).asString();
        i.cep = q.campo(I::Cep).asString();
        i.cidade = q.campo(I::Cidade).asString();
        i.uf = q.campo(I::Uf).asString();
        r.append(i);
    }
    return r;
}

PorMes alugueisPorMes(db::Database& banco, const QDate& de, const QDate& ate)
{
    return porMes(banco, "Alugueis", "Pagar", de, ate);
}

PorMes comissoesPorMes(db::Database& banco, const QDate& de, const QDate& ate)
{
    return porMes(banco, "C_Debitos", "Valor", de, ate);
}

QList<Lote> lotes(db::Database& banco, double status, std::optional<double> loteamento)
{
    namespace L = campos::Lotes_;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM lotes_ "
                                      "WHERE status = ? AND loteamento %2 ? ORDER BY quadra, lote, loteamento, codigo")
                           .arg(colunas({L::Loteamento, L::Quadra, L::Lote, L::Cliente, L::Valor, L::Endereco}),
                                loteamento ? QStringLiteral("=") : QStringLiteral(">=")));
    q.setTipos(def(L::TABELA));
    q.addBindValue(status);
    q.addBindValue(loteamento.value_or(1.0));
    q.open();
    QList<Lote> r;
    for (; !q.eof(); q.next()) {
        Lote l;
        l.loteamento = q.campo(L::Loteamento).asFloat();
        l.quadra = q.campo(L::Quadra).asString();
        l.lote = q.campo(L::Lote).asFloat();
        l.cliente = codigo(q.campo(L::Cliente));
        l.valor = q.campo(L::Valor).asCurrency();
        l.endereco = q.campo(L::Endereco).asString();
        r.append(l);
    }
    return r;
}

QString chaveLote(double loteamento, const QString& quadra, double lote)
{
    return QStringLiteral("%1|%2|%3").arg(loteamento, 0, 'g', 15).arg(quadra.trimmed().toUpper()).arg(lote, 0, 'g', 15);
}

QHash<QString, Currency> parcelasPorLote(db::Database& banco, const QDate& de, const QDate& ate)
{
    namespace P = campos::Parcelamento;
    const QString chave = colunas({P::Loteamento, P::Quadra, P::Lote});
    db::Query q(banco, QStringLiteral("SELECT %1, SUM(pagar) AS %2 FROM parcelamento "
                                      "WHERE vencimento >= ? AND vencimento <= ? GROUP BY %1")
                           .arg(chave, QLatin1String(Total)));
    q.setTipos(def(P::TABELA));
    q.setTipo(QString::fromLatin1(Total), *def(P::TABELA).campo(QString::fromLatin1(P::Pagar)));
    q.addBindValue(de);
    q.addBindValue(ate);
    q.open();
    QHash<QString, Currency> r;
    for (; !q.eof(); q.next())
        r[chaveLote(q.campo(P::Loteamento).asFloat(), q.campo(P::Quadra).asString(), q.campo(P::Lote).asFloat())] +=
            q.campo(Total).asCurrency();
    return r;
}

} // namespace dimobsql

namespace dimobsql {

namespace {
QList<Opcao> opcoes(db::Database& banco, const char* tabela, const char* coluna)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, %1 AS %3 FROM %2 ORDER BY %1")
                           .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela), QLatin1String(Nome)));
    q.open();
    QList<Opcao> r;
    // Status and subdivisions are keyed alike.
    static_assert(std::string_view(campos::Status::Codigo) == campos::Loteamento::Codigo);
    for (; !q.eof(); q.next())
        r.append({q.campo(campos::Status::Codigo).asFloat(), q.campo(Nome).asString()});
    return r;
}
} // namespace

QList<Opcao> listaStatus(db::Database& banco)
{
    return opcoes(banco, "status", "status");
}

QList<Opcao> listaLoteamentos(db::Database& banco)
{
    return opcoes(banco, "loteamento", "loteamento");
}

} // namespace dimobsql
