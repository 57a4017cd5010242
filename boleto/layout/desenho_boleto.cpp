#include "boleto/layout/desenho_boleto.h"

#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/logos_bancos.h"
#include "boleto/motor/codigo_barras.h"
#include "platform/report/fonte.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <algorithm>
#include <vector>

namespace desenho_boleto {

namespace {

using relatorio::Fonte;

// Fonts by their height in pixels: Arial (printed as Liberation Sans).
struct Fontes {
    static QFont arial(double px, unsigned estilo = relatorio::Normal)
    {
        return Fonte::emPixels(QStringLiteral("Arial"), px, estilo).qfont();
    }
    QFont legenda = arial(9);
    QFont valor = arial(11);
    QFont valorNegrito = arial(11, relatorio::Negrito);
    QFont numeroBanco = arial(24, relatorio::Negrito);
    QFont linhaDigitavel = arial(16);
    QFont tituloParte = arial(12, relatorio::Negrito);
};

const Fontes& fontes()
{
    static const Fontes f;
    return f;
}

constexpr qreal AlturaCabecalho = 40;
constexpr qreal ColunaDireita = 584; // where the right-hand column starts
constexpr qreal LarguraDireita = LarguraParte - ColunaDireita;
constexpr qreal LinhaComprovante = 26;
constexpr qreal Linha = 30; // rows of the receipt and the slip
constexpr qreal AlturaPagador = 64;

// The scissors sign of the cutting lines, drawn as lines and rings in an
// 18-pixel square (no font of its own: a font embedded for one sign would be
// most of a one-slip document).
QPainterPath tesoura()
{
    QPainterPath p;
    // Two blades crossing at the pivot, pointing right.
    p.moveTo(5.5, 5.0);
    p.lineTo(17.0, 12.0);
    p.moveTo(5.5, 13.0);
    p.lineTo(17.0, 6.0);
    // The finger rings at the handles' ends.
    p.addEllipse(QPointF(3.5, 4.5), 2.6, 2.6);
    p.addEllipse(QPointF(3.5, 13.5), 2.6, 2.6);
    return p;
}

// Painting of one part, in pixels from the part's top-left corner.
class Parte {
public:
    Parte(QPainter& p, qreal topo) : m_p(p), m_x0(MargemEsquerda), m_y0(topo)
    {
        m_p.save();
        m_p.setPen(QPen(Qt::black, 0.75));
        m_p.setBrush(Qt::NoBrush);
    }
    ~Parte() { m_p.restore(); }
    Parte(const Parte&) = delete;
    Parte& operator=(const Parte&) = delete;

    QRectF r(qreal x, qreal y, qreal w, qreal h) const { return QRectF(m_x0 + x, m_y0 + y, w, h); }

    // One line of text in the box: a text too wide is set smaller, down to 70 %,
    // and beyond that cut with an ellipsis, so that it never runs into the next box.
    void texto(const QRectF& caixa, const QString& s, const QFont& f, Qt::Alignment a)
    {
        if (s.isEmpty())
            return;
        QFont usar = f;
        QString t = s;
        const qreal largura = QFontMetricsF(f, relatorio::dispositivoReferencia()).horizontalAdvance(s);
        if (largura > caixa.width()) {
            const qreal fator = caixa.width() / largura;
            usar.setPointSizeF(f.pointSizeF() * std::max(0.7, fator * 0.98));
            if (fator < 0.7)
                t = QFontMetricsF(usar, relatorio::dispositivoReferencia())
                        .elidedText(s, Qt::ElideRight, caixa.width());
        }
        m_p.setFont(usar);
        m_p.drawText(caixa, int(a) | Qt::TextSingleLine, t);
    }

    // A box of the grid with its caption at the top and its value below it.
    void celula(qreal x, qreal y, qreal w, qreal h, const QString& legenda, const QString& valor = {},
                Qt::Alignment a = Qt::AlignLeft, bool negrito = false)
    {
        m_p.drawRect(r(x, y, w, h));
        texto(r(x + 3, y + 1, w - 6, 11), legenda, fontes().legenda, Qt::AlignLeft | Qt::AlignTop);
        texto(r(x + 3, y + 12, w - 6, h - 13), valor, negrito ? fontes().valorNegrito : fontes().valor,
              a | Qt::AlignVCenter);
    }

