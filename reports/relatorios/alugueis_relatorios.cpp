// The rental reports of the report form.
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "reports/relatorios/relatorios_relatorios.h"
#include "reports/relatorios/tabela_relatorios.h"

#include <QtCore/QHash>

namespace relatorios {

using relatorio::LinhasDados;

namespace {

namespace A = campos::Alugueis;
namespace Bo = campos::Boletos;
namespace C = campos::Clientes;
namespace I = campos::Imoveis;

// The computed and aliased columns of the queries below.
namespace col {
constexpr char Locatario[] = "locatario";
constexpr char Locador[] = "locador";
constexpr char Comissao[] = "comissao";
constexpr char Fone[] = "fone";
constexpr char Cedente[] = "cedente";
constexpr char Sacado[] = "sacado";
} // namespace col

QString de(const Periodo& p)
{
    return QStringLiteral("De: ") + formato::data(p.de);
}
QString ate(const Periodo& p)
{
    return QStringLiteral("Até: ") + formato::data(p.ate);
}

// Rents with the tenant's and the owner's names (empty when the property or
// the person is missing).
const QString SelectAlugueis =
    QStringLiteral("SELECT a.codigo, a.imovel, a.mes, a.ano, a.pagar, a.pago, a.vencimento, a.dt_pagamento, a.parcela, "
                   "a.cod_cdebito, t.nome AS %1, o.nome AS %2 "
                   "FROM alugueis a LEFT JOIN imoveis i ON i.codigo = a.imovel "
                   "LEFT JOIN clientes t ON t.codigo = i.cliente LEFT JOIN clientes o ON o.codigo = i.proprietario ")
        .arg(QLatin1String(col::Locatario), QLatin1String(col::Locador));

const QList<QPair<QString, QString>> TiposAlugueis = {{col::Locatario, QStringLiteral("Clientes.Nome")},
                                                      {col::Locador, QStringLiteral("Clientes.Nome")}};

QStringList camposRecebimento()
{
    return {QStringLiteral("Vencimento"), QStringLiteral("Nome1"),   QStringLiteral("Nome2"), QStringLiteral("Imovel"),
            QStringLiteral("Valor"),      QStringLiteral("Parcela"), QStringLiteral("Ano")};
}

Pdf recebimento(db::Database& b, const QString& titulo, const Periodo& p, const QString& sql,
                const QVariantList& valores, bool valorPago, const QDateTime& agora)
{
    auto q = selecionar(b, sql, valores, campos::Alugueis::TABELA, TiposAlugueis);
    auto linhas = std::make_unique<LinhasDados>(camposRecebimento());
    for (; !q->eof(); q->next())
        linhas->adicionar({q->campo(A::Vencimento).asDate(), q->campo(col::Locatario).asString(),
                           q->campo(col::Locador).asString(), textoNumero(q->campo(A::Imovel)),
                           moeda(q->campo(valorPago ? A::Pago : A::Pagar).asCurrency()),
                           q->campo(A::Parcela).asString(), textoNumero(q->campo(A::Ano))});
    Listagem l;
    l.titulo = titulo;
    l.filtros = {de(p), ate(p)};
    l.colunas = {{QStringLiteral("Data"), QStringLiteral("Vencimento"), 80},
                 {QStringLiteral("Locatário"), QStringLiteral("Nome1"), 160},
                 {QStringLiteral("Locador"), QStringLiteral("Nome2"), 160},
                 {QStringLiteral("Imóvel"), QStringLiteral("Imovel"), 60},
                 {QStringLiteral("Valor"), QStringLiteral("Valor"), 90, true},
                 {QStringLiteral("Parcela"), QStringLiteral("Parcela"), 70},
                 {QStringLiteral("Ano"), QStringLiteral("Ano"), 50}};
    l.resumo = {QStringLiteral("Total ") + formato::reais(soma(*linhas, QStringLiteral("Valor")))};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

} // namespace

Pdf controleAlugueis(db::Database& b, const QString& mes, int ano, bool pago, const QDateTime& agora)
{
    auto q = selecionar(b,
                        SelectAlugueis + QStringLiteral("WHERE a.mes = ? AND a.ano = ? AND a.dt_pagamento IS ") +
                            (pago ? QStringLiteral("NOT NULL") : QStringLiteral("NULL")) +
                            QStringLiteral(" ORDER BY a.dt_pagamento, a.vencimento, a.codigo"),
                        {mes, double(ano)}, campos::Alugueis::TABELA, TiposAlugueis);
    auto linhas = std::make_unique<LinhasDados>(QStringList{
        QStringLiteral("Valor"), QStringLiteral("Mes"), QStringLiteral("Imovel"), QStringLiteral("Locatario"),
        QStringLiteral("Vencimento"), QStringLiteral("Pagamento"), QStringLiteral("Parcela")});
    for (; !q->eof(); q->next())
        linhas->adicionar({moeda(q->campo(pago ? A::Pago : A::Pagar).asCurrency()), q->campo(A::Mes).asString(),
                           textoNumero(q->campo(A::Imovel)), q->campo(col::Locatario).asString(),
                           q->campo(A::Vencimento).asDate(), q->campo(A::Dt_pagamento).asDate(),
                           q->campo(A::Parcela).asString()});
    Listagem l;
    l.titulo = QStringLiteral("CONTROLE");
    l.filtros = {pago ? QStringLiteral("Pago") : QStringLiteral("Devendo"),
                 mes + QStringLiteral(" / ") + QString::number(ano)};
    l.paisagem = true;
    l.colunas = {{QStringLiteral("Valor"), QStringLiteral("Valor"), 100, true},
                 {QString(), QStringLiteral("Mes"), 90},
                 {QStringLiteral("Imóvel"), QStringLiteral("Imovel"), 70},
                 {QStringLiteral("Locatário"), QStringLiteral("Locatario"), 280},
                 {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 100},
                 {QStringLiteral("Dt. Pagam."), QStringLiteral("Pagamento"), 100},
                 {QStringLiteral("Parcela"), QStringLiteral("Parcela"), 100}};
    l.resumo = {QStringLiteral("Valor Total ") + formato::reais(soma(*linhas, QStringLiteral("Valor")))};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

Pdf previsaoAlugueis(db::Database& b, const Periodo& p, Codigo proprietario, const QDateTime& agora)
{
    QString sql = SelectAlugueis + QStringLiteral("WHERE a.vencimento >= ? AND a.vencimento <= ?");
    QVariantList v{p.de, p.ate};
    if (proprietario) {
        sql += QStringLiteral(" AND i.proprietario = ?");
        v << double(*proprietario);
    }
    return recebimento(b, QStringLiteral("PREVISÃO DE RECEBIMENTO DE ALUGUEL"), p,
                       sql + QStringLiteral(" ORDER BY a.vencimento, a.codigo"), v, false, agora);
}

Pdf recebimentoAlugueis(db::Database& b, const Periodo& p, const QDateTime& agora)
{
    // Selected by due date, as the agency has always read this report.
    return recebimento(b, QStringLiteral("RECEBIMENTO DE ALUGUEL"), p,
                       SelectAlugueis + QStringLiteral("WHERE a.vencimento >= ? AND a.vencimento <= ? AND a.pago <> 0 "
                                                       "ORDER BY a.vencimento, a.codigo"),
                       {p.de, p.ate}, true, agora);
}

Pdf resumoLocacao(db::Database& b, const Periodo& p, Codigo imovel, const QDateTime& agora)
{
    // The fee row of the rent: the one it links to, else the property's fee row
    // due the same day. The linked row comes by a join the database answers
    // once for the period (fee codes are unique: no row is added).
    QString sql =
        QStringLiteral(
            "SELECT a.imovel, a.vencimento, a.pagar, t.nome AS %1, o.nome AS %2, "
            "COALESCE(dc.valor, "
            "(SELECT SUM(d.valor) FROM c_debitos d WHERE d.imovel = a.imovel AND d.vencimento = a.vencimento)) "
            "AS %3 "
            "FROM alugueis a LEFT JOIN c_debitos dc ON dc.codigo = CAST(a.cod_cdebito AS INTEGER) "
            "LEFT JOIN imoveis i ON i.codigo = a.imovel "
            "LEFT JOIN clientes t ON t.codigo = i.cliente LEFT JOIN clientes o ON o.codigo = i.proprietario "
            "WHERE a.vencimento >= ? AND a.vencimento <= ?")
            .arg(QLatin1String(col::Locatario), QLatin1String(col::Locador), QLatin1String(col::Comissao));
    QVariantList v{p.de, p.ate};
    if (imovel) {
        sql += QStringLiteral(" AND a.imovel = ?");
        v << double(*imovel);
    }
    auto q =
        selecionar(b, sql + QStringLiteral(" ORDER BY a.vencimento, a.imovel, a.codigo"), v, campos::Alugueis::TABELA,
                   TiposAlugueis + QList<QPair<QString, QString>>{{col::Comissao, QStringLiteral("C_Debitos.Valor")}});
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Locador"), QStringLiteral("Locatario"),
                                                            QStringLiteral("Data"), QStringLiteral("Aluguel"),
                                                            QStringLiteral("Comissao")});
    Currency alugueis, comissoes;
    for (; !q->eof(); q->next()) {
        const Currency pagar = q->campo(A::Pagar).asCurrency();
        auto& c = q->campo(col::Comissao);
        alugueis += pagar;
        if (!c.isNull())
            comissoes += c.asCurrency();
        linhas->adicionar({q->campo(col::Locador).asString(), q->campo(col::Locatario).asString(),
                           q->campo(A::Vencimento).asDate(), moeda(pagar),
                           c.isNull() ? QVariant() : moeda(c.asCurrency())});
    }
    Listagem l;
    l.titulo = QStringLiteral("RESUMO LOCAÇÃO");
    l.filtros = {de(p), ate(p)};
    if (imovel) {
        auto e = selecionar(b, QStringLiteral("SELECT endereco FROM imoveis WHERE codigo = ?"), {double(*imovel)},
                            campos::Imoveis::TABELA);
        l.filtros << QStringLiteral("Imóvel: ") + QString::number(*imovel) + QStringLiteral(" - ") +
                         (e->eof() ? QString() : e->campo(I::Endereco).asString());
    }
    l.paisagem = true;
    l.colunas = {{QStringLiteral("Locador"), QStringLiteral("Locador"), 280},
                 {QStringLiteral("Locatário"), QStringLiteral("Locatario"), 280},
                 {QStringLiteral("Data"), QStringLiteral("Data"), 100},
                 {QStringLiteral("Valor Aluguel"), QStringLiteral("Aluguel"), 130, true},
                 {QStringLiteral("Comissão"), QStringLiteral("Comissao"), 130, true}};
    l.resumo = {QStringLiteral("Valor Aluguel: ") + formato::reais(alugueis),
                QStringLiteral("Comissão: ") + formato::reais(comissoes),
                QStringLiteral("Total: ") + formato::reais(alugueis - comissoes)};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

Pdf renovacoes(db::Database& b, const QDateTime& agora)
{
    const QDate hoje = agora.date();
    // The next rent of each property: the first due today or later.
    auto r = selecionar(b,
                        QStringLiteral("SELECT imovel, vencimento, pagar FROM alugueis WHERE vencimento >= ? "
                                       "ORDER BY vencimento DESC, codigo DESC"),
                        {hoje}, campos::Alugueis::TABELA);
    QHash<qint64, QPair<QDate, Currency>> proximo;
    for (; !r->eof(); r->next())
        proximo.insert(codigo(r->campo(A::Imovel)),
                       {r->campo(A::Vencimento).asDate(), r->campo(A::Pagar).asCurrency()});
    auto q = selecionar(b,
                        QStringLiteral("SELECT i.codigo, i.inicio, o.nome AS %1, t.nome AS %2, t.fax AS %3 "
                                       "FROM imoveis i LEFT JOIN clientes t ON t.codigo = i.cliente "
                                       "LEFT JOIN clientes o ON o.codigo = i.proprietario "
                                       "WHERE i.inicio IS NOT NULL ORDER BY i.inicio, i.codigo")
                            .arg(QLatin1String(col::Locador), QLatin1String(col::Locatario), QLatin1String(col::Fone)),
                        {}, campos::Imoveis::TABELA,
                        {{col::Locador, QStringLiteral("Clientes.Nome")},
                         {col::Locatario, QStringLiteral("Clientes.Nome")},
                         {col::Fone, QStringLiteral("Clientes.Fax")}});
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Locador"), QStringLiteral("Locatario"),
                                                            QStringLiteral("Fone"), QStringLiteral("Valor"),
                                                            QStringLiteral("Vencimento")});
    for (; !q->eof(); q->next()) {
        if (!emRenovacao(q->campo(I::Inicio).asDate(), hoje))
            continue;
        const auto p = proximo.constFind(codigo(q->campo(I::Codigo)));
        const bool tem = p != proximo.constEnd();
        linhas->adicionar({q->campo(col::Locador).asString(), q->campo(col::Locatario).asString(),
                           q->campo(col::Fone).asString(), tem ? moeda(p->second) : QVariant(),
                           tem ? QVariant(p->first) : QVariant()});
    }
    Listagem l;
    l.titulo = QStringLiteral("RENOVAÇÕES DE ALUGUÉIS");
    l.paisagem = true;
    l.colunas = {{QStringLiteral("Locador"), QStringLiteral("Locador"), 260},
                 {QStringLiteral("Locatário"), QStringLiteral("Locatario"), 260},
                 {QStringLiteral("Telefone Locatário"), QStringLiteral("Fone"), 160},
                 {QStringLiteral("Valor Aluguel"), QStringLiteral("Valor"), 120, true},
                 {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 100}};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

Pdf boletos(db::Database& b, const Periodo& p, const QDateTime& agora)
{
    auto q = selecionar(
        b,
        QStringLiteral("SELECT bo.vencimento, bo.valor, bo.pago, cf.nomecedente AS %1, "
                       "c.nome AS %2 FROM boletos bo "
                       "LEFT JOIN cfgboleto cf ON cf.codigo = bo.banco "
                       "LEFT JOIN clientes c ON c.codigo = bo.sacado "
                       "WHERE bo.vencimento >= ? AND bo.vencimento <= ? ORDER BY bo.vencimento, bo.codigo")
            .arg(QLatin1String(col::Cedente), QLatin1String(col::Sacado)),
        {p.de, p.ate}, campos::Boletos::TABELA,
        {{col::Cedente, QStringLiteral("Cfgboleto.NomeCedente")}, {col::Sacado, QStringLiteral("Clientes.Nome")}});
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Vencimento"), QStringLiteral("Cedente"),
                                                            QStringLiteral("Sacado"), QStringLiteral("Valor"),
                                                            QStringLiteral("Pago")});
    for (; !q->eof(); q->next())
        linhas->adicionar({q->campo(Bo::Vencimento).asDate(), q->campo(col::Cedente).asString(),
                           q->campo(col::Sacado).asString(), moeda(q->campo(Bo::Valor).asCurrency()),
                           q->campo(Bo::Pago).asBoolean() ? QStringLiteral("Sim") : QStringLiteral("Não")});
    Listagem l;
    l.titulo = QStringLiteral("RELATÓRIO DE BOLETOS");
    l.filtros = {de(p), ate(p)};
    l.colunas = {{QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 90},
                 {QStringLiteral("Cedente"), QStringLiteral("Cedente"), 200},
                 {QStringLiteral("Sacado"), QStringLiteral("Sacado"), 220},
                 {QStringLiteral("Valor"), QStringLiteral("Valor"), 100, true},
                 {QStringLiteral("Pago"), QStringLiteral("Pago"), 50}};
    l.resumo = {QStringLiteral("Total ") + formato::reais(soma(*linhas, QStringLiteral("Valor")))};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

Pdf aniversariantes(db::Database& b, int mes, const QDateTime& agora)
{
    auto q = selecionar(b, QStringLiteral("SELECT nome, dtnasc FROM clientes WHERE dtnasc IS NOT NULL ORDER BY nome"),
                        {}, campos::Clientes::TABELA);
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Nome"), QStringLiteral("Nascimento")});
    for (; !q->eof(); q->next()) {
        const QDate d = q->campo(C::DtNasc).asDate();
        if (d.isValid() && d.month() == mes)
            linhas->adicionar({q->campo(C::Nome).asString(), d});
    }
    Listagem l;
    l.titulo = QStringLiteral("ANIVERSARIANTES");
    l.filtros = {nomesDosMeses().value(mes - 1)};
    l.colunas = {{QStringLiteral("Nome"), QStringLiteral("Nome"), 500},
                 {QStringLiteral("Nascimento"), QStringLiteral("Nascimento"), 100}};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

} // namespace relatorios
