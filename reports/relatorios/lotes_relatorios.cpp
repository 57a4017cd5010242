// The lot and instalment reports of the report form.
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "reports/relatorios/relatorios_relatorios.h"
#include "reports/relatorios/tabela_relatorios.h"

namespace relatorios {

using relatorio::LinhasDados;

namespace {

namespace C = campos::Clientes;
namespace Cfg = campos::Configuracoes;
namespace Lm = campos::Loteamento;
namespace Lt = campos::Lotes_;
namespace P = campos::Parcelamento;

// The aliased columns of the queries below.
namespace col {
constexpr char NomeLoteamento[] = "nomeloteamento";
constexpr char Comprador[] = "comprador";
constexpr char NomeStatus[] = "nomestatus";
} // namespace col

// Instalments with the subdivision's name and the lot's buyer.
const QString SelectParcelas =
    QStringLiteral(
        "SELECT p.codigo, p.loteamento, p.quadra, p.lote, p.parcela, p.mes, p.ano, p.vencimento, p.pagar, p.pago, "
        "p.dt_pagamento, lt.loteamento AS %1, c.nome AS %2 "
        "FROM parcelamento p LEFT JOIN loteamento lt ON lt.codigo = p.loteamento "
        "LEFT JOIN lotes_ l ON l.loteamento = p.loteamento AND l.quadra = p.quadra AND l.lote = p.lote "
        "LEFT JOIN clientes c ON c.codigo = l.cliente ")
        .arg(QLatin1String(col::NomeLoteamento), QLatin1String(col::Comprador));
const QList<QPair<QString, QString>> TiposParcelas = {{col::NomeLoteamento, QStringLiteral("Loteamento.Loteamento")},
                                                      {col::Comprador, QStringLiteral("Clientes.Nome")}};

// Unpaid: `Pago` null or zero.
const QString NaoPaga = QStringLiteral("(p.pago IS NULL OR p.pago = 0)");
const QString Paga = QStringLiteral("p.pago > 0");

QString textoLote(db::Query& q)
{
    const QString nome = q.campo(col::NomeLoteamento).asString();
    const QString comprador = q.campo(col::Comprador).asString();
    return nome + (comprador.isEmpty() ? QString() : QStringLiteral("(") + comprador + QStringLiteral(")")) +
           QStringLiteral(" - ") + q.campo(P::Quadra).asString() + QStringLiteral(" - ") +
           textoNumero(q.campo(P::Lote));
}

Parcela parcela(db::Query& q)
{
    Parcela p;
    p.vencimento = q.campo(P::Vencimento).asDate();
    p.pagar = q.campo(P::Pagar).asCurrency();
    auto& pago = q.campo(P::Pago);
    if (!pago.isNull())
        p.pago = pago.asCurrency();
    return p;
}

Pdf controle(db::Database& b, const QString& sql, const QVariantList& v, bool pago, bool comAno,
             const QStringList& filtros, const QDateTime& agora)
{
    auto q = selecionar(b, sql, v, campos::Parcelamento::TABELA, TiposParcelas);
    auto linhas = std::make_unique<LinhasDados>(
        QStringList{QStringLiteral("Valor"), QStringLiteral("Mes"), QStringLiteral("Ano"), QStringLiteral("Lote"),
                    QStringLiteral("Vencimento"), QStringLiteral("Pagamento"), QStringLiteral("Parcela")});
    for (; !q->eof(); q->next())
        linhas->adicionar({moeda(q->campo(pago ? P::Pago : P::Pagar).asCurrency()), q->campo(P::Mes).asString(),
                           textoNumero(q->campo(P::Ano)), textoLote(*q), q->campo(P::Vencimento).asDate(),
                           q->campo(P::Dt_pagamento).asDate(), q->campo(P::Parcela).asString()});
    Listagem l;
    l.titulo = QStringLiteral("CONTROLE");
    l.filtros = filtros;
    l.paisagem = true;
    l.colunas = {{QStringLiteral("Valor"), QStringLiteral("Valor"), 100, true}, {QString(), QStringLiteral("Mes"), 80}};
    if (comAno)
        l.colunas << Coluna{QString(), QStringLiteral("Ano"), 50};
    l.colunas << Coluna{QStringLiteral("Loteamento/Quadra/Lote"), QStringLiteral("Lote"), 380}
              << Coluna{QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 100}
              << Coluna{QStringLiteral("Dt. Pagam."), QStringLiteral("Pagamento"), 100}
              << Coluna{QStringLiteral("Parcela"), QStringLiteral("Parcela"), 90};
    l.resumo = {QStringLiteral("Valor Total ") + formato::reais(soma(*linhas, QStringLiteral("Valor")))};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

Pdf recebimentoLotes(db::Database& b, const QString& titulo, const Periodo& p, Codigo loteamento, bool pago,
                     const QDateTime& agora)
{
    QString sql = SelectParcelas + QStringLiteral("WHERE p.vencimento >= ? AND p.vencimento <= ?");
    QVariantList v{p.de, p.ate};
    if (pago)
        sql += QStringLiteral(" AND ") + Paga;
    if (loteamento) {
        sql += QStringLiteral(" AND p.loteamento = ?");
        v << double(*loteamento);
    }
    auto q = selecionar(b, sql + QStringLiteral(" ORDER BY p.vencimento, p.codigo"), v, campos::Parcelamento::TABELA,
                        TiposParcelas);
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Vencimento"), QStringLiteral("Comprador"),
                                                            QStringLiteral("Lote"), QStringLiteral("Valor"),
                                                            QStringLiteral("Parcela"), QStringLiteral("Ano")});
    for (; !q->eof(); q->next())
        linhas->adicionar({q->campo(P::Vencimento).asDate(), q->campo(col::Comprador).asString(),
                           q->campo(col::NomeLoteamento).asString() + u'/' + q->campo(P::Quadra).asString() + u'/' +
                               textoNumero(q->campo(P::Lote)),
                           moeda(q->campo(pago ? P::Pago : P::Pagar).asCurrency()), q->campo(P::Parcela).asString(),
                           textoNumero(q->campo(P::Ano))});
    Listagem l;
    l.titulo = titulo;
    l.filtros = {QStringLiteral("De: ") + formato::data(p.de), QStringLiteral("Até: ") + formato::data(p.ate)};
    l.colunas = {{QStringLiteral("Data"), QStringLiteral("Vencimento"), 80},
                 {QStringLiteral("Comprador"), QStringLiteral("Comprador"), 190},
                 {QStringLiteral("Loteamento/Quadra/Lote"), QStringLiteral("Lote"), 190},
                 {QStringLiteral("Valor"), QStringLiteral("Valor"), 90, true},
                 {QStringLiteral("Parcela"), QStringLiteral("Parcela"), 70},
                 {QStringLiteral("Ano"), QStringLiteral("Ano"), 50}};
    l.resumo = {QStringLiteral("Total ") + formato::reais(soma(*linhas, QStringLiteral("Valor")))};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

// The instalments of the buyer statement and the overview, with the three balances.
Pdf saldos(db::Database& b, const QString& titulo, const QStringList& filtros, const QString& onde,
           const QVariantList& v, bool paisagem, const QDateTime& agora)
{
    const double carencia = lerEncargos(b).carenciaDias;
    auto q = selecionar(b, SelectParcelas + onde + QStringLiteral(" ORDER BY p.quadra, p.lote, p.vencimento, p.codigo"),
                        v, campos::Parcelamento::TABELA, TiposParcelas);
    auto linhas = std::make_unique<LinhasDados>(QStringList{
        QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Atrasada"), QStringLiteral("Valor"),
        QStringLiteral("Pago"), QStringLiteral("TotalPago"), QStringLiteral("Pagamento"), QStringLiteral("Loteamento"),
        QStringLiteral("Quadra"), QStringLiteral("Lote")});
    SaldosComprador s;
    const QDate hoje = agora.date();
    for (; !q->eof(); q->next()) {
        const Parcela p = parcela(*q);
        somar(s, p, hoje, carencia);
        linhas->adicionar({q->campo(P::Parcela).asString(), p.vencimento,
                           atrasada(p, hoje, carencia) ? QStringLiteral("SIM") : QStringLiteral("NÃO"), moeda(p.pagar),
                           paga(p) ? QStringLiteral("SIM") : QStringLiteral("NÃO"),
                           p.pago ? moeda(*p.pago) : QVariant(), q->campo(P::Dt_pagamento).asDate(),
                           q->campo(col::NomeLoteamento).asString(), q->campo(P::Quadra).asString(),
                           textoNumero(q->campo(P::Lote))});
    }
    Listagem l;
    l.titulo = titulo;
    l.filtros = filtros;
    l.paisagem = paisagem;
    l.colunas = {{QStringLiteral("Parcela"), QStringLiteral("Parcela"), 70},
                 {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 85},
                 {QStringLiteral("Atrasada"), QStringLiteral("Atrasada"), 65},
                 {QStringLiteral("Valor"), QStringLiteral("Valor"), 90, true},
                 {QStringLiteral("Pago"), QStringLiteral("Pago"), 45},
                 {QStringLiteral("Total Pago"), QStringLiteral("TotalPago"), 90, true},
                 {QStringLiteral("Dt. Pgto"), QStringLiteral("Pagamento"), 85}};
    if (paisagem)
        l.colunas << Coluna{QStringLiteral("Loteamento"), QStringLiteral("Loteamento"), 250}
                  << Coluna{QStringLiteral("Quadra"), QStringLiteral("Quadra"), 70}
                  << Coluna{QStringLiteral("Lote"), QStringLiteral("Lote"), 60};
    l.resumo = {QStringLiteral("Saldo pago: ") + formato::reais(s.pago),
                QStringLiteral("Saldo devedor: ") + formato::reais(s.devedor),
                QStringLiteral("Saldo em atraso: ") + formato::reais(s.atraso)};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

QString nomeLoteamento(db::Database& b, qint64 codigoLoteamento)
{
    auto q = selecionar(b, QStringLiteral("SELECT loteamento FROM loteamento WHERE codigo = ?"),
                        {double(codigoLoteamento)}, campos::Loteamento::TABELA);
    return q->eof() ? QString() : q->campo(Lm::Loteamento).asString();
}

} // namespace

Encargos lerEncargos(db::Database& b)
{
    auto q =
        selecionar(b, QStringLiteral("SELECT multa_dias, multa, juros, multa_diaria, diaria_maximo FROM configuracoes"),
                   {}, campos::Configuracoes::TABELA);
    Encargos e;
    if (q->eof())
        return e;
    const auto n = [&q](const char* c) {
        auto& f = q->campo(QString::fromLatin1(c));
        return f.isNull() ? 0.0 : f.asFloat();
    };
    e.carenciaDias = n(Cfg::Multa_dias);
    e.multa = n(Cfg::Multa);
    e.juros = n(Cfg::Juros);
    e.multaDiaria = n(Cfg::Multa_diaria);
    e.diariaMaximo = n(Cfg::Diaria_maximo);
    return e;
}

Pdf controleParcelamento(db::Database& b, const QString& mes, int ano, bool pago, Codigo loteamento,
                         const QDateTime& agora)
{
    QString sql =
        SelectParcelas + QStringLiteral("WHERE lower(p.mes) = ? AND p.ano = ? AND ") + (pago ? Paga : NaoPaga);
    QVariantList v{mes.toLower(), double(ano)};
    if (loteamento) {
        sql += QStringLiteral(" AND p.loteamento = ?");
        v << double(*loteamento);
    }
    return controle(
        b, sql + QStringLiteral(" ORDER BY p.dt_pagamento, p.vencimento, p.codigo"), v, pago, false,
        {pago ? QStringLiteral("Pago") : QStringLiteral("Devendo"), mes + QStringLiteral(" / ") + QString::number(ano)},
        agora);
}

Pdf lotesFinanceiro(db::Database& b, bool pago, bool vencido, const QString& mes, std::optional<int> ano,
                    Codigo loteamento, const QDateTime& agora)
{
    const QDate hoje = agora.date();
    QString sql = SelectParcelas + QStringLiteral("WHERE ");
    QVariantList v;
    if (vencido) {
        // Due date plus the grace days before today.
        sql += QStringLiteral("p.vencimento < ?");
        v << hoje.addDays(-qint64(lerEncargos(b).carenciaDias));
    } else {
        sql += QStringLiteral("p.vencimento >= ?");
        v << hoje;
    }
    sql += QStringLiteral(" AND ") + (pago ? Paga : NaoPaga);
    if (!mes.isEmpty() && mes != QStringLiteral("Todos")) {
        sql += QStringLiteral(" AND p.mes = ?");
        v << mes;
    }
    if (ano) {
        sql += QStringLiteral(" AND p.ano = ?");
        v << double(*ano);
    }
    if (loteamento) {
        sql += QStringLiteral(" AND p.loteamento = ?");
        v << double(*loteamento);
    }
    return controle(b, sql + QStringLiteral(" ORDER BY p.vencimento, p.codigo"), v, pago, true,
                    {pago ? QStringLiteral("Pago") : QStringLiteral("Devendo"),
                     vencido ? QStringLiteral("Vencido") : QStringLiteral("A vencer")},
                    agora);
}

Pdf previsaoLotes(db::Database& b, const Periodo& p, Codigo loteamento, const QDateTime& agora)
{
    return recebimentoLotes(b, QStringLiteral("PREVISÃO DE RECEBIMENTO DE LOTES"), p, loteamento, false, agora);
}

Pdf recebimentoLotes(db::Database& b, const Periodo& p, Codigo loteamento, const QDateTime& agora)
{
    return recebimentoLotes(b, QStringLiteral("RECEBIMENTO DE LOTES"), p, loteamento, true, agora);
}

Pdf extratoComprador(db::Database& b, qint64 loteamento, const QString& quadra, double lote, const QDateTime& agora)
{
    const QVariantList chave{double(loteamento), quadra, lote};
    auto l = selecionar(b,
                        QStringLiteral("SELECT l.area, l.valor, c.nome, c.endereco, c.bairro, c.cep, c.cidade, c.uf, "
                                       "c.telefone, c.celular, c.cpf_cnpj FROM lotes_ l "
                                       "LEFT JOIN clientes c ON c.codigo = l.cliente "
                                       "WHERE l.loteamento = ? AND l.quadra = ? AND l.lote = ?"),
                        chave, campos::Clientes::TABELA,
                        {{Lt::Area, QStringLiteral("Lotes_.Area")}, {Lt::Valor, QStringLiteral("Lotes_.Valor")}});
    QStringList filtros{QStringLiteral("Loteamento: ") + nomeLoteamento(b, loteamento) + QStringLiteral("   Quadra: ") +
                        quadra + QStringLiteral("   Lote: ") + QString::number(lote)};
    if (!l->eof()) {
        const auto t = [&l](const char* c) { return l->campo(QString::fromLatin1(c)).asString(); };
        filtros << QStringLiteral("Área: ") + t(Lt::Area) + QStringLiteral("   Valor: ") +
                       formato::reais(l->campo(Lt::Valor).asCurrency())
                << QStringLiteral("Dados do Cliente: ") + t(C::Nome) + QStringLiteral(" - CPF/CNPJ: ") + t(C::CPF_CNPJ)
                << t(C::Endereco) + QStringLiteral(" - ") + t(C::Bairro) + QStringLiteral(" - ") + t(C::Cep) +
                       QStringLiteral(" - ") + t(C::Cidade) + QStringLiteral("/") + t(C::UF)
                << QStringLiteral("Telefone: ") + t(C::Telefone) + QStringLiteral("   Celular: ") + t(C::Celular);
    }
    return saldos(b, QStringLiteral("EXTRATO DO COMPRADOR"), filtros,
                  QStringLiteral("WHERE p.loteamento = ? AND p.quadra = ? AND p.lote = ?"), chave, false, agora);
}

Pdf visaoGeralLotes(db::Database& b, qint64 loteamento, const QString& quadra, std::optional<double> lote,
                    const QDateTime& agora)
{
    QString onde = QStringLiteral("WHERE p.loteamento = ?");
    QVariantList v{double(loteamento)};
    if (!quadra.isEmpty()) {
        onde += QStringLiteral(" AND p.quadra = ?");
        v << quadra;
        if (lote) {
            onde += QStringLiteral(" AND p.lote = ?");
            v << *lote;
        }
    }
    return saldos(b, QStringLiteral("VISÃO GERAL LOTES"),
                  {QStringLiteral("Loteamento: ") + nomeLoteamento(b, loteamento)}, onde, v, true, agora);
}

Pdf disponibilidadeLotes(db::Database& b, Codigo status, Codigo loteamento, const QDateTime& agora)
{
    QString sql = QStringLiteral("SELECT lt.loteamento AS %1, l.quadra, l.lote, s.status AS %2, "
                                 "l.valor FROM lotes_ l LEFT JOIN loteamento lt ON lt.codigo = l.loteamento "
                                 "LEFT JOIN status s ON s.codigo = l.status WHERE 1 = 1")
                      .arg(QLatin1String(col::NomeLoteamento), QLatin1String(col::NomeStatus));
    QVariantList v;
    if (status) {
        sql += QStringLiteral(" AND l.status = ?");
        v << double(*status);
    }
    if (loteamento) {
        sql += QStringLiteral(" AND l.loteamento = ?");
        v << double(*loteamento);
    }
    auto q = selecionar(b, sql + QStringLiteral(" ORDER BY l.loteamento, l.quadra, l.lote"), v, campos::Lotes_::TABELA,
                        {{col::NomeLoteamento, QStringLiteral("Loteamento.Loteamento")},
                         {col::NomeStatus, QStringLiteral("Status.Status")}});
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Loteamento"), QStringLiteral("Quadra"),
                                                            QStringLiteral("Lote"), QStringLiteral("Status"),
                                                            QStringLiteral("Valor")});
    for (; !q->eof(); q->next())
        linhas->adicionar({q->campo(col::NomeLoteamento).asString(), q->campo(Lt::Quadra).asString(),
                           textoNumero(q->campo(Lt::Lote)), q->campo(col::NomeStatus).asString(),
                           moeda(q->campo(Lt::Valor).asCurrency())});
    Listagem l;
    l.titulo = QStringLiteral("RELATÓRIO DE LOTES");
    l.colunas = {{QStringLiteral("Loteamento"), QStringLiteral("Loteamento"), 250},
                 {QStringLiteral("Quadra"), QStringLiteral("Quadra"), 70},
                 {QStringLiteral("Lote"), QStringLiteral("Lote"), 60},
                 {QStringLiteral("Status"), QStringLiteral("Status"), 150},
                 {QStringLiteral("Valor"), QStringLiteral("Valor"), 100, true}};
    l.resumo = {QStringLiteral("Total de Lotes: ") + QString::number(linhas->quantidade())};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

Pdf clientesLotes(db::Database& b, qint64 loteamento, Codigo cliente, const QDateTime& agora)
{
    QString sql = QStringLiteral("SELECT c.nome, c.endereco, c.bairro, c.cidade, c.uf, c.telefone, c.celular, c.email, "
                                 "l.quadra, l.lote FROM clientes c INNER JOIN lotes_ l ON l.cliente = c.codigo "
                                 "WHERE l.loteamento = ?");
    QVariantList v{double(loteamento)};
    if (cliente) {
        sql += QStringLiteral(" AND l.cliente = ?");
        v << double(*cliente);
    }
    auto q = selecionar(b, sql + QStringLiteral(" ORDER BY l.lote, l.quadra"), v, campos::Clientes::TABELA,
                        {{Lt::Quadra, QStringLiteral("Lotes_.Quadra")}, {Lt::Lote, QStringLiteral("Lotes_.Lote")}});
    const Encargos e = lerEncargos(b);
    const QDate hoje = agora.date();
    QList<Linha> linhas;
    const auto linha = [&linhas](const QString& t, bool n = false) { linhas.append({t, n}); };
    for (; !q->eof(); q->next()) {
        const auto t = [&q](const char* c) { return q->campo(QString::fromLatin1(c)).asString(); };
        const double lote = q->campo(Lt::Lote).asFloat();
        // Each lot's figures come from its own rows: a failure here ends the
        // report instead of printing another lot's figures.
        auto p = selecionar(b,
                            QStringLiteral("SELECT vencimento, pagar, pago FROM parcelamento "
                                           "WHERE loteamento = ? AND quadra = ? AND lote = ?"),
                            {double(loteamento), t(Lt::Quadra), lote}, campos::Parcelamento::TABELA);
        QList<Parcela> parcelas;
        for (; !p->eof(); p->next())
            parcelas << parcela(*p);
        const FigurasLote f = figurasLote(parcelas, e, hoje);
        linha(QStringLiteral("Cliente: ") + t(C::Nome), true);
        linha(QStringLiteral("Endereço: ") + t(C::Endereco) + QStringLiteral("   Bairro: ") + t(C::Bairro));
        linha(QStringLiteral("Cidade: ") + t(C::Cidade) + QStringLiteral(" ") + t(C::UF) +
              QStringLiteral("   Telefone: ") + t(C::Telefone) + QStringLiteral("   Celular: ") + t(C::Celular) +
              QStringLiteral("   E-mail: ") + t(C::Email));
        linha(QStringLiteral("Quadra: ") + t(Lt::Quadra) + QStringLiteral("   Lote: ") +
              textoNumero(q->campo(Lt::Lote)));
        linha(QStringLiteral("--------------------------------------------------"));
        linha(QStringLiteral("PARCELAMENTO"), true);
        linha(QStringLiteral("--------------------------------------------------"));
        linha(QStringLiteral("Número de Parcelas Não Pagas: ") + QString::number(f.naoPagas));
        linha(QStringLiteral("Montante de Parcelas Não Pagas: ") + formato::reais(f.montanteNaoPagas));
        linha(QStringLiteral("Número de Parcelas Pagas: ") + QString::number(f.pagas));
        linha(QStringLiteral("Montante de Parcelas Pagas: ") + formato::reais(f.montantePagas));
        linha(QStringLiteral("Número de Parcelas em Atraso: ") + QString::number(f.emAtraso));
        linha(QStringLiteral("Montante de Parcelas em Atraso: ") + formato::reais(f.montanteAtraso));
        linha(QStringLiteral("Parcelas em Atraso com Multa: ") + formato::reais(f.comMulta));
        linha(QStringLiteral("Parcelas em Atraso c/ Juros Mensais: ") + formato::reais(f.comJurosMensais));
        linha(QStringLiteral("Parcelas em Atraso c/ Juros Diários: ") + formato::reais(f.comJurosDiarios));
        linha({});
    }
    return texto(empresa(b), QStringLiteral("CLIENTES X LOTES"),
                 {QStringLiteral("Loteamento: ") + nomeLoteamento(b, loteamento)}, linhas, {}, agora);
}

} // namespace relatorios
