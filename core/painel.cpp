#include "core/painel.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "core/painel_sql.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/nomes.h"
#include "platform/db/table.h"
#include "platform/text/formato.h"
#include "platform/text/rtf.h"
#include "rentals/encargos.h"
#include "rentals/pessoas/empresa_relatorios.h"

#include <cmath>

namespace painel {

using sql::inteiro;
using sql::selecionar;
using sql::textoInteiro;

QString LoteAtrasado::texto() const
{
    return nomeLoteamento + QLatin1Char(',') + quadra + QLatin1Char(',') + QString::number(lote);
}

double carenciaDias(db::Database& banco)
{
    const QVariant v = banco.valor(QStringLiteral("SELECT multa_dias FROM configuracoes"));
    if (!v.isValid() || v.isNull())
        return 0;
    const double d = v.toDouble();
    return std::isfinite(d) ? d : 0;
}

QDate limiteAtraso(const QDate& hoje, double carencia)
{
    // Late when the days from the due date to today exceed the grace days: a
    // whole number of days n > g holds from n = floor(g) + 1 on, that is for
    // due dates before today - floor(g).
    constexpr double Limite = 100000; // days; anything beyond is no real setting
    const double g = std::clamp(std::isfinite(carencia) ? carencia : 0.0, -Limite, Limite);
    return hoje.addDays(-static_cast<qint64>(std::floor(g)));
}

namespace {

// The subdivision's name beside a late lot or an open notice.
constexpr char NomeLoteamento[] = "nome";
// The subdivision code of a lot whose anniversary falls this month.
constexpr char LoteamentoDoLote[] = "loteam";

// The contract anniversaries: the days since `Inicio` divided by 30 fall in
// [k, k + 1) for these k.
constexpr int AnosDeContrato[] = {12, 24, 36, 48, 60, 72};
// The rent sequence texts of a yearly anniversary ("12/36" ...).
const QStringList ParcelasDeAniversario = {
    QStringLiteral("%12/__%"), QStringLiteral("%24/__"), QStringLiteral("%36/__"),
    QStringLiteral("%48/__"),  QStringLiteral("%60/__"), QStringLiteral("%72/__"),
};
constexpr int AnosDeLote = 20;      // sales looked at, back from this year
constexpr int DiasEntreAvisos = 60; // a lot gets one notice in this many days

// Step 2: the counts of properties and people.
void contagens(db::Database& banco, Painel& p)
{
    p.controle << QStringLiteral("Imóveis: ") +
                      QString::number(sql::contar(banco, QStringLiteral("SELECT COUNT(codigo) FROM imoveis")));
    p.controle << QStringLiteral("Clientes: ") +
                      QString::number(sql::contar(banco, QStringLiteral("SELECT COUNT(codigo) FROM clientes")));
    const std::pair<const char*, QString> papeis[] = {
        {campos::Clientes::Locatario, QStringLiteral("Locatários: ")},
        {campos::Clientes::Locador, QStringLiteral("Locadores: ")},
        {campos::Clientes::Fiador, QStringLiteral("Fiadores: ")},
        {campos::Clientes::Proprietario, QStringLiteral("Proprietários: ")},
        {campos::Clientes::Comprador, QStringLiteral("Compradores: ")},
    };
    for (const auto& [papel, rotulo] : papeis) {
        const QString texto = QStringLiteral("SELECT COUNT(codigo) FROM clientes WHERE %1 = ?")
                                  .arg(db::identificador(QString::fromUtf8(papel)));
        p.controle << rotulo + QString::number(sql::contar(banco, texto, {true}));
    }
}

// Step 3: the properties with late rents. The open rents' partial index by due
// date holds only the unpaid rents, so the late ones are a range of it however
// long the paid history grows; the property is sorted as an expression so that
// no backend walks the whole rents-by-property index for the order instead.
void alugueisAtrasados(db::Database& banco, const QDate& limite, Painel& p)
{
    auto q = selecionar(banco,
                        QStringLiteral("SELECT DISTINCT +a.imovel AS imovel FROM alugueis a "
                                       "WHERE a.vencimento < ? AND a.dt_pagamento IS NULL AND a.imovel <> 0 "
                                       "ORDER BY 1"),
                        {limite});
    for (; !q->eof(); q->next())
        p.imoveisAtrasados << inteiro(q->campo(campos::Alugueis::Imovel));
}

// Step 4: the lots with late instalments, one entry per lot. The lots are
// made distinct first and the subdivision's name folded for the order after,
// once a lot instead of once a late instalment.
void lotesAtrasados(db::Database& banco, const QDate& limite, Painel& p)
{
    auto q = selecionar(
        banco,
        QStringLiteral(
            "SELECT x.nome AS %1, nivo_dobra(x.nome) AS ordem, x.codigo AS codigo, x.quadra AS quadra, "
            "x.lote AS lote FROM ("
            "SELECT DISTINCT t.loteamento AS nome, t.codigo AS codigo, p.quadra AS quadra, p.lote AS lote "
            "FROM parcelamento p INNER JOIN loteamento t ON t.codigo = p.loteamento "
            "WHERE COALESCE(p.vencimento, p.vencimento) < ? AND p.dt_pagamento IS NULL AND p.loteamento <> 0"
            ") x ORDER BY ordem, %1, codigo, quadra, lote")
            .arg(QLatin1String(NomeLoteamento)),
        {limite});
    for (; !q->eof(); q->next()) {
        LoteAtrasado l;
        l.loteamento = inteiro(q->campo(campos::Loteamento::Codigo));
        l.nomeLoteamento = q->campo(NomeLoteamento).asString();
        l.quadra = q->campo(campos::Parcelamento::Quadra).asString();
        l.lote = inteiro(q->campo(campos::Parcelamento::Lote));
        p.lotesAtrasados << l;
    }
}

// Step 5: rents due today whose sequence marks a yearly anniversary.
void aniversariosDeAluguel(db::Database& banco, const QDate& hoje, Painel& p)
{
    QStringList parcelas;
    QVariantList valores{false};
    for (const QString& padrao : ParcelasDeAniversario) {
        parcelas << QStringLiteral("a.parcela LIKE ?");
        valores << padrao;
    }
    valores << hoje;
    auto q = selecionar(banco,
                        QStringLiteral("SELECT a.imovel AS imovel FROM alugueis a "
                                       "INNER JOIN imoveis i ON i.codigo = a.imovel "
                                       "WHERE (i.arquivomorto IS NULL OR i.arquivomorto = ?) AND (%1) "
                                       "AND a.vencimento = ? ORDER BY a.imovel, a.codigo")
                            .arg(parcelas.join(QStringLiteral(" OR "))),
                        valores);
    for (; !q->eof(); q->next()) {
        p.controle << QStringLiteral("1 ANO DE CONTRATO / REAJUSTE SE NECESSÁRIO.  Imóvel número: ") +
                          textoInteiro(q->campo(campos::Alugueis::Imovel));
        p.comAvisos = true;
    }
}

// Step 7: properties whose contract reaches a yearly anniversary this month
// (days since the start, divided by 30, in [12, 13), [24, 25) ... [72, 73)).
void aniversariosDeContrato(db::Database& banco, const QDate& hoje, Painel& p)
{
    QStringList faixas;
    QVariantList valores{false};
    for (int k : AnosDeContrato) {
        faixas << QStringLiteral("(inicio > ? AND inicio <= ?)");
        valores << hoje.addDays(-30LL * (k + 1)) << hoje.addDays(-30LL * k);
    }
    auto q = selecionar(banco,
                        QStringLiteral("SELECT codigo FROM imoveis WHERE (arquivomorto IS NULL OR arquivomorto = ?) "
                                       "AND (%1) ORDER BY codigo")
                            .arg(faixas.join(QStringLiteral(" OR "))),
                        valores);
    for (; !q->eof(); q->next()) {
        const int codigo = inteiro(q->campo(campos::Imoveis::Codigo));
        p.controle << QStringLiteral("ALUGUEL: 1 ANO DE CONTRATO / REAJUSTE SE NECESSÁRIO.  Imóvel número: ") +
                          QString::number(codigo);
        p.imoveisReajuste << codigo;
        p.comAvisos = true;
    }
}

struct LoteAniversario {
    int loteamento = 0;
    QString quadra;
    int lote = 0;
};

// Step 8: lots sold in this calendar month of one of the past 20 years whose
// sale has not ended get a `Reajuste` notice, unless one was made for the lot
// in the last 60 days.
void avisosDeLotes(db::Database& banco, const QDate& hoje, Painel& p)
{
    QStringList faixas;
    QVariantList valores{hoje};
    for (int k = 1; k <= AnosDeLote; ++k) {
        const int ano = hoje.year() - k;
        faixas << QStringLiteral("(l.inicio >= ? AND l.inicio <= ?)");
        valores << QDate(ano, hoje.month(), 1) << sql::ultimoDia(ano, hoje.month());
    }
    QList<LoteAniversario> lotes;
    {
        auto q = selecionar(banco,
                            QStringLiteral("SELECT l.loteamento AS %2, l.quadra AS quadra, l.lote AS lote "
                                           "FROM lotes_ l INNER JOIN loteamento t ON l.loteamento = t.codigo "
                                           "WHERE l.termino >= ? AND (%1) ORDER BY l.loteamento, l.quadra, l.lote")
                                .arg(faixas.join(QStringLiteral(" OR ")), QLatin1String(LoteamentoDoLote)),
                            valores);
        for (; !q->eof(); q->next())
            lotes << LoteAniversario{inteiro(q->campo(LoteamentoDoLote)), q->campo(campos::Lotes_::Quadra).asString(),
                                     inteiro(q->campo(campos::Lotes_::Lote))};
    }
    if (lotes.isEmpty())
        return;
    db::Table reajuste(banco, *esquema::porTabela(campos::Reajuste::TABELA));
    reajuste.open();
    const QDate desde = hoje.addDays(-DiasEntreAvisos);
    for (const LoteAniversario& l : lotes) {
        try {
            const qint64 recentes = sql::contar(
                banco,
                QStringLiteral("SELECT COUNT(*) FROM reajuste WHERE loteamento = ? AND COALESCE(quadra, '') = ? "
                               "AND COALESCE(lote, 0) = ? AND data > ?"),
                {l.loteamento, l.quadra, l.lote, desde});
            if (recentes > 0)
                continue;
            reajuste.append();
            reajuste.campo(campos::Reajuste::Loteamento).setAsFloat(l.loteamento);
            reajuste.campo(campos::Reajuste::Quadra).setAsString(l.quadra);
            reajuste.campo(campos::Reajuste::Lote).setAsFloat(l.lote);
            reajuste.campo(campos::Reajuste::Data).setAsDate(hoje);
            reajuste.campo(campos::Reajuste::Reajuste).setAsBoolean(false);
            if (reajuste.post())
                ++p.avisosCriados;
            else
                reajuste.cancel();
        } catch (const std::exception& e) {
            if (reajuste.state() != db::Estado::Navegacao)
                reajuste.cancel();
            const auto* erro = dynamic_cast<const db::Erro*>(&e);
            p.errosAvisos << QStringLiteral("Loteamento %1, quadra %2, lote %3: %4")
                                 .arg(l.loteamento)
                                 .arg(l.quadra)
                                 .arg(l.lote)
                                 .arg(erro ? erro->mensagem() : QString::fromLocal8Bit(e.what()));
        }
    }
}

// Step 9: the open notices.
void avisosAbertos(db::Database& banco, Painel& p)
{
    auto q = selecionar(banco,
                        QStringLiteral("SELECT r.loteamento AS loteamento, t.loteamento AS %1, r.quadra AS quadra, "
                                       "r.lote AS lote, r.data AS data "
                                       "FROM reajuste r LEFT JOIN loteamento t ON t.codigo = r.loteamento "
                                       "WHERE r.reajuste = ? ORDER BY r.data, r.loteamento, r.quadra, r.lote")
                            .arg(QLatin1String(NomeLoteamento)),
                        {false}, {{campos::Reajuste::Data, campos::Reajuste::TABELA, campos::Reajuste::Data}});
    for (; !q->eof(); q->next()) {
        AvisoLote a;
        a.loteamento = inteiro(q->campo(campos::Reajuste::Loteamento));
        a.nomeLoteamento = q->campo(NomeLoteamento).asString();
        a.quadra = q->campo(campos::Reajuste::Quadra).asString();
        a.lote = inteiro(q->campo(campos::Reajuste::Lote));
        a.data = q->campo(campos::Reajuste::Data).asDate();
        p.avisosAbertos << a;
    }
    if (!p.avisosAbertos.isEmpty())
        p.comAvisos = true;
}

} // namespace

Painel montar(db::Database& banco, const QDate& hoje)
{
    Painel p;
    // Each step in its own guard: a failure stops the rebuild there, and what
    // was built before it stays.
    const auto passo = [&p](const QString& nome, const auto& f) {
        if (!p.erro.isEmpty())
            return;
        try {
            f();
        } catch (const db::Erro& e) {
            p.erro = nome + QStringLiteral(": ") + e.textoCompleto();
        } catch (const std::exception& e) {
            p.erro = nome + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
        }
    };
    QDate limite;
    passo(QStringLiteral("Carência"), [&] { limite = limiteAtraso(hoje, carenciaDias(banco)); });
    passo(QStringLiteral("Contagens"), [&] { contagens(banco, p); });
    passo(QStringLiteral("Aluguéis atrasados"), [&] { alugueisAtrasados(banco, limite, p); });
    passo(QStringLiteral("Lotes atrasados"), [&] { lotesAtrasados(banco, limite, p); });
    passo(QStringLiteral("Aniversários de aluguel"), [&] { aniversariosDeAluguel(banco, hoje, p); });
    passo(QStringLiteral("Imóveis alugados"), [&] {
        p.controle << QStringLiteral("Total de imóveis alugados: ") +
                          QString::number(sql::contar(
                              banco, QStringLiteral("SELECT COUNT(codigo) FROM imoveis WHERE status = ?"), {1}));
    });
    passo(QStringLiteral("Aniversários de contrato"), [&] { aniversariosDeContrato(banco, hoje, p); });
    passo(QStringLiteral("Reajustes de lotes"), [&] { avisosDeLotes(banco, hoje, p); });
    passo(QStringLiteral("Avisos de reajuste"), [&] { avisosAbertos(banco, p); });
    return p;
}

QStringList contas(db::Database& banco, const QDate& hoje)
{
    struct Grupo {
        QString condicao;
        QVariantList valores;
        QString prefixo;
    };
    const QDate amanha = hoje.addDays(1);
    const QList<Grupo> grupos = {
        {QStringLiteral("vencimento = ?"), {hoje}, QStringLiteral("Conta vencendo hoje - ")},
        {QStringLiteral("vencimento < ?"), {hoje}, QStringLiteral("Conta vencida - ")},
        {QStringLiteral("vencimento = ?"), {amanha}, QStringLiteral("Conta vencendo amanhã - ")},
        {QStringLiteral("(vencimento > ? OR vencimento IS NULL)"), {amanha}, QStringLiteral("Conta a vencer - ")},
    };
    QStringList linhas;
    for (const Grupo& g : grupos) {
        QVariantList valores = g.valores;
        valores << true;
        auto q = selecionar(banco,
                            QStringLiteral("SELECT descricao, vencimento, tipo FROM contas WHERE %1 "
                                           "AND (pago IS NULL OR pago <> ?) AND tipo IS NOT NULL "
                                           "ORDER BY vencimento, codigo")
                                .arg(g.condicao),
                            valores,
                            {{campos::Contas::Vencimento, campos::Contas::TABELA, campos::Contas::Vencimento},
                             {campos::Contas::Tipo, campos::Contas::TABELA, campos::Contas::Tipo}});
        for (; !q->eof(); q->next()) {
            linhas << g.prefixo + q->campo(campos::Contas::Descricao).asString() + QStringLiteral(" - ") +
                          formato::data(q->campo(campos::Contas::Vencimento).asDate()) + QStringLiteral(": ") +
                          (q->campo(campos::Contas::Tipo).asBoolean() ? QStringLiteral("Entrada")
                                                                      : QStringLiteral("Saída"));
        }
    }
    return linhas;
}

std::optional<CartaCobranca> cartaCobranca(db::Database& banco, int imovel, const QDate& hoje)
{
    auto im = selecionar(banco,
                         QStringLiteral("SELECT cliente, endereco, bairro, cidade, uf, cep FROM imoveis "
                                        "WHERE codigo = ?"),
                         {imovel});
    if (im->eof())
        return std::nullopt;
    CartaCobranca c;
    c.imovel = imovel;

    QString nome, endereco, bairro, cep, cidade, uf;
    if (!im->campo(campos::Imoveis::Cliente).isNull()) {
        auto cl = selecionar(banco,
                             QStringLiteral("SELECT nome, endereco, bairro, cep, cidade, uf FROM clientes "
                                            "WHERE codigo = ?"),
                             {inteiro(im->campo(campos::Imoveis::Cliente))});
        if (!cl->eof()) {
            nome = cl->campo(campos::Clientes::Nome).asString();
            endereco = cl->campo(campos::Clientes::Endereco).asString();
            bairro = cl->campo(campos::Clientes::Bairro).asString();
            cep = cl->campo(campos::Clientes::Cep).asString();
            cidade = cl->campo(campos::Clientes::Cidade).asString();
            uf = cl->campo(campos::Clientes::UF).asString();
        }
    }
    const QVariant modelo = banco.valor(QStringLiteral("SELECT instrucoescarta FROM configuracoes"));
    const QString agencia = cadastros::lerDadosEmpresa(banco).nome;

    c.texto << QString() << QString() << QString() << QStringLiteral("Caro Sr(a). ") + nome << endereco
            << bairro + QStringLiteral(" - Cep: ") + cep << cidade + QStringLiteral(" / ") + uf << QString()
            << QString();
    if (modelo.isValid() && !modelo.isNull())
        c.texto << rtf::textoPlano(modelo.toString()).split(QLatin1Char('\n'));
    c.texto << QString() << QString() << QStringLiteral("________________________________________") << agencia;

    c.atrasos << QStringLiteral("Meses em atraso");
    auto al = selecionar(banco,
                         QStringLiteral("SELECT mes, ano, pagar FROM alugueis WHERE imovel = ? "
                                        "AND dt_pagamento IS NULL AND vencimento < ? ORDER BY vencimento, codigo"),
                         {imovel, limiteAtraso(hoje, carenciaDias(banco))},
                         {{campos::Alugueis::Pagar, campos::Alugueis::TABELA, campos::Alugueis::Pagar}});
    for (; !al->eof(); al->next()) {
        c.atrasos << al->campo(campos::Alugueis::Mes).asString() + QLatin1Char('/') +
                         textoInteiro(al->campo(campos::Alugueis::Ano)) + QStringLiteral(": ") +
                         formato::moeda(al->campo(campos::Alugueis::Pagar).asCurrency());
        ++c.alugueisAtrasados;
    }
    c.atrasos << QString() << QStringLiteral("Localização do imóvel com pendências:")
              << im->campo(campos::Imoveis::Endereco).asString() << im->campo(campos::Imoveis::Bairro).asString()
              << im->campo(campos::Imoveis::Cidade).asString() + QStringLiteral(" / ") +
                     im->campo(campos::Imoveis::Uf).asString()
              << QStringLiteral("Cep: ") + im->campo(campos::Imoveis::Cep).asString();
    return c;
}

} // namespace painel
