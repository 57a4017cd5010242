#include "platform/report/elementos_ricos.h"
#include "platform/report/operacoes.h"
#include "platform/report/peca.h"
#include "platform/text/rtf_documento.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <zint.h>
#include <algorithm>

namespace relatorio {

// ---------------------------------------------------------------- TextoRico

namespace {

class OpTextoRico final : public Operacao {
public:
    OpTextoRico(std::shared_ptr<QTextDocument> doc, QPointF origem, qreal largura, qreal de, qreal ate)
        : m_doc(std::move(doc)), m_origem(origem), m_largura(largura), m_de(de), m_ate(ate)
    {}
    void pintar(QPainter& p, const InfoPagina&) const override
    {
        p.save();
        p.translate(m_origem.x(), m_origem.y() - m_de);
        const QRectF faixa(0, m_de, m_largura, m_ate - m_de);
        // Only the lines of this slice are drawn (the clip of the layout), and
        // nothing outside the box shows (the painter's clip).
        p.setClipRect(faixa.adjusted(-4, 0, 4, 0), Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        ctx.clip = faixa.adjusted(0, 0.5, 0, -0.5);
        m_doc->documentLayout()->draw(&p, ctx);
        p.restore();
    }

private:
    std::shared_ptr<QTextDocument> m_doc;
    QPointF m_origem;
    qreal m_largura;
    qreal m_de;
    qreal m_ate;
};

class PecaTextoRico final : public Peca {
public:
    PecaTextoRico(const QRectF& geo, std::shared_ptr<QTextDocument> doc, bool estica)
        : Peca(geo), m_doc(std::move(doc)), m_estica(estica)
    {
        m_alturaDoc = m_doc->documentLayout()->documentSize().height();
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* l = b.layout();
            if (!l)
                continue;
            const qreal topo = l->position().y();
            for (int i = 0; i < l->lineCount(); ++i) {
                const QTextLine ln = l->lineAt(i);
                m_fundos.push_back(topo + ln.y() + ln.height());
            }
        }
        std::sort(m_fundos.begin(), m_fundos.end());
    }