    // Lines of small text from the top of the box, one under the other.
    void linhas(const QRectF& caixa, const QStringList& ls, const QFont& f, qreal passo)
    {
        qreal y = caixa.top();
        for (const QString& l : ls) {
            if (y + passo > caixa.bottom() + 0.5)
                break;
            texto(QRectF(caixa.left(), y, caixa.width(), passo), l, f, Qt::AlignLeft | Qt::AlignVCenter);
            y += passo;
        }
    }

    // Logo, bank number between two rules, and a text on the right.
    void cabecalho(qreal y, const LogoBanco& logo, const QString& numero, const QString& direita, const QFont& f)
    {
        logos_bancos::pintar(m_p, r(0, y + 1, logos_bancos::Largura, logos_bancos::Altura), logo);
        m_p.drawLine(r(160, y + 8, 0, AlturaCabecalho - 8).topLeft(),
                     r(160, y + 8, 0, AlturaCabecalho - 8).bottomLeft());
        m_p.drawLine(r(240, y + 8, 0, AlturaCabecalho - 8).topLeft(),
                     r(240, y + 8, 0, AlturaCabecalho - 8).bottomLeft());
        texto(r(160, y + 6, 80, AlturaCabecalho - 7), numero, fontes().numeroBanco, Qt::AlignHCenter | Qt::AlignBottom);
        texto(r(246, y, LarguraParte - 246, AlturaCabecalho - 3), direita, f, Qt::AlignRight | Qt::AlignBottom);
    }

    // The payer's box: name and document, street, city, guarantor; on the
    // payer's receipt also the write-off code on the right.
    void pagador(qreal y, const QString& nome, const QString& documento, const QString& endereco, const QString& cidade,
                 const QString& sacador, const QString* codigoBaixa)
    {
        const Fontes& f = fontes();
        const auto legendaEm = [&](qreal x, qreal yy, qreal w, const QString& s) {
            texto(r(x, yy, w, 14), s, f.legenda, Qt::AlignLeft | Qt::AlignBottom);
        };
        const auto valorEm = [&](qreal x, qreal yy, qreal w, const QString& s, Qt::Alignment a = Qt::AlignLeft) {
            texto(r(x, yy, w, 14), s, f.valor, a | Qt::AlignBottom);
        };
        m_p.drawRect(r(0, y, LarguraParte, AlturaPagador));
        const qreal passo = 14;
        const qreal l1 = y + 3;
        legendaEm(3, l1, 45, QStringLiteral("Pagador:"));
        valorEm(50, l1, 384, nome);
        legendaEm(440, l1, 55, QStringLiteral("CPF / CNPJ"));
        valorEm(497, l1, LarguraParte - 500, documento);
        valorEm(50, l1 + passo, 530, endereco);
        valorEm(50, l1 + 2 * passo, 530, cidade);
        legendaEm(3, l1 + 3 * passo, 80, QStringLiteral("Sacador/Avalista:"));
        valorEm(85, l1 + 3 * passo, 495, sacador);
        if (codigoBaixa) {
            legendaEm(ColunaDireita + 3, l1 + 2 * passo, LarguraDireita - 6, QStringLiteral("Código de Baixa"));
            valorEm(ColunaDireita + 3, l1 + 3 * passo, LarguraDireita - 6, *codigoBaixa, Qt::AlignRight);
        }
    }

    // Document dates and numbers (the third row of the receipt and the slip).
    void linhaDocumento(qreal y, const QString& data, const QString& numero, const QString& especieDoc,
                        const QString& aceite, const QString& processamento)
    {
        celula(0, y, 105, Linha, QStringLiteral("Data do Documento"), data, Qt::AlignHCenter);
        celula(105, y, 150, Linha, QStringLiteral("Número do Documento"), numero);
        celula(255, y, 80, Linha, QStringLiteral("Espécie Doc."), especieDoc, Qt::AlignHCenter);
        celula(335, y, 60, Linha, QStringLiteral("Aceite"), aceite, Qt::AlignHCenter);
        celula(395, y, ColunaDireita - 395, Linha, QStringLiteral("Data do Processamento"), processamento,
               Qt::AlignHCenter);
    }

