#include "core/painel_relatorios.h"

#include "core/painel.h"
#include "core/painel_sql.h"
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "rentals/pessoas/empresa_relatorios.h"

#include <string_view>

namespace painel {

using namespace relatorio;

namespace {

// The space between the margins of an A4 portrait sheet, in report pixels.
qreal larguraUtil(const Relatorio& r)
{
    return r.papel.tamanhoPixels().width() - (r.papel.margens.left() + r.papel.margens.right()) * PixelsPorMm;
}

// The address block the late list and the accounts print (no name).
DadosEmpresa enderecoEmpresa(const DadosEmpresa& d)
{
    DadosEmpresa e;
    e.endereco = d.endereco;
    e.bairro = d.bairro;
    e.cidade = d.cidade;
    e.uf = d.uf;
    e.telefone = d.telefone;
    e.site = d.site;
    e.logotipo = d.logotipo;
    return e;
}

const Fonte Normal9(QStringLiteral("Arial"), 9);
const Fonte Negrito9(QStringLiteral("Arial"), 9, Negrito);
const Fonte Texto10(QStringLiteral("Arial"), 10);
const Fonte Negrito10(QStringLiteral("Arial"), 10, Negrito);

void rodapePaginas(Relatorio& r)
{
    auto& rod = r.rodapePagina(20);
    rod.numeroPagina({0, 4, larguraUtil(r), 14}).fonte(Normal9).alinhar(Qt::AlignRight);
}

} // namespace

DadosEmpresa dadosEmpresa(db::Database& banco)
{
    return cadastros::lerDadosEmpresa(banco);
}

std::unique_ptr<LinhasDados> linhasAtrasados(db::Database& banco, ModoAtraso modo, const QDate& hoje)
{
    const QDate limite = limiteAtraso(hoje, carenciaDias(banco));
    // COALESCE keeps the backends off their due-date indexes: nearly every row
    // is due before the limit, and one pass over the table is far cheaper.
    const QString texto =
        modo == ModoAtraso::Imoveis
            ? QStringLiteral(
                  "SELECT c.nome AS nome, c.fax AS fax, a.vencimento AS vencimento, a.mes AS mes, "
                  "a.ano AS ano, a.pagar AS pagar "
                  "FROM alugueis a LEFT JOIN imoveis i ON i.codigo = a.imovel "
                  "LEFT JOIN clientes c ON c.codigo = i.cliente "
                  "WHERE COALESCE(a.vencimento, a.vencimento) < ? AND a.dt_pagamento IS NULL AND a.imovel IS NOT NULL "
                  "AND a.imovel <> 0 "
                  "ORDER BY nivo_dobra(COALESCE(c.nome, '')), c.nome, a.parcela, a.vencimento, a.codigo")
            : QStringLiteral("SELECT c.nome AS nome, c.fax AS fax, p.vencimento AS vencimento, p.mes AS mes, "
                             "p.ano AS ano, p.pagar AS pagar "
                             "FROM parcelamento p LEFT JOIN lotes_ l ON l.loteamento = p.loteamento "
                             "AND l.quadra = p.quadra AND l.lote = p.lote "
                             "LEFT JOIN clientes c ON c.codigo = l.cliente "
                             "WHERE COALESCE(p.vencimento, p.vencimento) < ? AND p.dt_pagamento IS NULL AND "
                             "p.loteamento IS NOT NULL "
                             "AND p.loteamento <> 0 "
                             "ORDER BY nivo_dobra(COALESCE(c.nome, '')), c.nome, p.parcela, p.vencimento, p.codigo");
    // Rents and instalments name these columns alike.
    static_assert(std::string_view(campos::Alugueis::Vencimento) == campos::Parcelamento::Vencimento &&
                  std::string_view(campos::Alugueis::Pagar) == campos::Parcelamento::Pagar &&
                  std::string_view(campos::Alugueis::Mes) == campos::Parcelamento::Mes &&
                  std::string_view(campos::Alugueis::Ano) == campos::Parcelamento::Ano);
    const QString tabela = modo == ModoAtraso::Imoveis ? campos::Alugueis::TABELA : campos::Parcelamento::TABELA;
    auto q = sql::selecionar(banco, texto, {limite},
                             {{campos::Alugueis::Vencimento, tabela, campos::Alugueis::Vencimento},
                              {campos::Alugueis::Pagar, tabela, campos::Alugueis::Pagar}});
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Nome"), QStringLiteral("Fax"),
                                                            QStringLiteral("Vencimento"), QStringLiteral("Mes"),
                                                            QStringLiteral("Ano"), QStringLiteral("Pagar")});
    for (; !q->eof(); q->next()) {
        linhas->adicionar({q->campo(campos::Clientes::Nome).asString(), q->campo(campos::Clientes::Fax).asString(),
                           q->campo(campos::Alugueis::Vencimento).asDate(), q->campo(campos::Alugueis::Mes).asString(),
                           sql::textoInteiro(q->campo(campos::Alugueis::Ano)),
                           QVariant::fromValue(q->campo(campos::Alugueis::Pagar).asCurrency())});
    }
    return linhas;
}