    bool estica() const override { return m_estica; }
    qreal altura() const override { return m_estica ? std::max(geometria.height(), m_alturaDoc) : geometria.height(); }
    bool fatiavel() const override { return m_estica; }
    qreal corte(qreal de, qreal ate) const override
    {
        qreal melhor = de;
        for (qreal f : m_fundos) {
            if (f > ate + 0.01)
                break;
            if (f > de + 0.01)
                melhor = f;
        }
        return melhor;
    }
    void emitir(PaginaPreparada& pagina, QPointF origem, qreal de, qreal ate) override
    {
        pagina.adicionar(std::make_unique<OpTextoRico>(m_doc, origem, geometria.width(), de, ate));
    }

private:
    std::shared_ptr<QTextDocument> m_doc;
    bool m_estica;
    qreal m_alturaDoc = 0;
    std::vector<qreal> m_fundos;
};

} // namespace

std::unique_ptr<Peca> TextoRico::instanciar(const Contexto& c, const Fonte& padrao) const
{
    prepararFontes();
    std::shared_ptr<QTextDocument> doc;
    const QFont fonte = (m_fonte ? *m_fonte : padrao).qfont();
    if (m_documento) {
        const std::shared_ptr<QTextDocument> origem = m_documento(c);
        doc.reset(origem ? origem->clone() : new QTextDocument);
        if (m_fonte || !origem)
            doc->setDefaultFont(fonte);
    } else {
        doc = std::make_shared<QTextDocument>();
        doc->setDefaultFont(fonte);
    }
    doc->documentLayout()->setPaintDevice(dispositivoReferencia());
    doc->setDocumentMargin(0);
    doc->setUseDesignMetrics(true);
    if (m_rtf)
        rtf::lerDocumento(m_rtf(c), *doc);
    if (m_alinhamento)
        rtf::alinharTudo(*doc, *m_alinhamento);
    doc->setTextWidth(geometria.width());
    return std::make_unique<PecaTextoRico>(geometria, std::move(doc), m_estica);
}

// ---------------------------------------------------------------- barcodes

SimboloBarras codificarBarras(TipoBarras tipo, const QString& valor)
{
    SimboloBarras s;
    QString dados = valor.trimmed();
    if (tipo == TipoBarras::Ean13) {
        const bool digitos = !dados.isEmpty() &&
                             std::all_of(dados.begin(), dados.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
        if (!digitos || dados.size() > 13) {
            s.erro = QStringLiteral("EAN-13 aceita até 13 dígitos");
            return s;
        }
        if (dados.size() < 12)
            dados = dados.rightJustified(12, u'0');
    }
    if (dados.isEmpty()) {
        s.erro = QStringLiteral("valor vazio");
        return s;
    }
    zint_symbol* z = ZBarcode_Create();
    if (!z) {
        s.erro = QStringLiteral("sem memória");
        return s;
    }
    z->symbology = tipo == TipoBarras::Ean13 ? BARCODE_EANX : BARCODE_CODE128;
    z->input_mode = UNICODE_MODE;
    z->show_hrt = 0;
    const QByteArray u = dados.toUtf8();
    const int r =
        ZBarcode_Encode_and_Buffer_Vector(z, reinterpret_cast<const unsigned char*>(u.constData()), int(u.size()), 0);
    if (r >= ZINT_ERROR || !z->vector || z->width <= 0) {
        s.erro = QString::fromLatin1(z->errtxt);
        ZBarcode_Delete(z);
        return s;
    }
    float minx = 1e30f, maxx = -1e30f;
    for (const zint_vector_rect* q = z->vector->rectangles; q; q = q->next) {
        minx = std::min(minx, q->x);
        maxx = std::max(maxx, q->x + q->width);
    }
    // The vector output has a fixed number of units per module; the symbol's
    // width in modules gives it.
    const qreal unidade = z->width > 0 && maxx > minx ? qreal(maxx - minx) / z->width : 1;
    for (const zint_vector_rect* q = z->vector->rectangles; q; q = q->next)
        s.barras.emplace_back((q->x - minx) / unidade, q->width / unidade);
    std::sort(s.barras.begin(), s.barras.end());
    s.largura = z->width;
    s.texto = QString::fromUtf8(reinterpret_cast<const char*>(z->text));
    ZBarcode_Delete(z);
    return s;
}

namespace {

class PecaFixa final : public Peca {
public:
    PecaFixa(const QRectF& geo, std::function<void(PaginaPreparada&, const QRectF&)> f) : Peca(geo), m_f(std::move(f))
    {}
    void emitir(PaginaPreparada& pagina, QPointF origem, qreal, qreal) override
    {
        m_f(pagina, QRectF(origem, geometria.size()));
    }

private:
    std::function<void(PaginaPreparada&, const QRectF&)> m_f;
};

ParametrosTexto textoSimples(const QString& s, const QFont& f, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop)
{
    ParametrosTexto p;
    p.texto = s;
    p.fonte = f;
    p.alinhamento = a;
    return p;
}

} // namespace

std::unique_ptr<Peca> CodigoBarras::instanciar(const Contexto& c, const Fonte& padrao) const
{
    const QString valor = formatarValor(m_valor ? m_valor(c) : QVariant());
    const SimboloBarras s = codificarBarras(m_tipo, valor);
    const QFont fonte = (m_fonte ? *m_fonte : padrao).qfont();
    const qreal moduloFixo = m_modulo;
    const bool comTexto = m_mostrarTexto;
    return std::make_unique<PecaFixa>(
        geometria, [s, valor, fonte, moduloFixo, comTexto](PaginaPreparada& pg, const QRectF& caixa) {
            if (!s.erro.isEmpty() || s.largura <= 0) {
                // What cannot be encoded still shows, so that nobody takes a blank for a code.
                pg.adicionar(std::make_unique<OpTexto>(textoSimples(valor, fonte), caixa));
                return;
            }
            const qreal modulo = moduloFixo > 0 ? moduloFixo : caixa.width() / s.largura;
            qreal alturaBarras = caixa.height();
            if (comTexto) {
                const qreal linha = QFontMetricsF(fonte, dispositivoReferencia()).height();
                alturaBarras = std::max<qreal>(1, caixa.height() - linha);
                const QRectF caixaTexto(caixa.left(), caixa.top() + alturaBarras, s.largura * modulo, linha);
                pg.adicionar(std::make_unique<OpTexto>(textoSimples(s.texto, fonte, Qt::AlignHCenter | Qt::AlignTop),
                                                       caixaTexto));
            }
            std::vector<QRectF> r;
            r.reserve(s.barras.size());
            for (const auto& [x, w] : s.barras)
                r.emplace_back(caixa.left() + x * modulo, caixa.top(), w * modulo, alturaBarras);
            pg.adicionar(std::make_unique<OpRetangulos>(std::move(r)));
        });
}

std::unique_ptr<Peca> BarrasPadrao::instanciar(const Contexto& c, const Fonte& padrao) const
{
    const QString p = m_padrao ? m_padrao(c) : QString();
    const bool valido =
        !p.isEmpty() && std::all_of(p.begin(), p.end(), [](QChar ch) { return ch == u'0' || ch == u'1'; });
    const QFont fonte = padrao.qfont();
    const qreal razao = m_razao > 0 ? m_razao : 3;
    return std::make_unique<PecaFixa>(geometria, [p, valido, fonte, razao](PaginaPreparada& pg, const QRectF& caixa) {
        if (!valido) {
            pg.adicionar(std::make_unique<OpTexto>(textoSimples(QStringLiteral("Erro"), fonte), caixa));
            return;
        }
        qreal total = 0;
        for (QChar ch : p)
            total += ch == u'1' ? razao : 1;
        const qreal estreita = caixa.width() / total;
        std::vector<QRectF> r;
        qreal x = caixa.left();
        for (qsizetype i = 0; i < p.size(); ++i) {
            const qreal w = (p[i] == u'1' ? razao : 1) * estreita;
            if (i % 2 == 0)
                r.emplace_back(x, caixa.top(), w, caixa.height());
            x += w;
        }
        pg.adicionar(std::make_unique<OpRetangulos>(std::move(r)));
    });
}

} // namespace relatorio
