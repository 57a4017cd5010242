#include "reports/dimob/dimob_sql.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "rentals/alugueis/repasse_regras.h"

#include <algorithm>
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

Pagamentos alugueisPagos(db::Database& banco, const QDate& de, const QDate& ate)
{
    namespace A = campos::Alugueis;
    QStringList lista;
    for (const char* c : {A::Imovel, A::Vencimento, A::Pagar, A::Pago, A::Dt_pagamento, A::Descricao, A::Credito,
                          A::Debito, A::Iptu, A::TaxaLixo, A::Cond, A::Seguro, A::Agua, A::Luz})
        lista << QStringLiteral("a.") + db::nomeFisico(QString::fromLatin1(c));
    // Paid in the period, with what each payment took; and, to be told, the
    // rents marked paid without a date whose due date lies in it.
    db::Query q(banco, QStringLiteral("SELECT %1, %2 FROM alugueis a%3 WHERE a.pago > 0 AND "
                                      "((a.dt_pagamento >= ? AND a.dt_pagamento <= ?) OR "
                                      "(a.dt_pagamento IS NULL AND a.vencimento >= ? AND a.vencimento <= ?)) "
                                      "ORDER BY a.imovel, a.vencimento, a.codigo")
                           .arg(lista.join(QStringLiteral(", ")), alugueis::colunasRegistro(),
                                alugueis::juncaoRegistro()));
    q.setTipos(def(A::TABELA));
    alugueis::tiparRegistro(q);
    for (const QDate& d : {de, ate, de, ate})
        q.addBindValue(d);
    q.open();
    Pagamentos r;
    for (; !q.eof(); q.next()) {
        const qint64 imovel = codigo(q.campo(A::Imovel));
        const QDate pagamento = q.campo(A::Dt_pagamento).asDate();
        if (!pagamento.isValid()) {
            r.semData[imovel] << q.campo(A::Vencimento).asDate();
            continue;
        }
        // The rent less the charges its payment took: the income-tax
        // statement declares the same figure.
        r.porMes[imovel][pagamento.month() - 1] += alugueis::aluguelRecebido(alugueis::pagamentoDaLinha(q));
    }
    return r;
}

PorMes comissoesRecebidas(db::Database& banco, const QDate& de, const QDate& ate)
{
    namespace A = campos::Alugueis;
    namespace D = campos::C_Debitos;
    db::Query q(banco, QStringLiteral("SELECT a.imovel AS %1, a.dt_pagamento AS %2, c.valor AS %3 "
                                      "FROM alugueis a JOIN c_debitos c ON c.codigo = a.cod_cdebito "
                                      "WHERE a.pago > 0 AND a.dt_pagamento >= ? AND a.dt_pagamento <= ?")
                           .arg(db::nomeFisico(QString::fromLatin1(A::Imovel)),
                                db::nomeFisico(QString::fromLatin1(A::Dt_pagamento)), QLatin1String(Valor)));
    q.setTipos(def(A::TABELA));
    q.setTipo(QString::fromLatin1(Valor), *def(D::TABELA).campo(QString::fromLatin1(D::Valor)));
    q.addBindValue(de);
    q.addBindValue(ate);
    q.open();
    PorMes r;
    for (; !q.eof(); q.next()) {
        const QDate pagamento = q.campo(A::Dt_pagamento).asDate();
        if (!pagamento.isValid() || q.campo(Valor).isNull())
            continue;
        r[codigo(q.campo(A::Imovel))][pagamento.month() - 1] += q.campo(Valor).asCurrency();
    }
    return r;
}

QList<Lote> lotes(db::Database& banco, double status, std::optional<double> loteamento)
{
    namespace L = campos::Lotes_;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM lotes_ "
                                      "WHERE status = ? AND loteamento %2 ? ORDER BY quadra, lote, loteamento, codigo")
                           .arg(colunas({L::Loteamento, L::Quadra, L::Lote, L::Cliente, L::Valor, L::Endereco, L::Cep,
                                         L::Inicio}),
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
        l.cep = q.campo(L::Cep).asString();
        l.inicio = q.campo(L::Inicio).asDate();
        r.append(l);
    }
    return r;
}

