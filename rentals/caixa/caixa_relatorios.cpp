#include "rentals/caixa/caixa_relatorios.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "rentals/caixa/caixa_regras.h"
#include "rentals/datas_dinheiro.h"
#include "rentals/pessoas/empresa_relatorios.h"

namespace caixa {

using namespace relatorio;

namespace {

// The supplier's and the box's names beside each entry of the listings.
constexpr char NomeFornecedor[] = "nomefornecedor";
constexpr char NomeCaixa[] = "nomecaixa";

const Fonte Normal8(QStringLiteral("Arial"), 8);
const Fonte Negrito8(QStringLiteral("Arial"), 8, Negrito);
const Fonte Negrito10(QStringLiteral("Arial"), 10, Negrito);

qreal larguraUtil(const Relatorio& r)
{
    return r.papel.tamanhoPixels().width() - (r.papel.margens.left() + r.papel.margens.right()) * PixelsPorMm;
}

// The optional filters of both reports, on the alias `c` of `caixa`.
void filtrar(const FiltroRelatorio& f, QString& sql, QVariantList& valores, bool comTipo)
{
    if (comTipo && f.tipo != TipoFiltro::Todos) {
        sql += QStringLiteral(" AND c.entrada = ?");
        valores << (f.tipo == TipoFiltro::Entrada);
    }
    if (f.caixa) {
        sql += QStringLiteral(" AND c.caixa = ?");
        valores << double(*f.caixa);
    }
    if (f.fornecedor) {
        sql += QStringLiteral(" AND c.fornecedor = ?");
        valores << double(*f.fornecedor);
    }
}

std::unique_ptr<db::Query> abrir(db::Database& banco, const QString& sql, const QVariantList& valores)
{
    auto q = std::make_unique<db::Query>(banco, sql);
    for (const QVariant& v : valores)
        q->addBindValue(v);
    q->setTipos(*esquema::porTabela(QString::fromLatin1(campos::Caixa::TABELA)));
    q->open();
    return q;
}

Totais totaisDoLivro(db::Database& banco)
{
    Totais t;
    auto q = abrir(banco,
                   QStringLiteral("SELECT SUM(CASE WHEN c.entrada = ? THEN c.valor END) AS %1, "
                                  "SUM(CASE WHEN c.entrada = ? THEN c.valor END) AS %2 FROM caixa c")
                       .arg(QLatin1String(somas::Entradas), QLatin1String(somas::Saidas)),
                   {true, false});
    if (!q->eof()) {
        t.entradas = imoveis::Arredondar(moedaDaSoma(q->campo(somas::Entradas).value()).toDouble(), 2);
        t.saidas = imoveis::Arredondar(moedaDaSoma(q->campo(somas::Saidas).value()).toDouble(), 2);
    }
    return t;
}

// The summary block: a heading and the three lines of totals.
qreal blocoTotais(Banda& b, qreal y, const QString& titulo, const Totais& t, qreal largura)
{
    b.rotulo({0, y, largura, 16}, titulo).fonte(Negrito10);
    y += 18;
    const QStringList rotulos = rotulosTotais();
    const Currency valores[] = {t.entradas, t.saidas, t.geral()};
    for (int i = 0; i < 3; ++i) {
        b.rotulo({20, y, 200, 14}, rotulos[i]).fonte(Negrito8);
        b.rotulo({220, y, 140, 14}, formato::reais(valores[i])).fonte(Normal8).alinhar(Qt::AlignRight);
        y += 15;
    }
    return y;
}

void rodape(Relatorio& r)
{
    auto& rod = r.rodapePagina(18);
    rod.numeroPagina({0, 2, larguraUtil(r), 14}).fonte(Normal8).alinhar(Qt::AlignRight);
}

} // namespace

QStringList rotulosTotais()
{
    return {QStringLiteral("Total de Entrada........"), QStringLiteral("Total de Saída..........."),
            QStringLiteral("Total Geral................")};
}

relatorio::DadosEmpresa dadosEmpresa(db::Database& banco)
{
    return cadastros::lerDadosEmpresa(banco);
}

Detalhamento detalhamento(db::Database& banco, const FiltroRelatorio& f)
{
    QString sql =
        QStringLiteral("SELECT c.codigo AS codigo, c.conta AS conta, c.descricao AS descricao, c.descreve AS descreve, "
                       "c.valor AS valor, c.entrada AS entrada, c.data AS data, c.categoria AS categoria, "
                       "f.fornecedor AS %1, cx.nome AS %2 "
                       "FROM caixa c INNER JOIN caixas cx ON cx.codigo = c.caixa "
                       "LEFT JOIN fornecedores f ON f.codigo = c.fornecedor WHERE c.data >= ? AND c.data <= ?")
            .arg(QLatin1String(NomeFornecedor), QLatin1String(NomeCaixa));
    QVariantList valores{f.de, f.ate};
    filtrar(f, sql, valores, true);
    sql += QStringLiteral(" ORDER BY c.data, c.codigo");
    auto q = abrir(banco, sql, valores);

    Detalhamento d;
    QDate anterior;
    for (; !q->eof(); q->next()) {
        LinhaDetalhe l;
        l.codigo = q->campo(campos::Caixa::Codigo).asLargeInt();
        l.conta = q->campo(campos::Caixa::Conta).asString();
        l.descricao = q->campo(campos::Caixa::Descricao).asString();
        l.descreve = q->campo(campos::Caixa::Descreve).asString();
        l.categoria = q->campo(campos::Caixa::Categoria).asString();
        l.valor = q->campo(campos::Caixa::Valor).asCurrency();
        l.entrada = q->campo(campos::Caixa::Entrada).asBoolean();
        l.data = q->campo(campos::Caixa::Data).asDate();
        l.fornecedor = q->campo(NomeFornecedor).asString();
        l.caixa = q->campo(NomeCaixa).asString();
        if (d.linhas.isEmpty())
            anterior = l.data;
        if (l.data != anterior)
            l.subtotal = QStringLiteral("Subtotal: R$ ") + formato::moeda(d.periodo.geral());
        anterior = l.data;
        (l.entrada ? d.periodo.entradas : d.periodo.saidas) += l.valor;
        d.linhas << l;
    }
    d.acumulado = totaisDoLivro(banco);
    return d;
}

std::pair<QDate, QDate> periodoAnterior(const QDate& de, const QDate& ate)
{
    const QDate antesDe = QDate(de.year(), de.month(), 1).addMonths(-1);
    const QDate antesAte = QDate(ate.year(), ate.month(), 1).addMonths(-1);
    return {antesDe, QDate(antesAte.year(), antesAte.month(), DiasNoMes(antesAte.year(), antesAte.month()))};
}

Movimentacao movimentacao(db::Database& banco, const FiltroRelatorio& f)
{
    QString sql = QStringLiteral("SELECT c.descricao AS descricao, SUM(c.valor) AS valor, c.entrada AS entrada, "
                                 "c.categoria AS categoria, f.fornecedor AS %1, cx.nome AS %2 "
                                 "FROM caixa c INNER JOIN caixas cx ON cx.codigo = c.caixa "
                                 "LEFT JOIN fornecedores f ON f.codigo = c.fornecedor "
                                 "WHERE c.data >= ? AND c.data <= ?")
                      .arg(QLatin1String(NomeFornecedor), QLatin1String(NomeCaixa));
    QVariantList valores{f.de, f.ate};
    filtrar(f, sql, valores, true);
    sql += QStringLiteral(" GROUP BY c.descricao, c.entrada, c.categoria, c.fornecedor, f.fornecedor, cx.nome "
                          "ORDER BY c.descricao, c.entrada DESC, c.categoria, cx.nome");
    auto q = abrir(banco, sql, valores);
    Movimentacao m;
    for (; !q->eof(); q->next()) {
        LinhaMovimentacao l;
        l.historico = q->campo(campos::Caixa::Descricao).asString();
        l.valor = moedaDaSoma(q->campo(campos::Caixa::Valor).value());
        l.entrada = q->campo(campos::Caixa::Entrada).asBoolean();
        l.categoria = q->campo(campos::Caixa::Categoria).asString();
        l.fornecedor = q->campo(NomeFornecedor).asString();
        l.caixa = q->campo(NomeCaixa).asString();
        (l.entrada ? m.periodo.entradas : m.periodo.saidas) += l.valor;
        m.linhas << l;
    }

    std::tie(m.anteriorDe, m.anteriorAte) = periodoAnterior(f.de, f.ate);
    QString sqlAnt = QStringLiteral("SELECT SUM(CASE WHEN c.entrada = ? THEN c.valor END) AS %1, "
                                    "SUM(CASE WHEN c.entrada = ? THEN c.valor END) AS %2 FROM caixa c "
                                    "WHERE c.data >= ? AND c.data <= ?")
                         .arg(QLatin1String(somas::Entradas), QLatin1String(somas::Saidas));
    QVariantList valoresAnt{true, false, m.anteriorDe, m.anteriorAte};
    filtrar(f, sqlAnt, valoresAnt, false);
    auto a = abrir(banco, sqlAnt, valoresAnt);
    if (!a->eof()) {
        m.anterior.entradas = moedaDaSoma(a->campo(somas::Entradas).value());
        m.anterior.saidas = moedaDaSoma(a->campo(somas::Saidas).value());
    }
    return m;
}

std::unique_ptr<Relatorio> relatorioDetalhamento(const DadosEmpresa& empresa, const Detalhamento& dados,
                                                 const QDateTime& agora, bool comLogo)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Detalhamento do Caixa");
    r->agora = agora;
    DadosEmpresa e = empresa;
    if (!comLogo)
        e.logotipo.clear();
    cabecalhoEmpresa(*r, e, r->titulo);
    const qreal w = larguraUtil(*r);

