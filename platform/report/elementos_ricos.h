// Rich text and barcodes.
#pragma once

#include "platform/report/elementos.h"
#include "platform/text/rtf.h"

class QTextDocument;

namespace relatorio {

// A rich-text memo (RTF, or plain text, or a document given as it is). It grows
// with its text and, when its band does not fit, continues on the next page,
// cut between lines. With esticar(false) it keeps its box and cuts what does
// not fit (the instructions box of a booklet).
class TextoRico final : public Elemento {
public:
    // The RTF or plain text of the memo for the current row.
    TextoRico(const QRectF& geo, std::function<QString(const Contexto&)> rtf) : Elemento(geo), m_rtf(std::move(rtf)) {}
    // A document built by the caller; it is copied for each printing.
    TextoRico(const QRectF& geo, std::function<std::shared_ptr<QTextDocument>(const Contexto&)> doc)
        : Elemento(geo), m_documento(std::move(doc))
    {}

    TextoRico& esticar(bool e = true)
    {
        m_estica = e;
        return *this;
    }
    // The font of plain text and of runs that name none.
    TextoRico& fonte(const Fonte& f)
    {
        m_fonte = f;
        return *this;
    }
    // Every paragraph aligned alike (the clauses printed justified).
    TextoRico& alinharTudo(rtf::Alinhamento a)
    {
        m_alinhamento = a;
        return *this;
    }

    std::unique_ptr<Peca> instanciar(const Contexto& c, const Fonte& padrao) const override;

private:
    std::function<QString(const Contexto&)> m_rtf;
    std::function<std::shared_ptr<QTextDocument>(const Contexto&)> m_documento;
    bool m_estica = true;
    std::optional<Fonte> m_fonte;
    std::optional<rtf::Alinhamento> m_alinhamento;
};

enum class TipoBarras { Code128, Ean13 };

// A Code 128 or EAN-13 symbol of the value (libzint). Bars are `modulo` pixels
// per module from the box's left edge, or fill the box's width when `modulo` is
// 0; they take the box's height (less a line when the text shows). A value the
// symbology cannot encode prints as plain text in the box.
class CodigoBarras final : public Elemento {
public:
    CodigoBarras(const QRectF& geo, TipoBarras tipo, Expressao valor)
        : Elemento(geo), m_tipo(tipo), m_valor(std::move(valor))
    {}

    CodigoBarras& modulo(qreal px)
    {
        m_modulo = px;
        return *this;
    }
    CodigoBarras& mostrarTexto(bool m = true)
    {
        m_mostrarTexto = m;
        return *this;
    }
    CodigoBarras& fonte(const Fonte& f)
    {
        m_fonte = f;
        return *this;
    }

    std::unique_ptr<Peca> instanciar(const Contexto& c, const Fonte& padrao) const override;

private:
    TipoBarras m_tipo;
    Expressao m_valor;
    qreal m_modulo = 1;
    bool m_mostrarTexto = false;
    std::optional<Fonte> m_fonte;
};

// Bars drawn from a narrow/wide pattern computed elsewhere (the boleto's
// interleaved 2 of 5): one character per element, "0" narrow and "1" wide,
// bars at even positions and spaces at odd ones. A wide element is `razao`
// narrow ones. The bars fill the box; any other pattern prints "Erro".
class BarrasPadrao final : public Elemento {
public:
    BarrasPadrao(const QRectF& geo, std::function<QString(const Contexto&)> padrao)
        : Elemento(geo), m_padrao(std::move(padrao))
    {}

    BarrasPadrao& razao(qreal r)
    {
        m_razao = r;
        return *this;
    }

    std::unique_ptr<Peca> instanciar(const Contexto& c, const Fonte& padrao) const override;

private:
    std::function<QString(const Contexto&)> m_padrao;
    qreal m_razao = 3;
};

// The symbol's bars in module units (x, width) for the value, and the text
// under it; empty bars and the reason in `erro` when it cannot be encoded.
struct SimboloBarras {
    std::vector<std::pair<qreal, qreal>> barras;
    qreal largura = 0; // modules
    QString texto;
    QString erro;
};
SimboloBarras codificarBarras(TipoBarras tipo, const QString& valor);

} // namespace relatorio
