#include "platform/report/cabecalho_empresa.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"

namespace relatorio {

namespace {

QString juntar(const QStringList& partes, const QString& sep)
{
    QStringList p;
    for (const QString& s : partes)
        if (!s.trimmed().isEmpty())
            p.append(s.trimmed());
    return p.join(sep);
}

} // namespace

void preencherCabecalhoEmpresa(Banda& banda, qreal largura, const DadosEmpresa& d, const QString& titulo,
                               const OpcoesCabecalho& o)
{
    constexpr qreal Logo = 89;
    constexpr qreal LarguraDataHora = 130;
    QImage logo;
    if (!d.logotipo.trimmed().isEmpty())
        logo.load(d.logotipo);
    const qreal x = logo.isNull() ? 0 : Logo + 10;
    if (!logo.isNull())
        banda.imagem(QRectF(0, 0, Logo, Logo), logo);

    const qreal larguraTexto = largura - x - (o.dataHora ? LarguraDataHora + 6 : 0);
    qreal y = 0;
    if (!d.nome.isEmpty()) {
        banda.rotulo(QRectF(x, y, larguraTexto, 20), d.nome).fonte(o.fonteNome).cortar();
        y += 20;
    }
    const Fonte endereco =
        o.enderecoItalico ? o.fonteEndereco.comEstilo(o.fonteEndereco.estilo | Italico) : o.fonteEndereco;
    const QString cidadeUf = juntar({d.cidade, d.uf}, QStringLiteral(" / "));
    const QString cep = d.cep.trimmed().isEmpty() ? QString() : QStringLiteral("CEP: ") + d.cep.trimmed();
    const QStringList linhas = {
        d.endereco.trimmed(),
        juntar({d.bairro, cidadeUf, cep}, QStringLiteral(" - ")),
        juntar({d.telefone.trimmed().isEmpty() ? QString() : QStringLiteral("Telefone: ") + d.telefone.trimmed(),
                d.email.trimmed()},
               QStringLiteral(" - ")),
        juntar({d.cnpj.trimmed().isEmpty() ? QString() : QStringLiteral("CNPJ: ") + d.cnpj.trimmed(),
                d.creci.trimmed().isEmpty() ? QString() : QStringLiteral("Creci: ") + d.creci.trimmed()},
               QStringLiteral(" - ")),
    };
    for (const QString& l : linhas) {
        if (l.isEmpty())
            continue;
        banda.rotulo(QRectF(x, y, larguraTexto, 14), l).fonte(endereco).cortar();
        y += 14;
    }
    if (!d.site.trimmed().isEmpty()) {
        banda.rotulo(QRectF(x, y, larguraTexto, 14), d.site.trimmed()).fonte(o.fonteEndereco).cortar();
        y += 14;
    }
    if (o.dataHora) {
        const Fonte f = o.fonteEndereco;
        banda
            .dataHora(QRectF(largura - LarguraDataHora, 0, LarguraDataHora, 14),
                      [](const QDateTime& t) { return formato::data(t.date()); })
            .fonte(f)
            .alinhar(Qt::AlignRight);
        banda
            .dataHora(QRectF(largura - LarguraDataHora, 14, LarguraDataHora, 14),
                      [](const QDateTime& t) { return formato::hora(t.time()); })
            .fonte(f)
            .alinhar(Qt::AlignRight);
    }
    y = std::max(y, logo.isNull() ? 0 : Logo) + 4;
    if (!titulo.isEmpty()) {
        banda.rotulo(QRectF(0, y, largura, 22), titulo).fonte(o.fonteTitulo).alinhar(Qt::AlignHCenter | Qt::AlignTop);
        y += 24;
    }
    if (o.linhaInferior) {
        banda.linha(QPointF(0, y + 1), QPointF(largura, y + 1));
        y += 4;
    }
    banda.altura = std::max(banda.altura, y);
}

Banda& cabecalhoEmpresa(Relatorio& r, const DadosEmpresa& dados, const QString& titulo, TipoBanda tipo,
                        const OpcoesCabecalho& opcoes)
{
    Banda* b = nullptr;
    switch (tipo) {
    case TipoBanda::Titulo:
        b = &r.bandaTitulo(0);
        break;
    case TipoBanda::CabecalhoColunas:
        b = &r.cabecalhoColunas(0);
        break;
    case TipoBanda::Detalhe:
        b = &r.detalhe(0);
        break;
    case TipoBanda::Resumo:
        b = &r.resumo(0);
        break;
    default:
        b = &r.cabecalhoPagina(0);
        break;
    }
    const qreal largura =
        r.papel.tamanhoPixels().width() - (r.papel.margens.left() + r.papel.margens.right()) * PixelsPorMm;
    preencherCabecalhoEmpresa(*b, largura, dados, titulo, opcoes);
    return *b;
}

} // namespace relatorio