    auto& col = r->cabecalhoColunas(20);
    col.rotulo({0, 3, 250, 14}, QStringLiteral("Descrição")).fonte(Negrito8);
    col.rotulo({255, 3, 70, 14}, QStringLiteral("Data")).fonte(Negrito8);
    col.rotulo({330, 3, 50, 14}, QStringLiteral("Tipo")).fonte(Negrito8);
    col.rotulo({385, 3, 80, 14}, QStringLiteral("Valor")).fonte(Negrito8).alinhar(Qt::AlignRight);
    col.rotulo({475, 3, 120, 14}, QStringLiteral("Fornecedor")).fonte(Negrito8);
    col.rotulo({600, 3, w - 600, 14}, QStringLiteral("Caixa")).fonte(Negrito8);
    col.linha({0, 19}, {w, 19});

    // A subtotal is a line of its own above the first entry of each new date.
    auto linhas = std::make_unique<LinhasDados>(QStringList{
        QStringLiteral("Subtotal"), QStringLiteral("Descricao"), QStringLiteral("Data"), QStringLiteral("Tipo"),
        QStringLiteral("Valor"), QStringLiteral("Fornecedor"), QStringLiteral("Caixa")});
    for (const LinhaDetalhe& l : dados.linhas) {
        if (!l.subtotal.isEmpty())
            linhas->adicionar({l.subtotal, QString(), QVariant(), QString(), QVariant(), QString(), QString()});
        QString texto = l.descricao;
        if (!l.descreve.isEmpty())
            texto += QStringLiteral(" - ") + l.descreve;
        linhas->adicionar({QString(), texto, l.data, l.entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída"),
                           QVariant::fromValue(l.valor), l.fornecedor, l.caixa});
    }
    r->definirDados(std::move(linhas));
    auto& det = r->detalhe(15);
    std::vector<Texto*> daLinha{
        &det.campo({0, 0, 250, 14}, QStringLiteral("Descricao")).fonte(Normal8).cortar(),
        &det.campo({255, 0, 70, 14}, QStringLiteral("Data")).fonte(Normal8),
        &det.campo({330, 0, 50, 14}, QStringLiteral("Tipo")).fonte(Normal8),
        &det.campo({385, 0, 80, 14}, QStringLiteral("Valor")).fonte(Normal8).alinhar(Qt::AlignRight),
        &det.campo({475, 0, 120, 14}, QStringLiteral("Fornecedor")).fonte(Normal8).cortar(),
        &det.campo({600, 0, w - 600, 14}, QStringLiteral("Caixa")).fonte(Normal8).cortar()};
    Texto* subtotal = &det.campo({255, 0, 300, 14}, QStringLiteral("Subtotal")).fonte(Negrito8);
    det.antesDeImprimir = [daLinha, subtotal](Banda&, const Contexto& c) {
        const bool ehSubtotal = !c.valor(QStringLiteral("Subtotal")).toString().isEmpty();
        subtotal->visivel = ehSubtotal;
        for (Texto* t : daLinha)
            t->visivel = !ehSubtotal;
        return true;
    };

