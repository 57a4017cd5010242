#include "reports/dimob/dimob_sql.h"

#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <cmath>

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

PorMes porMes(db::Database& banco, const char* tabela, const char* valor, const QDate& de, const QDate& ate)
{
    db::Query q(banco, QStringLiteral("SELECT imovel, vencimento, %1 AS valor FROM %2 "
                                      "WHERE vencimento >= ? AND vencimento <= ?")
                           .arg(QString::fromLatin1(valor), QString::fromLatin1(tabela).toLower()));
    q.setTipos(def(tabela));
    q.setTipo(QStringLiteral("valor"), *def(tabela).campo(QString::fromLatin1(valor)));
    q.addBindValue(de);
    q.addBindValue(ate);
    q.open();
    PorMes r;
    for (; !q.eof(); q.next()) {
        const QDate v = q.campo(QStringLiteral("vencimento")).asDate();
        if (!v.isValid())
            continue;
        auto& meses = r[codigo(q.campo(QStringLiteral("imovel")))];
        meses[v.month() - 1] += q.campo(QStringLiteral("valor")).asCurrency();
    }
    return r;
}

} // namespace

QHash<qint64, dimob::Pessoa> pessoas(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, cpf_cnpj, nome FROM clientes"));
    q.setTipos(def("Clientes"));
    q.open();
    QHash<qint64, dimob::Pessoa> r;
    for (; !q.eof(); q.next())
        r.insert(codigo(q.campo(QStringLiteral("codigo"))),
                 {q.campo(QStringLiteral("cpf_cnpj")).asString(), q.campo(QStringLiteral("nome")).asString()});
    return r;
}

QList<Imovel> imoveis(db::Database& banco, double status, const QDate& de, const QDate& ate)
{
    QString sql = QStringLiteral("SELECT codigo, cliente, proprietario, contrato, inicio, alterado, valor_venda, "
                                 "endereco, cep, cidade, uf FROM imoveis WHERE status = ?");
    if (de.isValid())
        sql += QStringLiteral(" AND alterado >= ? AND alterado <= ?");
    db::Query q(banco, sql + QStringLiteral(" ORDER BY codigo"));
    q.setTipos(def("Imoveis"));
    q.addBindValue(status);
    if (de.isValid()) {
        q.addBindValue(de);
        q.addBindValue(ate);
    }
    q.open();
    QList<Imovel> r;
    for (; !q.eof(); q.next()) {
        Imovel i;
        i.codigo = codigo(q.campo(QStringLiteral("codigo")));
        i.cliente = codigo(q.campo(QStringLiteral("cliente")));
        i.proprietario = codigo(q.campo(QStringLiteral("proprietario")));
        i.contrato = q.campo(QStringLiteral("contrato")).asString();
        i.inicio = q.campo(QStringLiteral("inicio")).asDate();
        i.alterado = q.campo(QStringLiteral("alterado")).asDate();
        i.valorVenda = q.campo(QStringLiteral("valor_venda")).asCurrency();
        i.endereco = q.campo(QStringLiteral("endereco")).asString();
        i.cep = q.campo(QStringLiteral("cep")).asString();
        i.cidade = q.campo(QStringLiteral("cidade")).asString();
        i.uf = q.campo(QStringLiteral("uf")).asString();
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
    db::Query q(banco, QStringLiteral("SELECT loteamento, quadra, lote, cliente, valor, endereco FROM lotes_ "
                                      "WHERE status = ? AND loteamento %1 ? ORDER BY quadra, lote, loteamento, codigo")
                           .arg(loteamento ? QStringLiteral("=") : QStringLiteral(">=")));
    q.setTipos(def("Lotes_"));
    q.addBindValue(status);
    q.addBindValue(loteamento.value_or(1.0));
    q.open();
    QList<Lote> r;
    for (; !q.eof(); q.next()) {
        Lote l;
        l.loteamento = q.campo(QStringLiteral("loteamento")).asFloat();
        l.quadra = q.campo(QStringLiteral("quadra")).asString();
        l.lote = q.campo(QStringLiteral("lote")).asFloat();
        l.cliente = codigo(q.campo(QStringLiteral("cliente")));
        l.valor = q.campo(QStringLiteral("valor")).asCurrency();
        l.endereco = q.campo(QStringLiteral("endereco")).asString();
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
    db::Query q(banco, QStringLiteral("SELECT loteamento, quadra, lote, SUM(pagar) AS total FROM parcelamento "
                                      "WHERE vencimento >= ? AND vencimento <= ? GROUP BY loteamento, quadra, lote"));
    q.setTipos(def("Parcelamento"));
    q.setTipo(QStringLiteral("total"), *def("Parcelamento").campo(QStringLiteral("Pagar")));
    q.addBindValue(de);
    q.addBindValue(ate);
    q.open();
    QHash<QString, Currency> r;
    for (; !q.eof(); q.next())
        r[chaveLote(q.campo(QStringLiteral("loteamento")).asFloat(), q.campo(QStringLiteral("quadra")).asString(),
                    q.campo(QStringLiteral("lote")).asFloat())] += q.campo(QStringLiteral("total")).asCurrency();
    return r;
}

} // namespace dimobsql

namespace dimobsql {

namespace {
QList<Opcao> opcoes(db::Database& banco, const char* tabela, const char* coluna)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, %1 AS nome FROM %2 ORDER BY %1")
                           .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela)));
    q.open();
    QList<Opcao> r;
    for (; !q.eof(); q.next())
        r.append({q.campo(QStringLiteral("codigo")).asFloat(), q.campo(QStringLiteral("nome")).asString()});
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