QList<LoteDeOutroStatus> lotesDeOutroStatus(db::Database& banco, double status, std::optional<double> loteamento)
{
    namespace L = campos::Lotes_;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM lotes_ WHERE (status IS NULL OR status <> ?) AND loteamento %2 ?")
                           .arg(colunas({L::Loteamento, L::Quadra, L::Lote, L::Status}),
                                loteamento ? QStringLiteral("=") : QStringLiteral(">=")));
    q.setTipos(def(L::TABELA));
    q.addBindValue(status);
    q.addBindValue(loteamento.value_or(1.0));
    q.open();
    QList<LoteDeOutroStatus> r;
    for (; !q.eof(); q.next()) {
        LoteDeOutroStatus l;
        l.chave =
            chaveLote(q.campo(L::Loteamento).asFloat(), q.campo(L::Quadra).asString(), q.campo(L::Lote).asFloat());
        if (!q.campo(L::Status).isNull())
            l.status = q.campo(L::Status).asFloat();
        r.append(l);
    }
    return r;
}

QHash<qint64, Local> locaisLoteamentos(db::Database& banco)
{
    namespace S = campos::Loteamento;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM loteamento").arg(colunas({S::Codigo, S::Cidade, S::Estado})));
    q.setTipos(def(S::TABELA));
    q.open();
    QHash<qint64, Local> r;
    for (; !q.eof(); q.next())
        r.insert(codigo(q.campo(S::Codigo)), {q.campo(S::Cidade).asString(), q.campo(S::Estado).asString()});
    return r;
}

QHash<QString, QList<ContratoLote>> contratosLotes(db::Database& banco)
{
    namespace K = campos::Contrato;
    // The kind as the contract screen stores it for a lot sale.
    db::Query q(banco, QStringLiteral("SELECT %1 FROM contrato WHERE tipo = ?")
                           .arg(colunas({K::Codigo, K::Data, K::Comprador, K::Loteamento, K::Quadra, K::Lote})));
    q.setTipos(def(K::TABELA));
    q.addBindValue(QStringLiteral("Lote"));
    q.open();
    QHash<QString, QList<ContratoLote>> r;
    for (; !q.eof(); q.next()) {
        bool ok = false;
        const double lote = q.campo(K::Lote).asString().trimmed().toDouble(&ok);
        if (!ok || q.campo(K::Loteamento).isNull())
            continue;
        ContratoLote c;
        c.codigo = codigo(q.campo(K::Codigo));
        c.data = q.campo(K::Data).asDate();
        c.comprador = codigo(q.campo(K::Comprador));
        r[chaveLote(q.campo(K::Loteamento).asFloat(), q.campo(K::Quadra).asString(), lote)].append(c);
    }
    // The latest first, sorted here: the backends order a missing date differently.
    for (QList<ContratoLote>& l : r)
        std::sort(l.begin(), l.end(), [](const ContratoLote& a, const ContratoLote& b) {
            if (a.data != b.data)
                return a.data > b.data; // an invalid date is the earliest
            return a.codigo > b.codigo;
        });
    return r;
}

QString chaveLote(double loteamento, const QString& quadra, double lote)
{
    return QStringLiteral("%1|%2|%3").arg(loteamento, 0, 'g', 15).arg(quadra.trimmed().toUpper()).arg(lote, 0, 'g', 15);
}

PagamentosLotes parcelasPagasPorLote(db::Database& banco, const QDate& de, const QDate& ate)
{
    namespace P = campos::Parcelamento;
    db::Query q(banco, QStringLiteral("SELECT %1 FROM parcelamento WHERE pago > 0 AND "
                                      "((dt_pagamento >= ? AND dt_pagamento <= ?) OR "
                                      "(dt_pagamento IS NULL AND vencimento >= ? AND vencimento <= ?))")
                           .arg(colunas({P::Loteamento, P::Quadra, P::Lote, P::Vencimento, P::Pago, P::Dt_pagamento})));
    q.setTipos(def(P::TABELA));
    for (const QDate& d : {de, ate, de, ate})
        q.addBindValue(d);
    q.open();
    PagamentosLotes r;
    for (; !q.eof(); q.next()) {
        const QString chave =
            chaveLote(q.campo(P::Loteamento).asFloat(), q.campo(P::Quadra).asString(), q.campo(P::Lote).asFloat());
        if (!q.campo(P::Dt_pagamento).asDate().isValid()) {
            r.semData[chave] << q.campo(P::Vencimento).asDate();
            continue;
        }
        r.pago[chave] += q.campo(P::Pago).asCurrency();
    }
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