    auto& res = r->resumo(140);
    res.linha({0, 2}, {w, 2});
    qreal y = blocoTotais(res, 8, QStringLiteral("Total do Período"), dados.periodo, w);
    blocoTotais(res, y + 8, QStringLiteral("Total Acumulado"), dados.acumulado, w);
    rodape(*r);
    return r;
}

std::unique_ptr<Relatorio> relatorioMovimentacao(const DadosEmpresa& empresa, const Movimentacao& dados,
                                                 const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Movimentação do Caixa");
    r->agora = agora;
    cabecalhoEmpresa(*r, empresa, r->titulo);
    const qreal w = larguraUtil(*r);

    auto& col = r->cabecalhoColunas(20);
    col.rotulo({0, 3, 400, 14}, QStringLiteral("Histórico")).fonte(Negrito8);
    col.rotulo({w - 240, 3, 110, 14}, QStringLiteral("Entradas")).fonte(Negrito8).alinhar(Qt::AlignRight);
    col.rotulo({w - 110, 3, 110, 14}, QStringLiteral("Saídas")).fonte(Negrito8).alinhar(Qt::AlignRight);
    col.linha({0, 19}, {w, 19});

    auto linhas = std::make_unique<LinhasDados>(
        QStringList{QStringLiteral("Historico"), QStringLiteral("Entradas"), QStringLiteral("Saidas")});
    for (const LinhaMovimentacao& l : dados.linhas)
        linhas->adicionar({l.historico, l.entrada ? formato::reais(l.valor) : QString(),
                           l.entrada ? QString() : formato::reais(l.valor)});
    r->definirDados(std::move(linhas));
    auto& det = r->detalhe(15);
    det.campo({0, 0, 400, 14}, QStringLiteral("Historico")).fonte(Normal8).cortar();
    det.campo({w - 240, 0, 110, 14}, QStringLiteral("Entradas")).fonte(Normal8).alinhar(Qt::AlignRight);
    det.campo({w - 110, 0, 110, 14}, QStringLiteral("Saidas")).fonte(Normal8).alinhar(Qt::AlignRight);

    auto& res = r->resumo(150);
    res.linha({0, 2}, {w, 2});
    res.rotulo({w - 240, 6, 110, 14}, formato::reais(dados.periodo.entradas)).fonte(Negrito8).alinhar(Qt::AlignRight);
    res.rotulo({w - 110, 6, 110, 14}, formato::reais(dados.periodo.saidas)).fonte(Negrito8).alinhar(Qt::AlignRight);
    res.rotulo({0, 24, 200, 14}, QStringLiteral("Saldo Período")).fonte(Negrito8);
    res.rotulo({w - 240, 24, 240, 14}, formato::reais(dados.periodo.geral())).fonte(Negrito8).alinhar(Qt::AlignRight);
    blocoTotais(res, 50, QStringLiteral("Totalização Período Anterior (mês completo)"), dados.anterior, w);
    rodape(*r);
    return r;
}

} // namespace caixa