    // Bank use, portfolio, currency, quantity "x" value (the fourth row).
    void linhaValores(qreal y, const QString& usoBanco, const QString& carteira, const QString& especie,
                      const QString& quantidade, const QString& valor)
    {
        celula(0, y, 105, Linha, QStringLiteral("Uso do Banco"), usoBanco, Qt::AlignHCenter);
        celula(105, y, 70, Linha, QStringLiteral("Carteira"), carteira, Qt::AlignHCenter);
        celula(175, y, 60, Linha, QStringLiteral("Espécie"), especie, Qt::AlignHCenter);
        celula(235, y, 160, Linha, QStringLiteral("Quantidade"), quantidade, Qt::AlignHCenter);
        celula(395, y, ColunaDireita - 395, Linha, QStringLiteral("Valor"), valor, Qt::AlignHCenter);
        texto(r(395 - 16, y + 12, 12, Linha - 13), QStringLiteral("x"), fontes().valor, Qt::AlignCenter);
    }

    // The dotted cutting line with the scissors at its left end.
    void corte(qreal y)
    {
        static const QPainterPath sinal = tesoura();
        m_p.save();
        m_p.translate(r(0, y - 9, 18, 18).topLeft());
        m_p.setPen(QPen(Qt::black, 1.2));
        m_p.drawPath(sinal);
        m_p.restore();
        QPen tracejado(Qt::black, 0.75);
        tracejado.setDashPattern({3, 3});
        m_p.save();
        m_p.setPen(tracejado);
        m_p.drawLine(r(22, y, 0, 0).topLeft(), r(LarguraParte, y, 0, 0).topLeft());
        m_p.restore();
    }