std::unique_ptr<Relatorio> relatorioAtrasados(db::Database& banco, ModoAtraso modo, const QDateTime& agora)
{
    return relatorioAtrasados(dadosEmpresa(banco), modo, linhasAtrasados(banco, modo, agora.date()), agora);
}

std::unique_ptr<Relatorio> relatorioAtrasados(const DadosEmpresa& empresa, ModoAtraso modo,
                                              std::unique_ptr<LinhasDados> linhas, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    const QString titulo =
        modo == ModoAtraso::Imoveis ? QStringLiteral("ALUGUÉIS ATRASADOS") : QStringLiteral("LOTES ATRASADOS");
    r->titulo = titulo;
    r->agora = agora;
    cabecalhoEmpresa(*r, enderecoEmpresa(empresa), titulo);

    const qreal w = larguraUtil(*r);
    auto& col = r->cabecalhoColunas(22);
    col.rotulo({0, 4, 270, 16}, QStringLiteral("Cliente")).fonte(Negrito9);
    col.rotulo({280, 4, 130, 16}, QStringLiteral("Telefone")).fonte(Negrito9);
    col.rotulo({420, 4, 80, 16}, QStringLiteral("Vecto")).fonte(Negrito9);
    col.rotulo({510, 4, 110, 16}, QStringLiteral("Mês / Ano")).fonte(Negrito9);
    col.rotulo({w - 90, 4, 90, 16}, QStringLiteral("Valor")).fonte(Negrito9).alinhar(Qt::AlignRight);
    col.linha({0, 21}, {w, 21});

    r->definirDados(std::move(linhas));
    auto& det = r->detalhe(16);
    det.campo({0, 0, 270, 16}, QStringLiteral("Nome")).fonte(Normal9).cortar();
    det.campo({280, 0, 130, 16}, QStringLiteral("Fax")).fonte(Normal9).cortar();
    det.campo({420, 0, 80, 16}, QStringLiteral("Vencimento")).fonte(Normal9);
    det.texto({510, 0, 110, 16},
              [](const Contexto& c) {
                  return c.valor(QStringLiteral("Mes")).toString() + QStringLiteral(" / ") +
                         c.valor(QStringLiteral("Ano")).toString();
              })
        .fonte(Normal9)
        .cortar();
    det.campo({w - 90, 0, 90, 16}, QStringLiteral("Pagar")).fonte(Normal9).alinhar(Qt::AlignRight);

    const Agregado& total = r->soma(QStringLiteral("Pagar")).moeda();
    const Agregado& quantidade = r->contagem();
    auto& res = r->resumo(26);
    res.linha({0, 2}, {w, 2});
    res.agregado({0, 6, 300, 16}, quantidade)
        .formatar([](const QVariant& v) { return QString::number(v.toLongLong()); })
        .prefixo(QStringLiteral("Parcelas em atraso: "))
        .fonte(Negrito9);
    res.agregado({w - 300, 6, 300, 16}, total)
        .prefixo(QStringLiteral("Total em atraso: "))
        .fonte(Negrito9)
        .alinhar(Qt::AlignRight);
    rodapePaginas(*r);
    return r;
}

std::unique_ptr<Relatorio> relatorioCarta(db::Database& banco, const CartaCobranca& carta, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("AVISO DE ATRASO");
    r->agora = agora;
    const DadosEmpresa empresa = dadosEmpresa(banco);
    DadosEmpresa cabecalho = enderecoEmpresa(empresa);
    cabecalho.nome = empresa.nome;
    cabecalhoEmpresa(*r, cabecalho, r->titulo);

    const qreal w = larguraUtil(*r);
    auto& det = r->detalhe(50);
    const QString local = empresa.cidade.trimmed().isEmpty()
                              ? formato::data(agora.date())
                              : empresa.cidade.trimmed() + QStringLiteral(", ") + formato::data(agora.date());
    det.rotulo({0, 10, w, 18}, local).fonte(Negrito10).alinhar(Qt::AlignRight);
    const QString texto = carta.texto.join(QLatin1Char('\n'));
    det.textoRico({0, 34, w, 16}, [texto](const Contexto&) { return texto; }).fonte(Texto10);

    const QString atrasos = carta.atrasos.join(QLatin1Char('\n'));
    auto& filha = det.filha(40);
    filha.textoRico({0, 24, w, 16}, [atrasos](const Contexto&) { return atrasos; }).fonte(Texto10);
    return r;
}

std::unique_ptr<Relatorio> relatorioContas(db::Database& banco, const QString& texto, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("CONTROLE DE CONTAS");
    r->agora = agora;
    cabecalhoEmpresa(*r, enderecoEmpresa(dadosEmpresa(banco)), r->titulo);
    auto& det = r->detalhe(24);
    det.textoRico({0, 6, larguraUtil(*r), 16}, [texto](const Contexto&) { return texto; }).fonte(Texto10);
    rodapePaginas(*r);
    return r;
}

} // namespace painel
