#include "platform/report/elementos.h"
#include "platform/report/operacoes.h"
#include "platform/report/peca.h"
#include "platform/text/currency.h"
#include "platform/text/formato.h"

#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <algorithm>
#include <cmath>

namespace relatorio {

// ---------------------------------------------------------------- text layout

QString textoParaLayout(const QString& s)
{
    if (!s.contains(u'\n') && !s.contains(u'\r'))
        return s;
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    t.replace(u'\n', QChar::LineSeparator);
    t.replace(u'\r', QChar::LineSeparator);
    return t;
}

qreal disporTexto(QTextLayout& layout, qreal largura, bool quebra, Qt::Alignment alinhamento)
{
    QTextOption opcao(alinhamento & Qt::AlignHorizontal_Mask);
    opcao.setWrapMode(quebra ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    opcao.setUseDesignMetrics(true);
    layout.setTextOption(opcao);
    layout.setCacheEnabled(true);
    qreal y = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine linha = layout.createLine();
        if (!linha.isValid())
            break;
        linha.setLineWidth(std::max<qreal>(largura, 0));
        linha.setPosition(QPointF(0, y));
        y += linha.height();
    }
    layout.endLayout();
    return y;
}

namespace {
// A total no report reaches, standing for one not known yet.
constexpr int TotalDesconhecido = 987654321;
} // namespace

QString OpTexto::textoPaginacao(const InfoPagina& info) const
{
    if (info.total > 0)
        return m_paginacao(info.numero, info.total);
    // The preview shows a page before the report's last one is laid out: the
    // total reads "…" until it is known (printing and PDF always know it).
    return m_paginacao(info.numero, TotalDesconhecido).replace(QString::number(TotalDesconhecido), QStringLiteral("…"));
}

void OpTexto::pintar(QPainter& p, const InfoPagina& info) const
{
    const QString texto = m_paginacao ? textoPaginacao(info) : m_p.texto;
    if (m_p.fundo)
        p.fillRect(m_caixa, *m_p.fundo);
    if (texto.isEmpty())
        return;
    QTextLayout layout(textoParaLayout(texto), m_p.fonte, dispositivoReferencia());
    const qreal altura = disporTexto(layout, m_caixa.width(), m_p.quebra, m_p.alinhamento);
    p.save();
    p.setPen(m_p.cor);
    if (m_ate >= 0) {
        // A slice of a long text: the lines from `de` to `ate`.
        const QRectF clip(m_caixa.left() - 4, m_caixa.top() + 0.5, m_caixa.width() + 8, (m_ate - m_de) - 1);
        layout.draw(&p, QPointF(m_caixa.left(), m_caixa.top() - m_de), {}, clip);
    } else {
        qreal dy = 0;
        if (altura < m_caixa.height()) {
            if (m_p.alinhamento & Qt::AlignBottom)
                dy = m_caixa.height() - altura;
            else if (m_p.alinhamento & Qt::AlignVCenter)
                dy = (m_caixa.height() - altura) / 2;
        }
        if (m_p.cortar)
            p.setClipRect(m_caixa, Qt::IntersectClip);
        layout.draw(&p, m_caixa.topLeft() + QPointF(0, dy));
    }
    p.restore();
}

void OpRetangulos::pintar(QPainter& p, const InfoPagina&) const
{
    if (m_r.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // All the bars in one call: a PDF gets them as one path and one fill.
    p.drawRects(m_r.data(), int(m_r.size()));
    p.restore();
}

// ---------------------------------------------------------------- values

QString formatarValor(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int tipo = v.userType();
    if (tipo == qMetaTypeId<Currency>())
        return formato::moeda(v.value<Currency>());
    switch (tipo) {
    case QMetaType::QDate:
        return formato::data(v.toDate());
    case QMetaType::QDateTime:
        return formato::dataHora(v.toDateTime());
    case QMetaType::QTime:
        return formato::hora(v.toTime());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::Double:
    case QMetaType::Float:
        return formato::numero(v.toDouble(), 2);
    default:
        return v.toString();
    }
}

// ---------------------------------------------------------------- Texto

namespace {

// The font, or the largest smaller one (half a pixel at a time, down to
// `menor` pixels) in which the text fits the box.
QFont fonteQueCabe(const QString& texto, QFont fonte, QSizeF caixa, bool quebra, Qt::Alignment alinhamento, qreal menor)
{
    if (texto.isEmpty())
        return fonte;
    const bool emPixels = fonte.pixelSize() > 0;
    // Pixels of the report's reference device.
    qreal tamanho = emPixels ? fonte.pixelSize() : fonte.pointSizeF() * dispositivoReferencia()->logicalDpiY() / 72.0;
    auto cabe = [&](const QFont& f) {
        QTextLayout layout(textoParaLayout(texto), f, dispositivoReferencia());
        const qreal altura = disporTexto(layout, caixa.width(), quebra, alinhamento);
        for (int i = 0; i < layout.lineCount(); ++i)
            if (layout.lineAt(i).naturalTextWidth() > caixa.width() + 0.01)
                return false;
        return !quebra || altura <= caixa.height() + 0.01;
    };
    while (!cabe(fonte) && tamanho - 0.5 >= menor) {
        tamanho -= 0.5;
        // Whole pixels where the font was given in pixels; points otherwise.
        if (emPixels && tamanho == std::floor(tamanho))
            fonte.setPixelSize(int(tamanho));
        else
            fonte.setPointSizeF(tamanho * 72.0 / dispositivoReferencia()->logicalDpiY());
    }
    return fonte;
}

class PecaTexto final : public Peca {
public:
    PecaTexto(const QRectF& geo, ParametrosTexto p, bool estica, Texto::Paginacao paginacao)
        : Peca(geo), m_p(std::move(p)), m_estica(estica), m_paginacao(std::move(paginacao))
    {
        if (m_estica && !m_paginacao && !m_p.texto.isEmpty()) {
            QTextLayout layout(textoParaLayout(m_p.texto), m_p.fonte, dispositivoReferencia());
            m_alturaTexto = disporTexto(layout, geo.width(), true, m_p.alinhamento);
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine l = layout.lineAt(i);
                m_fundos.push_back(l.y() + l.height());
            }
        }
    }

    bool estica() const override { return m_estica; }
    qreal altura() const override
    {
        return m_estica ? std::max(geometria.height(), m_alturaTexto) : geometria.height();
    }
    bool fatiavel() const override { return m_estica && m_fundos.size() > 1; }
    qreal corte(qreal de, qreal ate) const override
    {
        qreal melhor = de;
        for (qreal f : m_fundos)
            if (f > de + 0.01 && f <= ate + 0.01)
                melhor = f;
        return melhor;
    }
    void emitir(PaginaPreparada& pagina, QPointF origem, qreal de, qreal ate) override
    {
        const bool inteiro = de <= 0.01 && ate >= altura() - 0.01;
        const QRectF caixa(origem, QSizeF(geometria.width(), inteiro ? altura() : ate - de));
        if (inteiro)
            pagina.adicionar(std::make_unique<OpTexto>(m_p, caixa, 0, -1, m_paginacao));
        else
            pagina.adicionar(std::make_unique<OpTexto>(m_p, caixa, de, ate));
    }

private:
    ParametrosTexto m_p;
    bool m_estica;
    Texto::Paginacao m_paginacao;
    qreal m_alturaTexto = 0;
    std::vector<qreal> m_fundos;
};

class PecaOperacao final : public Peca {
public:
    using Fabrica = std::function<std::unique_ptr<Operacao>(const QRectF& caixa)>;
    PecaOperacao(const QRectF& geo, Fabrica f) : Peca(geo), m_fabrica(std::move(f)) {}
    void emitir(PaginaPreparada& pagina, QPointF origem, qreal, qreal) override
    {
        if (m_fabrica)
            if (auto op = m_fabrica(QRectF(origem, geometria.size())))
                pagina.adicionar(std::move(op));
    }

private:
    Fabrica m_fabrica;
};

} // namespace

Texto& Texto::moeda()
{
    m_formato = [](const QVariant& v) -> QString {
        if (!v.isValid() || v.isNull())
            return {};
        if (v.userType() == qMetaTypeId<Currency>())
            return formato::moeda(v.value<Currency>());
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            if (const auto c = Currency::fromDouble(d))
                return formato::moeda(*c);
        return v.toString();
    };
    return *this;
}

Texto& Texto::prefixo(const QString& p)
{
    Formato anterior = std::move(m_formato);
    m_formato = [p, anterior](const QVariant& v) {
        const QString s = anterior ? anterior(v) : formatarValor(v);
        return s.isEmpty() ? s : p + s;
    };
    return *this;
}

void Texto::definirTexto(const QString& t)
{
    m_valor = [t](const Contexto&) { return QVariant(t); };
    m_formato = nullptr;
    m_paginacao = nullptr;
}

std::unique_ptr<Peca> Texto::instanciar(const Contexto& c, const Fonte& padrao) const
{
    ParametrosTexto p;
    if (!m_paginacao) {
        const QVariant v = m_valor ? m_valor(c) : QVariant();
        p.texto = m_formato ? m_formato(v) : formatarValor(v);
    }
    p.fonte = (m_fonte ? *m_fonte : padrao).qfont();
    if (m_menorPixels > 0 && !m_paginacao && !m_estica)
        p.fonte = fonteQueCabe(p.texto, p.fonte, geometria.size(), m_quebra, m_alinhamento, m_menorPixels);
    p.alinhamento = m_alinhamento;
    p.quebra = m_quebra;
    p.cortar = m_cortar;
    p.cor = m_cor;
    p.fundo = m_fundo;
    return std::make_unique<PecaTexto>(geometria, std::move(p), m_estica, m_paginacao);
}

// ---------------------------------------------------------------- Imagem

namespace {

class OpImagem final : public Operacao {
public:
    OpImagem(QImage img, const QRectF& alvo, const QRectF& clip) : m_img(std::move(img)), m_alvo(alvo), m_clip(clip) {}
    void pintar(QPainter& p, const InfoPagina&) const override
    {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (m_clip.isValid())
            p.setClipRect(m_clip, Qt::IntersectClip);
        p.drawImage(m_alvo, m_img);
        p.restore();
    }

private:
    QImage m_img;
    QRectF m_alvo;
    QRectF m_clip;
};

} // namespace

void Imagem::definirImagem(const QImage& img)
{
    m_fonte = [img](const Contexto&) { return img; };
}

std::unique_ptr<Peca> Imagem::instanciar(const Contexto& c, const Fonte&) const
{
    QImage img = m_fonte ? m_fonte(c) : QImage();
    if (img.isNull())
        return std::make_unique<PecaOperacao>(geometria, PecaOperacao::Fabrica{});
    // Four image pixels per report pixel are plenty (384 dpi); larger pictures
    // are reduced once and the reduced copy reused on every page.
    const QSizeF caixa = geometria.size();
    const QSize limite(std::max(1, int(caixa.width() * 4)), std::max(1, int(caixa.height() * 4)));
    if (m_ajuste != Ajuste::Original && (img.width() > limite.width() || img.height() > limite.height())) {
        if (m_chaveOriginal != img.cacheKey() || m_reduzida.isNull()) {
            m_chaveOriginal = img.cacheKey();
            m_reduzida = img.scaled(limite, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        img = m_reduzida;
    }
    const QSizeF natural = img.size();
    const Ajuste ajuste = m_ajuste;
    return std::make_unique<PecaOperacao>(geometria, [img, natural, ajuste](const QRectF& caixa) {
        QRectF alvo = caixa;
        QRectF clip;
        if (ajuste == Ajuste::Proporcional && natural.width() > 0 && natural.height() > 0) {
            const QSizeF s = natural.scaled(caixa.size(), Qt::KeepAspectRatio);
            alvo = QRectF(caixa.left() + (caixa.width() - s.width()) / 2,
                          caixa.top() + (caixa.height() - s.height()) / 2, s.width(), s.height());
        } else if (ajuste == Ajuste::Original) {
            alvo = QRectF(caixa.topLeft(), natural);
            clip = caixa;
        }
        return std::make_unique<OpImagem>(img, alvo, clip);
    });
}

// ---------------------------------------------------------------- Forma

namespace {

class OpForma final : public Operacao {
public:
    OpForma(Forma::Tipo tipo, const QRectF& r, QPen caneta, std::optional<QColor> preenchimento, qreal raio)
        : m_tipo(tipo), m_r(r), m_caneta(std::move(caneta)), m_preenchimento(preenchimento), m_raio(raio)
    {}
    void pintar(QPainter& p, const InfoPagina&) const override
    {
        p.save();
        p.setPen(m_caneta.widthF() > 0 ? m_caneta : QPen(Qt::NoPen));
        p.setBrush(m_preenchimento ? QBrush(*m_preenchimento) : QBrush(Qt::NoBrush));
        switch (m_tipo) {
        case Forma::Tipo::Linha:
            p.drawLine(m_r.topLeft(), m_r.bottomRight());
            break;
        case Forma::Tipo::Retangulo:
            p.drawRect(m_r);
            break;
        case Forma::Tipo::RetanguloArredondado:
            p.drawRoundedRect(m_r, m_raio, m_raio);
            break;
        case Forma::Tipo::Elipse:
            p.drawEllipse(m_r);
            break;
        }
        p.restore();
    }

private:
    Forma::Tipo m_tipo;
    QRectF m_r;
    QPen m_caneta;
    std::optional<QColor> m_preenchimento;
    qreal m_raio;
};

} // namespace

std::unique_ptr<Peca> Forma::instanciar(const Contexto&, const Fonte&) const
{
    QPen caneta(m_cor, m_espessura, m_estilo, Qt::FlatCap, Qt::MiterJoin);
    const Tipo tipo = m_tipo;
    const auto preenchimento = m_preenchimento;
    const qreal raio = m_raio;
    // A line's box may have a zero side; the piece keeps it as it is.
    return std::make_unique<PecaOperacao>(geometria, [=](const QRectF& caixa) {
        return std::make_unique<OpForma>(tipo, caixa, caneta, preenchimento, raio);
    });
}

// ---------------------------------------------------------------- Desenho

namespace {

class OpDesenho final : public Operacao {
public:
    OpDesenho(Desenho::Pintura f, const QRectF& r) : m_f(std::move(f)), m_r(r) {}
    void pintar(QPainter& p, const InfoPagina&) const override
    {
        p.save();
        m_f(p, m_r);
        p.restore();
    }

private:
    Desenho::Pintura m_f;
    QRectF m_r;
};

} // namespace

std::unique_ptr<Peca> Desenho::instanciar(const Contexto& c, const Fonte&) const
{
    Pintura pintura = m_fonte ? m_fonte(c) : Pintura();
    return std::make_unique<PecaOperacao>(geometria, [pintura](const QRectF& caixa) -> std::unique_ptr<Operacao> {
        if (!pintura)
            return nullptr;
        return std::make_unique<OpDesenho>(pintura, caixa);
    });
}

} // namespace relatorio