    QPainter& painter() { return m_p; }

private:
    QPainter& m_p;
    qreal m_x0;
    qreal m_y0;
};

} // namespace

QRectF CaixaCodigoBarras()
{
    return QRectF(24, 394, 390, 50);
}

void pintarComprovante(QPainter& p, const TLayoutBoleto& l)
{
    const auto pos = l.posicoes();
    Parte d(p, pos.comprovante);
    const Fontes& f = fontes();
    const qreal h = LinhaComprovante;
    const qreal esq = 524; // the boxes on the left; the reasons for no delivery on the right

    d.cabecalho(0, l.imgBanco1, l.txtNumeroBanco1, QStringLiteral("Comprovante de Entrega"), f.tituloParte);
    qreal y = AlturaCabecalho;
    d.celula(0, y, 344, h, QStringLiteral("Cedente"), l.txtNomeCedente1);
    d.celula(344, y, esq - 344, h, QStringLiteral("Agência/Código Cedente"), l.txtCodigoCedente1, Qt::AlignRight);
    y += h;
    d.celula(0, y, 344, h, QStringLiteral("Sacado"), l.txtNomeSacado1);
    d.celula(344, y, esq - 344, h, QStringLiteral("Nosso Número"), l.txtNossoNumero1, Qt::AlignRight);
    y += h;
    d.celula(0, y, 100, h, QStringLiteral("Vencimento"), l.txtDataVencimento1, Qt::AlignHCenter);
    d.celula(100, y, 140, h, QStringLiteral("Número do Documento"), l.txtNumeroDocumento1);
    d.celula(240, y, 70, h, QStringLiteral("Espécie"), l.txtEspecie1, Qt::AlignHCenter);
    d.celula(310, y, esq - 310, h, QStringLiteral("Valor do Documento"), l.txtValorDocumento1, Qt::AlignRight);
    y += h;
    d.celula(0, y, 160, h, QStringLiteral("Recebi(emos) o bloqueto"));
    d.celula(160, y, 100, h, QStringLiteral("Data"));
    d.celula(260, y, esq - 260, h, QStringLiteral("Assinatura"));
    y += h;
    d.celula(0, y, 100, h, QStringLiteral("Data"));
    d.celula(100, y, esq - 100, h, QStringLiteral("Entregador"));
    y += h;
    d.celula(0, y, 344, h, QStringLiteral("Local de Pagamento"), l.txtLocalPagamento1);
    d.celula(344, y, esq - 344, h, QStringLiteral("Data do Processamento"), l.txtDataProcessamento1, Qt::AlignHCenter);
    y += h;

    // Reasons for no delivery, in two columns read left to right.
    const qreal topo = AlturaCabecalho;
    p.drawRect(d.r(esq, topo, LarguraParte - esq, y - topo));
    d.texto(d.r(esq + 4, topo + 2, LarguraParte - esq - 8, 12), QStringLiteral("Motivos de não entrega"), f.legenda,
            Qt::AlignLeft | Qt::AlignTop);
    static const QStringList motivos = {
        QStringLiteral("(   ) Mudou-se"),      QStringLiteral("(   ) Endereço insuficiente"),
        QStringLiteral("(   ) Recusado"),      QStringLiteral("(   ) Não existe n.º indicado"),
        QStringLiteral("(   ) Desconhecido"),  QStringLiteral("(   ) Falecido"),
        QStringLiteral("(   ) Ausente"),       QStringLiteral("(   ) Outros (especificar)"),
        QStringLiteral("(   ) Não procurado"), QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"),
    };
    for (int i = 0; i < motivos.size(); ++i) {
        const qreal x = esq + 6 + (i % 2) * 96;
        const qreal w = i % 2 ? LarguraParte - esq - 104 : 92;
        d.texto(d.r(x, topo + 22 + (i / 2) * 24, w, 14), motivos[i], f.legenda, Qt::AlignLeft | Qt::AlignVCenter);
    }
    d.corte(y + 14);
}

void pintarRecibo(QPainter& p, const TLayoutBoleto& l)
{
    const auto pos = l.posicoes();
    Parte d(p, pos.recibo);
    const Fontes& f = fontes();
    const qreal h = Linha;

    d.texto(d.r(0, 0, LarguraParte, 14), QStringLiteral("Recibo do Pagador"), f.tituloParte,
            Qt::AlignRight | Qt::AlignVCenter);
    d.cabecalho(14, l.imgBanco2, l.txtNumeroBanco2, l.RLLabel36, f.linhaDigitavel);
    qreal y = 14 + AlturaCabecalho;
    d.celula(0, y, 434, h, QStringLiteral("Beneficiário"), l.txtNomeCedente2);
    d.celula(434, y, ColunaDireita - 434, h, QStringLiteral("CPF/CNPJ"), l.RLLabel10);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("Vencimento"), l.txtDataVencimento2, Qt::AlignRight,
             true);
    y += h;
    d.celula(0, y, ColunaDireita, h, QStringLiteral("Endereço Beneficiário / Sacador Avalista"), l.RLLabel19);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("Agência / Código Beneficiário"), l.txtCodigoCedente2,
             Qt::AlignRight);
    y += h;
    d.linhaDocumento(y, l.txtDataDocumento2, l.txtNumeroDocumento2, l.txtEspecieDoc2, l.txtAceite2,
                     l.txtDataProcessamento2);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("Nosso Número"), l.txtNossoNumero2, Qt::AlignRight);
    y += h;
    d.linhaValores(y, l.txtUsoBanco2, l.txtCarteira2, l.txtEspecie2, l.txtQuantidade2, l.txtValorMoeda2);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("( = ) Valor do Documento"), l.txtValorDocumento2,
             Qt::AlignRight, true);
    y += h;
    d.pagador(y, l.txtNomeSacado2, l.txtCpfCnpjSacado2, l.txtEnderecoSacado2, l.txtCidadeSacado2, l.txtSacadorAvalista2,
              &l.txtCodigoBaixa2);
    y += AlturaPagador + 4;

    // Below the boxes: the cheque clause on the left, the bank's service block in
    // the middle, the mechanical authentication on the right.
    static const QStringList esquerda = {
        QStringLiteral("Documento processado, impresso e conferido pelo cliente"),
        QStringLiteral("Recebimento através do cheque número                         do banco"),
        QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"),
        QStringLiteral("banco sacado."),
    };
    d.linhas(d.r(3, y, 327, 4 * 11), esquerda, f.legenda, 11);
    d.linhas(d.r(336, y, ColunaDireita - 340, 4 * 11), l.RLMemo1, f.legenda, 11);
    d.texto(d.r(ColunaDireita + 3, y, LarguraDireita - 6, 11), QStringLiteral("Autenticação Mecânica"), f.legenda,
            Qt::AlignLeft | Qt::AlignVCenter);
    d.texto(d.r(ColunaDireita + 3, y + 3 * 11, LarguraDireita - 6, 11), EnderecoWebFabricante(), f.legenda,
            Qt::AlignRight | Qt::AlignVCenter);
    d.corte(y + 4 * 11 + 14);
}

