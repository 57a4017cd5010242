#include "lots/carne_lote/carne_lote_relatorios.h"

#include "lots/carne_lote/carne_lote_regras.h"
#include "platform/report/relatorio.h"

#include <QtGui/QPainter>

namespace carnelote {

using namespace relatorio;

namespace {

const Fonte Legenda = Fonte::emPixels(QStringLiteral("Arial"), 8);
const Fonte Valor = Fonte::emPixels(QStringLiteral("Arial"), 9, Negrito);
const Fonte ValorNormal = Fonte::emPixels(QStringLiteral("Arial"), 9);
const Fonte Miuda = Fonte::emPixels(QStringLiteral("Arial"), 6);
// The smallest size a value is printed in so that it comes out whole.
constexpr qreal MenorFonte = 5;

Expressao campo(const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    return [n](const Contexto& c) { return c.valor(n); };
}

// One stub; dx is 0 for the payer's and 360 for the agency's.
void canhoto(Banda& b, const CarneLote& c, qreal dx, bool agencia)
{
    auto leg = [&](qreal x, qreal y, qreal w, const QString& t) {
        b.rotulo({x + dx, y, w, 10}, t).fonte(Legenda).cortar();
    };
    auto fixo = [&](qreal x, qreal y, qreal w, const QString& t) {
        b.rotulo({x + dx, y, w, 12}, t).fonte(Valor).caber(MenorFonte).cortar();
    };
    auto val = [&](qreal x, qreal y, qreal w, const char* nome) -> Texto& {
        return b.valor({x + dx, y, w, 12}, campo(nome)).fonte(Valor).caber(MenorFonte).cortar();
    };
    auto hlinha = [&](qreal x0, qreal x1, qreal y) { b.linha({x0 + dx, y}, {x1 + dx, y}); };

    b.retangulo({6 + dx, 16, 346, 281});
    // Header box.
    hlinha(6, 352, 40);
    leg(9, 18, 200, QStringLiteral("Local de pagamento"));
    fixo(9, 27, 228, c.localPagamento);
    b.desenho({212 + dx, 17, 137, 7}, [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(180, 180, 180)); });
    // Right column.
    b.retangulo({240 + dx, 40, 112, 257});
    for (qreal y : {64, 96, 120, 144, 168, 192, 216, 248})
        hlinha(240, 352, y);
    leg(243, 42, 106, QStringLiteral("Vencimento"));
    b.valor({244 + dx, 51, 106, 12}, campo("Vencimento")).fonte(ValorNormal).cortar();
    leg(243, 66, 106, QStringLiteral("Nro. docto"));
    val(243, 83, 106, "Barras");
    leg(243, 98, 106, QStringLiteral("Valor do documento"));
    val(243, 107, 106, "Pagar").moeda();
    leg(243, 122, 106, QStringLiteral("Desconto"));
    leg(243, 146, 106, QStringLiteral("Outras deduções"));
    leg(243, 170, 106, QStringLiteral("Mora/Multa"));
    leg(243, 194, 106, QStringLiteral("Outros acréscimos"));
    leg(243, 218, 106, QStringLiteral("Valor cobrado"));
    // Left rows.
    hlinha(6, 240, 64);
    hlinha(6, 240, 106);
    hlinha(6, 240, 248);
    hlinha(6, 240, 272);
    leg(9, 42, 228, QStringLiteral("Cliente"));
    fixo(9, 52, 228, c.cliente);
    leg(9, 66, 228, QStringLiteral("Endereço"));
    // The address in up to two lines (a smaller font when longer still), the
    // district and the city below it.
    b.rotulo({10 + dx, 75, 228, 20}, c.endereco).fonte(Valor).quebrarLinhas().caber(MenorFonte).cortar();
    fixo(10, 94, 150, c.bairro);
    fixo(162, 94, 76, c.cidade);
    b.rotulo({10 + dx, 108, 228, 8}, QStringLiteral("Instruções de pagamento")).fonte(Miuda);
    // A key too long for an EAN-13 takes the lower part of the agency stub's
    // instructions box for its Code 128, which needs that width to be read.
    const auto chaveLonga = [](const Contexto& ctx) {
        const QString k = ctx.valor(QStringLiteral("Barras")).toString();
        return !k.isEmpty() && !imprimeEan13(k);
    };
    if (!c.instrucoes.isEmpty()) {
        auto& inteiro =
            b.textoRico({12 + dx, 118, 221, 123}, [t = c.instrucoes](const Contexto&) { return t; }).esticar(false);
        if (agencia) {
            inteiro.condicao = [chaveLonga](const Contexto& ctx) { return !chaveLonga(ctx); };
            b.textoRico({12 + dx, 118, 221, 78}, [t = c.instrucoes](const Contexto&) { return t; })
                .esticar(false)
                .condicao = chaveLonga;
        }
    }
    if (agencia)
        b.codigoBarras({12 + dx, 200, 221, 40}, TipoBarras::Code128, campo("Barras")).modulo(1).condicao = chaveLonga;
    leg(9, 250, 228, QStringLiteral("Quadra / Lote / Parcela"));
    val(9, 259, 54, "Quadra");
    val(65, 259, 62, "Lote");
    val(129, 259, 106, "Parcela");
    leg(9, 274, 228, QStringLiteral("Cpf"));
    fixo(9, 284, 228, c.cpf);
    if (!agencia) {
        leg(243, 250, 106, QStringLiteral("Autenticação"));
        return;
    }
    leg(243, 250, 106, QStringLiteral("Código de Barras"));
    // EAN-13 when the key has up to 12 digits (a longer one is above, as Code 128).
    b.codigoBarras({247 + dx, 264, 96, 30}, TipoBarras::Ean13, campo("Barras")).modulo(1).condicao =
        [](const Contexto& ctx) { return imprimeEan13(ctx.valor(QStringLiteral("Barras")).toString()); };
    b.dataHora({128 + dx, 280, 110, 8}).fonte(Miuda);
}

} // namespace

std::unique_ptr<Relatorio> relatorioCarneLote(const CarneLote& c, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->agora = agora;
    r->fontePadrao = Legenda;
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Vencimento"), QStringLiteral("Pagar"),
                                                            QStringLiteral("Quadra"), QStringLiteral("Lote"),
                                                            QStringLiteral("Parcela"), QStringLiteral("Barras")});
    for (const CupomLote& cp : c.cupons)
        linhas->adicionar({cp.vencimento, QVariant::fromValue(cp.pagar), cp.quadra, cp.lote, cp.parcela, cp.barras});
    const bool vazio = c.cupons.empty();
    r->definirDados(std::move(linhas));
    Banda& b = r->detalhe(315);
    // An empty range previews an empty booklet: the detail does not print alone.
    b.antesDeImprimir = [vazio](Banda&, const Contexto&) { return !vazio; };
    canhoto(b, c, 0, false);
    canhoto(b, c, 360, true);
    b.linha({358, 16}, {358, 297});
    b.linha({13, 311}, {704, 311}).estilo(Qt::DashLine);
    return r;
}

} // namespace carnelote
