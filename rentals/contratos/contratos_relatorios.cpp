#include "rentals/contratos/contratos_relatorios.h"

#include "platform/report/relatorio.h"
#include "rentals/contratos/contratos_regras.h"

namespace contratos {

using namespace relatorio;

namespace {

const Fonte Titulo(QStringLiteral("Arial"), 10, Negrito);
const Fonte Legenda(QStringLiteral("Arial"), 8, Negrito);
const Fonte Valor(QStringLiteral("Arial"), 8);

constexpr qreal Linha = 15;

// Caption and value pairs, two to a line (or one, with wider captions), in a
// framed section with a bold heading.
qreal secao(Banda& b, qreal y, qreal largura, const QString& titulo,
            const std::vector<std::pair<QString, QString>>& itens, int colunas = 2)
{
    b.rotulo({0, y, largura, 16}, titulo).fonte(Titulo);
    y += 17;
    const qreal topo = y;
    const qreal coluna = largura / colunas;
    const qreal legenda = colunas == 1 ? 250 : 110;
    for (size_t i = 0; i < itens.size(); ++i) {
        const qreal x = coluna * qreal(int(i) % colunas);
        b.rotulo({x + 4, y + 2, legenda, Linha}, itens[i].first).fonte(Legenda).cortar();
        b.rotulo({x + legenda + 6, y + 2, coluna - legenda - 12, Linha}, itens[i].second).fonte(Valor).cortar();
        if (int(i) % colunas == colunas - 1 || i + 1 == itens.size())
            y += Linha;
    }
    y += 4;
    b.retangulo({0, topo, largura, y - topo});
    return y + 6;
}

qreal parte(Banda& b, qreal y, qreal largura, const Parte& p)
{
    const auto& s = p.pessoa;
    auto v = [&p](const QString& t) { return p.achada ? t : QString(); };
    std::vector<std::pair<QString, QString>> itens = {
        {QStringLiteral("Nome:"), v((s.nome + QStringLiteral(" ") + s.representantes).trimmed())},
        {QStringLiteral("CPF/CNPJ:"), v(s.cpf)},
        {QStringLiteral("Endereço:"), v(s.endereco)},
        {QStringLiteral("RG:"), v(s.rg)},
        {QStringLiteral("Bairro:"), v(s.bairro)},
        {QStringLiteral("Cidade:"), v((s.cidade + QStringLiteral(" - ") + s.uf))},
    };
    if (p.detalhes) {
        itens.push_back({QStringLiteral("Profissão:"), v(s.profissao)});
        itens.push_back({QStringLiteral("Nacional.:"), v(s.nacionalidade)});
        itens.push_back({QStringLiteral("Est. Civil:"), v(s.estadoCivil)});
        itens.push_back({QStringLiteral("Telefone:"), v(s.telefone)});
        itens.push_back({QStringLiteral("Emissor:"), v(s.emissor)});
    }
    // The spouse block, captions included, only for a person with a spouse.
    if (p.achada && !s.conjuge.trimmed().isEmpty()) {
        if (itens.size() % 2)
            itens.push_back({QString(), QString()});
        itens.push_back({QStringLiteral("Cônjuge"), s.conjuge});
        itens.push_back({QStringLiteral("Cpf/Cnpj"), s.cpfConjuge});
        itens.push_back({QStringLiteral("Rg/Ie"), s.rgConjuge});
    }
    return secao(b, y, largura, p.titulo, itens);
}

QString nomeDa(const Parte& p)
{
    return p.achada ? p.pessoa.nome : QString();
}

void assinatura(Banda& b, qreal x, qreal y, qreal w, const QString& nome, const QString& extra = {})
{
    b.linha({x, y}, {x + w, y});
    b.rotulo({x, y + 2, w, 14}, nome).fonte(Valor).alinhar(Qt::AlignHCenter).cortar();
    if (!extra.isEmpty())
        b.rotulo({x, y + 16, w, 14}, extra).fonte(Valor).alinhar(Qt::AlignHCenter).cortar();
}

} // namespace

std::unique_ptr<Relatorio> relatorioContrato(const Impressao& im, const DadosEmpresa& empresa,
                                             const OpcoesContrato& opcoes, const QDateTime& agora)
{
    auto rel = std::make_unique<Relatorio>();
    rel->titulo = QStringLiteral("Contrato %1").arg(im.codigo);
    rel->agora = agora;
    rel->fontePadrao = Valor;
    if (opcoes.margens)
        rel->papel.margens = *opcoes.margens;
    const QSizeF folha = rel->papel.tamanhoPixels();
    const qreal largura =
        folha.width() - pixelsDeMm(rel->papel.margens.left()) - pixelsDeMm(rel->papel.margens.right());

    OpcoesCabecalho oc;
    oc.dataHora = im.tipo == VendaLote;
    cabecalhoEmpresa(*rel, empresa, QString(), TipoBanda::CabecalhoPagina, oc);

    Banda& t = rel->bandaTitulo(10);
    qreal y = 4;
    for (const Parte& p : im.partes) {
        if (p.titulo == QStringLiteral("Fiador") && !im.fiador)
            continue;
        y = parte(t, y, largura, p);
    }
    std::vector<std::pair<QString, QString>> objeto;
    if (im.tipo == VendaLote) {
        objeto = {{QStringLiteral("Endereço"), im.objeto.endereco},
                  {QStringLiteral("Quadra"), im.objeto.quadra},
                  {QStringLiteral("Lote"), im.objeto.lote},
                  {QStringLiteral("Medidas"), im.objeto.medidas}};
    } else {
        objeto = {{QStringLiteral("Imóvel"), im.objeto.codigo},
                  {QStringLiteral("Endereço"), im.objeto.endereco},
                  {QStringLiteral("Bairro"), im.objeto.bairro},
                  {QStringLiteral("Cidade"), im.objeto.cidade}};
        if (im.tipo == VendaImovel)
            objeto.push_back({QStringLiteral("Medidas"), im.objeto.medidas});
    }
    y = secao(t, y, largura, QStringLiteral("Sobre o objeto do contrato"), objeto);
    y = secao(t, y, largura, QStringLiteral("Termos contratuais"), im.termos, 1);
    t.rotulo({0, y + 4, largura, 18}, QStringLiteral("Cláusulas Contratuais")).fonte(Titulo);
    t.altura = y + 26;

    Banda& d = rel->detalhe(20);
    const QString clausulas = im.clausulas;
    auto& rico = d.textoRico({0, 0, largura, 20}, [clausulas](const Contexto&) { return clausulas; }).fonte(Valor);
    if (im.justificado)
        rico.alinharTudo(rtf::Alinhamento::Justificado);

    if (opcoes.assinaturas) {
        Banda& s = rel->resumo(10);
        s.rotulo({0, 10, largura, 16}, im.cidadeData).fonte(Valor);
        const qreal w = largura / 2 - 30;
        qreal ys = 80;
        const auto partes = im.partes;
        auto achar = [&partes](const QString& titulo) {
            for (const Parte& p : partes)
                if (p.titulo == titulo)
                    return p;
            return Parte{};
        };
        if (im.tipo == Aluguel) {
            assinatura(s, 0, ys, w, nomeDa(achar(QStringLiteral("Locador"))), QStringLiteral("Locador"));
            assinatura(s, largura - w, ys, w, nomeDa(achar(QStringLiteral("Locatário"))), QStringLiteral("Locatário"));
            if (im.fiador) {
                ys += 70;
                const Parte f = achar(QStringLiteral("Fiador"));
                assinatura(s, 0, ys, w, nomeDa(f), QStringLiteral("Fiador"));
                assinatura(s, largura - w, ys, w, f.achada ? f.pessoa.conjuge : QString(),
                           QStringLiteral("Cônjuge do fiador"));
            }
        } else if (im.tipo == VendaImovel) {
            assinatura(s, 0, ys, w, nomeDa(achar(QStringLiteral("Vendedor"))), QStringLiteral("Vendedor"));
            assinatura(s, largura - w, ys, w, nomeDa(achar(QStringLiteral("Comprador"))), QStringLiteral("Comprador"));
        } else {
            assinatura(s, 0, ys, w, nomeDa(achar(QStringLiteral("Comprador"))), QStringLiteral("Comprador"));
            assinatura(s, largura - w, ys, w, im.representante, empresa.nome);
        }
        ys += 70;
        for (int i = 0; i < 2; ++i) {
            const qreal x = i == 0 ? 0 : largura - w;
            s.linha({x, ys}, {x + w, ys});
            s.rotulo({x, ys + 2, w, 14}, QStringLiteral("Testemunha %1").arg(i + 1)).fonte(Valor);
            s.rotulo({x, ys + 16, w, 14}, QStringLiteral("CPF:")).fonte(Valor);
            s.rotulo({x, ys + 30, w, 14}, QStringLiteral("RG:")).fonte(Valor);
        }
        s.altura = ys + 50;
    }
    rel->rodapePagina(20).numeroPagina({0, 2, largura, 14}, QStringLiteral("Página %1")).alinhar(Qt::AlignRight);
    return rel;
}

} // namespace contratos