void pintarFicha(QPainter& p, const TLayoutBoleto& l)
{
    const auto pos = l.posicoes();
    Parte d(p, pos.ficha);
    const Fontes& f = fontes();
    const qreal h = Linha;

    d.cabecalho(0, l.imgBanco3, l.txtNumeroBanco3, l.txtLinhaDigitavel, f.linhaDigitavel);
    qreal y = AlturaCabecalho;
    d.celula(0, y, ColunaDireita, h, QStringLiteral("Local de Pagamento"), l.txtLocalPagamento3);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("Vencimento"), l.txtDataVencimento3, Qt::AlignRight,
             true);
    y += h;
    d.celula(0, y, 434, h, QStringLiteral("Beneficiário"), l.txtNomeCedente3);
    d.celula(434, y, ColunaDireita - 434, h, QStringLiteral("CPF/CNPJ"), l.RLLabel39);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("Agência / Código Beneficiário"), l.txtCodigoCedente3,
             Qt::AlignRight);
    y += h;
    d.linhaDocumento(y, l.txtDataDocumento3, l.txtNumeroDocumento3, l.txtEspecieDoc3, l.txtAceite3,
                     l.txtDataProcessamento3);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("Nosso Número"), l.txtNossoNumero3, Qt::AlignRight);
    y += h;
    d.linhaValores(y, l.txtUsoBanco3, l.txtCarteira3, l.txtEspecie3, l.txtQuantidade3, l.txtValorMoeda3);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("( = ) Valor do Documento"), l.txtValorDocumento3,
             Qt::AlignRight, true);
    y += h;

    // The instructions on the left, the deductions and additions on the right.
    p.drawRect(d.r(0, y, ColunaDireita, 5 * h));
    d.texto(d.r(3, y + 1, ColunaDireita - 6, 11),
            QStringLiteral("Instruções de responsabilidade do Beneficiário. Qualquer dúvida sobre este boleto, "
                           "contate o Beneficiário."),
            f.legenda, Qt::AlignLeft | Qt::AlignTop);
    d.linhas(d.r(6, y + 14, ColunaDireita - 12, 5 * h - 16), l.txtInstrucoes3, f.valor, 13);
    d.celula(ColunaDireita, y, LarguraDireita, h, QStringLiteral("( - ) Desconto / Abatimento"), l.txtDesconto3,
             Qt::AlignRight);
    d.celula(ColunaDireita, y + h, LarguraDireita, h, QStringLiteral("( - ) Outras Deduções"));
    d.celula(ColunaDireita, y + 2 * h, LarguraDireita, h, QStringLiteral("( + ) Mora / Multa"), l.txtMoraMulta3,
             Qt::AlignRight);
    d.celula(ColunaDireita, y + 3 * h, LarguraDireita, h, QStringLiteral("( + ) Outros Acréscimos"));
    d.celula(ColunaDireita, y + 4 * h, LarguraDireita, h, QStringLiteral("( = ) Valor Cobrado"), l.txtValorCobrado3,
             Qt::AlignRight);
    y += 5 * h;
    d.pagador(y, l.txtNomeSacado3, l.txtCpfCnpjSacado3, l.txtEnderecoSacado3, l.txtCidadeSacado3, l.txtSacadorAvalista3,
              nullptr);
    y += AlturaPagador;
    d.texto(d.r(434, y + 2, LarguraParte - 434, 12), QStringLiteral("Autenticação Mecânica - Ficha de Compensação"),
            f.legenda, Qt::AlignRight | Qt::AlignTop);

    const QRectF barras = CaixaCodigoBarras();
    pintarBarras(p, d.r(barras.x(), barras.y(), barras.width(), barras.height()), PadraoI25(l.imgCodigoBarra));
}

void pintarBarras(QPainter& p, const QRectF& caixa, const QString& padrao)
{
    const bool valido =
        !padrao.isEmpty() && std::all_of(padrao.begin(), padrao.end(), [](QChar c) { return c == u'0' || c == u'1'; });
    if (!valido) {
        p.setFont(fontes().valor);
        p.drawText(caixa, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Erro"));
        return;
    }
    qreal total = 0;
    for (QChar c : padrao)
        total += c == u'1' ? 3 : 1;
    const qreal estreita = caixa.width() / total;
    std::vector<QRectF> barras;
    barras.reserve(std::size_t(padrao.size() / 2 + 1));
    qreal x = caixa.left();
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const qreal w = (padrao[i] == u'1' ? 3 : 1) * estreita;
        if (i % 2 == 0)
            barras.emplace_back(x, caixa.top(), w, caixa.height());
        x += w;
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRects(barras.data(), int(barras.size()));
    p.restore();
}

} // namespace desenho_boleto
