#include "rentals/recibos/recibos_relatorios.h"

#include "modelo/extenso.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "rentals/recibos/recibos_regras.h"

namespace recibos {

using namespace relatorio;

namespace {

const Fonte Normal(QStringLiteral("Arial"), 10);
const Fonte Negrito(QStringLiteral("Arial"), 10, relatorio::Negrito);
const Fonte Grande(QStringLiteral("Arial"), 16, relatorio::Negrito);
const Fonte Pequena(QStringLiteral("Arial"), 8);

qreal larguraUtil(const Relatorio& r)
{
    const QSizeF folha = r.papel.tamanhoPixels();
    return folha.width() - pixelsDeMm(r.papel.margens.left()) - pixelsDeMm(r.papel.margens.right());
}

// One copy of an automatic receipt: `band` prints it, its copy number from the context.
void copiaRecibo(Banda& b, qreal largura, std::shared_ptr<const ReciboImpresso> r)
{
    const qreal direita = largura - 230;
    b.retangulo({0, 0, largura, b.altura - 6});
    b.rotulo({10, 8, 200, 26}, QStringLiteral("RECIBO")).fonte(Grande);
    b.texto({10, 36, 200, 16}, [r](const Contexto& c) {
         return (c.copia() == 1 ? QStringLiteral(" 1ª Via") : QStringLiteral(" 2ª Via")) + QStringLiteral("  Nº ") +
                QString::number(r->codigo);
     }).fonte(Negrito);
    const struct {
        QString legenda;
        Currency valor;
    } caixas[] = {
        {QStringLiteral("Valor"), r->valor}, {r->legendaMulta, r->multa}, {QStringLiteral("Total"), r->total}};
    qreal y = 8;
    for (const auto& cx : caixas) {
        b.rotulo({direita, y, 130, 16}, cx.legenda).fonte(Negrito).cortar();
        b.rotulo({direita + 130, y, 90, 16}, formato::moeda(cx.valor)).fonte(Normal).alinhar(Qt::AlignRight);
        y += 18;
    }
    y = 70;
    b.rotulo({10, y, largura - 230, 16}, QStringLiteral(" Recebi(emos)  do(s)  Sr.(a) (s) ") + r->nome)
        .fonte(Normal)
        .cortar();
    b.rotulo({largura - 215, y, 205, 16}, r->cpfPagador).fonte(Normal).alinhar(Qt::AlignRight).cortar();
    y += 20;
    b.rotulo({10, y, largura - 20, 16}, QStringLiteral(" Endereço ") + r->endereco).fonte(Normal).cortar();
    y += 20;
    b.rotulo({10, y, largura - 20, 32}, QStringLiteral(" a importância de ") + formato::moeda(r->total) +
                                            QStringLiteral(" (") + r->extenso + QStringLiteral(")"))
        .fonte(Normal)
        .quebrarLinhas();
    y += 36;
    b.texto({10, y, largura - 20, 16},
            [r](const Contexto& c) { return referente(c.copia(), r->periodo); })
        .fonte(Normal)
        .cortar();
    y += 20;
    b.rotulo({10, y, largura - 20, 32}, r->descricao).fonte(Normal).quebrarLinhas().cortar();
    y += 34;
    b.textoRico({10, y, largura - 20, 50}, [r](const Contexto&) { return r->consideracoes; })
        .esticar(false)
        .fonte(Pequena);
    y += 54;
    b.rotulo({10, y, 300, 16}, QStringLiteral(" Para maior clareza, firmamos o presente")).fonte(Normal);
    b.rotulo({largura - 330, y, 320, 16}, r->localData).fonte(Normal).alinhar(Qt::AlignRight);
    y += 40;
    b.linha({largura / 2 - 150, y}, {largura / 2 + 150, y});
    b.rotulo({largura / 2 - 200, y + 2, 400, 16}, r->assinante).fonte(Normal).alinhar(Qt::AlignHCenter).cortar();
    b.rotulo({largura / 2 - 200, y + 18, 400, 14}, r->creci).fonte(Pequena).alinhar(Qt::AlignHCenter);
    y += 36;
    b.rotulo({10, y, largura - 20, 28}, r->cheque).fonte(Pequena).quebrarLinhas().cortar();
    y += 30;
    b.rotulo({10, y, largura / 2, 16}, r->legendaDono).fonte(Pequena).cortar();
    b.rotulo({largura / 2, y, largura / 2 - 10, 16}, QStringLiteral("CPF/CNPJ: ") + r->cpfDono).fonte(Pequena).cortar();
}

} // namespace

std::unique_ptr<Relatorio> relatorioRecibo(const ReciboImpresso& recibo, const DadosEmpresa& empresa,
                                           const QDateTime& agora)
{
    auto rel = std::make_unique<Relatorio>();
    rel->titulo = QStringLiteral("Recibo");
    rel->agora = agora;
    rel->fontePadrao = Normal;
    const qreal largura = larguraUtil(*rel);
    cabecalhoEmpresa(*rel, empresa, QString(), TipoBanda::Titulo);
    Banda& via = rel->detalhe(470);
    via.copias = 2;
    copiaRecibo(via, largura, std::make_shared<const ReciboImpresso>(recibo));
    return rel;
}

std::unique_ptr<Relatorio> relatorioReciboManual(const ReciboManual& m, const DadosEmpresa& empresa,
                                                 const QDateTime& agora)
{
    auto rel = std::make_unique<Relatorio>();
    rel->titulo = QStringLiteral("Recibo Manual");
    rel->agora = agora;
    rel->fontePadrao = Normal;
    const qreal largura = larguraUtil(*rel);
    const bool unica = viaUnica(m.descricao);
    auto dados = std::make_shared<const ReciboManual>(m);

    Banda& cab = rel->detalhe(100);
    cab.copias = unica ? 1 : 2;
    preencherCabecalhoEmpresa(cab, largura, empresa, QString());
    Banda& b = cab.filha(unica ? 700 : 380);
    b.podeQuebrar = unica;
    b.retangulo({0, 0, largura, 150});
    b.rotulo({10, 8, 200, 26}, QStringLiteral("RECIBO")).fonte(Grande);
    b.texto({10, 36, 200, 16}, [unica](const Contexto& c) {
         if (unica)
             return QStringLiteral("Via única");
         return c.copia() == 1 ? QStringLiteral("1ª via") : QStringLiteral("2ª via");
     }).fonte(Negrito);
    b.rotulo({largura - 230, 8, 60, 16}, QStringLiteral("Valor")).fonte(Negrito);
    b.rotulo({largura - 170, 8, 160, 16}, formato::moeda(m.valor)).fonte(Negrito).alinhar(Qt::AlignRight);
    qreal y = 64;
    b.rotulo({10, y, largura - 20, 16}, QStringLiteral(" Recebi(emos)  do(s)  Sr.(a) (s) ") + m.nome)
        .fonte(Normal)
        .cortar();
    y += 20;
    b.rotulo({10, y, largura - 20, 32}, QStringLiteral(" a importância de ") + formato::moeda(m.valor) +
                                            QStringLiteral(" (") + ValorPorExtenso(m.valor) + QStringLiteral(")"))
        .fonte(Normal)
        .quebrarLinhas();
    y += 36;
    b.rotulo({10, y, largura - 20, 16}, QStringLiteral(" referente a(o)")).fonte(Normal);
    y += 18;
    b.textoRico({10, y, largura - 20, 40}, [dados](const Contexto&) { return dados->descricao; }).fonte(Normal);
    y += 44;
    b.rotulo({10, y, 300, 16}, QStringLiteral(" Para maior clareza, firmamos o presente")).fonte(Normal);
    b.rotulo({largura - 330, y, 320, 16}, m.cidade + QStringLiteral(", ") + m.data)
        .fonte(Normal)
        .alinhar(Qt::AlignRight);
    y += 50;
    b.linha({largura / 2 - 150, y}, {largura / 2 + 150, y});
    b.altura = y + 20;
    return rel;
}

} // namespace recibos
