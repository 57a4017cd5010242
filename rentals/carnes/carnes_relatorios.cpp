/*
 * Lays out a booklet as a report whose detail band is one slip, repeated for each coupon.
 * relatorioCarne() turns the coupons into named columns, and canhoto() and ficha() draw the two
 * stubs side by side on the same band. Texts equal on all slips are bound with fixo(), those that
 * change with the coupon with campo(). The drawing runs once per report while the bound
 * expressions are evaluated later, row by row, so they carry copies of what they need.
 */
#include "rentals/carnes/carnes_relatorios.h"

#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "rentals/carnes/carnes_regras.h"

namespace carnes {

using namespace relatorio;

namespace {

const Fonte Legenda(QStringLiteral("Arial"), 6);
const Fonte Valor(QStringLiteral("Arial"), 8, Negrito);
const Fonte Texto(QStringLiteral("Arial"), 7);

// Slip height. The payer's stub uses six rows of 22 and four of 18, which is 204, then its extra
// line down to 236; the rest leaves room for the cut line at 249.
constexpr qreal AlturaCupom = 255;
constexpr qreal LarguraCanhoto = 215;
constexpr qreal Espaco = 12;

// A framed box with its caption on top and the value below.
void caixa(Banda& b, const QRectF& r, const QString& legenda, Expressao valor = {})
{
    b.retangulo(r);
    // The caption takes the top 9 units and the value starts at 10, so a box 22 high leaves 11 for
    // the value. Both are clipped to stay inside the frame.
    b.rotulo({r.x() + 2, r.y() + 1, r.width() - 4, 9}, legenda).fonte(Legenda).cortar();
    // Without an expression the box has a caption and an empty space, as in the boxes for
    // discount, fine and authentication.
    if (valor)
        b.valor({r.x() + 2, r.y() + 10, r.width() - 4, r.height() - 11}, std::move(valor)).fonte(Valor).cortar();
}

// The name must be one of the columns declared in relatorioCarne(). It is captured by value
// because the expression runs after this function has returned.
Expressao campo(const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    return [n](const Contexto& c) { return c.valor(n); };
}

Expressao fixo(const QString& t)
{
    return [t](const Contexto&) { return QVariant(t); };
}

// The stub that stays with the payer.
void canhoto(Banda& b, const Carne& c)
{
    const qreal w = LarguraCanhoto;
    qreal y = 0;
    // The agency's logo before the place of payment (the engine stores the picture once).
    const qreal logo = c.logotipo.isNull() ? 0 : 44;
    // The logo takes 44 units from the first box: with a logo that box starts at 44 and is 171
    // wide, without one it fills all 215.
    if (logo > 0)
        b.imagem({1, 1, logo - 3, 20}, c.logotipo).ajuste(Imagem::Ajuste::Proporcional);
    caixa(b, {logo, y, w - logo, 22}, QStringLiteral("Local de pagamento"), fixo(c.localPagamento));
    y += 22;
    caixa(b, {0, y, w * 0.6, 22}, QStringLiteral("Vencimento"), campo("Vencimento"));
    caixa(b, {w * 0.6, y, w * 0.4, 22}, QStringLiteral("Imóvel"), campo("Imovel"));
    y += 22;
    caixa(b, {0, y, w, 22}, QStringLiteral("Cliente"), fixo(c.cliente));
    y += 22;
    caixa(b, {0, y, w, 22}, QStringLiteral("Cpf"), fixo(c.cpf));
    y += 22;
    caixa(b, {0, y, w, 22}, QStringLiteral("Nro. docto"), campo("Documento"));
    y += 22;
    caixa(b, {0, y, w, 22}, QStringLiteral("Valor do documento"), campo("Valor"));
    y += 22;
    for (const QString& l : {QStringLiteral("Desconto"), QStringLiteral("Outras deduções"),
                             QStringLiteral("Mora/Multa"), QStringLiteral("Outros acréscimos")}) {
        caixa(b, {0, y, w / 2, 18}, l);
        y += 18;
    }
    // The loop has left y at 204, so y - 72 is 132, where the four boxes of 18 began. Two boxes of
    // 36 fill the same height in the right half.
    caixa(b, {w / 2, y - 72, w / 2, 36}, QStringLiteral("Valor cobrado"));
    caixa(b, {w / 2, y - 36, w / 2, 36}, QStringLiteral("Autenticação"));
    b.texto({0, y + 2, w, 30},
            [](const Contexto& ctx) {
                const QString a = ctx.valor(QStringLiteral("Adicional")).toString();
                return a.isEmpty() ? QString() : QStringLiteral("Cobrar adicionalmente: ") + a;
            })
        .fonte(Legenda)
        .quebrarLinhas()
        .cortar();
}

// The stub the agency keeps.
void ficha(Banda& b, const Carne& c, qreal x, qreal w)
{
    qreal y = 0;
    caixa(b, {x, y, w - 120, 22}, QStringLiteral("Local de pagamento"), fixo(c.localPagamento));
    caixa(b, {x + w - 120, y, 120, 22}, QStringLiteral("Vencimento"), campo("Vencimento"));
    y += 22;
    caixa(b, {x, y, w - 120, 22}, QStringLiteral("Cliente"), fixo(c.cliente));
    caixa(b, {x + w - 120, y, 120, 22}, QStringLiteral("Nro. docto"), campo("Documento"));
    y += 22;
    caixa(b, {x, y, w - 120, 22}, QStringLiteral("Endereço"), fixo(c.endereco));
    caixa(b, {x + w - 120, y, 120, 22}, QStringLiteral("Imóvel"), campo("Imovel"));
    y += 22;
    // Five boxes of 20 in the right column: the document's amount and the four adjustments below
    // it. The instructions frame at the left has the same height, so both end on one line.
    const qreal alturaInstr = 5 * 20;
    b.retangulo({x, y, w - 120, alturaInstr});
    b.rotulo({x + 2, y + 1, 200, 9}, QStringLiteral("Instruções de pagamento")).fonte(Legenda);
    // A copy for the lambda, which must not refer to the caller's Carne when the report is
    // rendered.
    const QString instrucoes = c.instrucoes;
    // Kept at 50 high without stretching, because the extra charges have a fixed place right
    // below: 62 to 98 inside the frame of 100.
    b.textoRico({x + 2, y + 11, w - 124, 50}, [instrucoes](const Contexto&) { return instrucoes; })
        .esticar(false)
        .fonte(Texto);
    b.texto({x + 2, y + 62, w - 124, 36},
            [](const Contexto& ctx) {
                const QString a = ctx.valor(QStringLiteral("Adicional")).toString();
                return a.isEmpty() ? QString() : QStringLiteral("Cobrar adicionalmente:\n") + a;
            })
        .fonte(Legenda)
        .quebrarLinhas()
        .cortar();
    caixa(b, {x + w - 120, y, 120, 20}, QStringLiteral("Valor do documento"), campo("Valor"));
    const QString caixas[] = {QStringLiteral("Desconto"), QStringLiteral("Outras deduções"),
                              QStringLiteral("Mora/Multa"), QStringLiteral("Outros acréscimos")};
    for (int i = 0; i < 4; ++i)
        caixa(b, {x + w - 120, y + 20 * (i + 1), 120, 20}, caixas[i]);
    y += alturaInstr;
    caixa(b, {x + w - 120, y, 120, 20}, QStringLiteral("Valor cobrado"));
    // The space under the instructions depends on the booklet: the rent's key as a bar code for
    // the tenant, the CPF and the date and time for the landlord.
    if (c.locatario) {
        b.codigoBarras({x + 4, y + 4, w - 130, 44}, TipoBarras::Code128, campo("Barras")).modulo(1);
    } else {
        caixa(b, {x, y, w - 120, 22}, QStringLiteral("Cpf"), fixo(c.cpf));
        b.dataHora({x + 4, y + 26, 200, 12}).fonte(Legenda);
    }
}

} // namespace

std::unique_ptr<Relatorio> relatorioCarne(const Carne& c, const QDateTime& agora)
{
    auto rel = std::make_unique<Relatorio>();
    rel->titulo = c.locatario ? QStringLiteral("Carnê do locatário") : QStringLiteral("Carnê do locador");
    rel->agora = agora;
    rel->fontePadrao = Texto;
    const QSizeF folha = rel->papel.tamanhoPixels();
    const qreal largura =
        folha.width() - pixelsDeMm(rel->papel.margens.left()) - pixelsDeMm(rel->papel.margens.right());

    // The order here must match the values added for each coupon below; campo() and the
    // "Adicional" lambdas find them by these names.
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Vencimento"), QStringLiteral("Documento"),
                                                            QStringLiteral("Imovel"), QStringLiteral("Valor"),
                                                            QStringLiteral("Adicional"), QStringLiteral("Barras")});
    for (const Cupom& cp : c.cupons)
        linhas->adicionar(
            {cp.vencimento, cp.documento, cp.imovel, QVariant::fromValue(cp.valor), cp.adicional, cp.barras});
    rel->definirDados(std::move(linhas));

    Banda& b = rel->detalhe(AlturaCupom);
    // Keeps a slip whole: one that does not fit at the foot of a page goes to the next.
    b.podeQuebrar = false;
    canhoto(b, c);
    // The agency's stub starts at 227, after a gap of 12; the dashed cut line runs in the middle
    // of the gap, at 221.
    const qreal x = LarguraCanhoto + Espaco;
    Forma& corte = b.linha({LarguraCanhoto + Espaco / 2, 0}, {LarguraCanhoto + Espaco / 2, AlturaCupom - 14});
    corte.estilo(Qt::DashLine);
    ficha(b, c, x, largura - x);
    b.linha({0, AlturaCupom - 6}, {largura, AlturaCupom - 6}).estilo(Qt::DashLine);
    return rel;
}

} // namespace carnes
