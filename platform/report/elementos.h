// What a band holds: texts (labels, fields, computed texts, sums, page numbers),
// pictures, lines and shapes, and free drawings. Positions are report pixels
// (96 dpi) relative to the band's top-left corner. Rich text and barcodes are in
// elementos_ricos.h. Setters return the element, so a layout reads as a list:
//   banda.campo({600, 2, 90, 16}, "Pagar").moeda().alinhar(Qt::AlignRight);
#pragma once

#include "platform/report/contexto.h"
#include "platform/report/fonte.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <memory>
#include <optional>

class QPainter;

namespace relatorio {

class Peca;

class Elemento {
public:
    explicit Elemento(const QRectF& geo) : geometria(geo) {}
    virtual ~Elemento() = default;

    QRectF geometria;
    bool visivel = true;
    // Keeps its distance to the band's bottom edge when the band grows (a rule
    // along the bottom of a band whose text grows).
    bool ancoradoNaBase = false;
    // Printed only when the condition holds for the current row.
    std::function<bool(const Contexto&)> condicao;

    bool imprime(const Contexto& c) const { return visivel && (!condicao || condicao(c)); }
    // Resolves the element for the current row (internal to the engine).
    virtual std::unique_ptr<Peca> instanciar(const Contexto& c, const Fonte& padrao) const = 0;
};

// How a value becomes text by default: money "1.234,56", dates dd/mm/yyyy,
// numbers with two decimals and pt-BR separators, booleans "Sim"/"Não".
QString formatarValor(const QVariant& v);

class Texto final : public Elemento {
public:
    using Formato = std::function<QString(const QVariant&)>;
    using Paginacao = std::function<QString(int pagina, int total)>;

    Texto(const QRectF& geo, Expressao valor) : Elemento(geo), m_valor(std::move(valor)) {}

    Texto& fonte(const Fonte& f)
    {
        m_fonte = f;
        return *this;
    }
    // Horizontal (left, right, centre, justify) and vertical alignment in the box.
    Texto& alinhar(Qt::Alignment a)
    {
        m_alinhamento = a;
        return *this;
    }
    // Breaks lines at the box's width.
    Texto& quebrarLinhas(bool q = true)
    {
        m_quebra = q;
        return *this;
    }
    // Breaks lines and grows downwards with the text; the band grows with it.
    Texto& esticar(bool e = true)
    {
        m_estica = e;
        if (e)
            m_quebra = true;
        return *this;
    }
    // Cuts what does not fit in the box (otherwise a single line runs past it).
    Texto& cortar(bool c = true)
    {
        m_cortar = c;
        return *this;
    }
    // A text that does not fit in the box (one line: its width; with
    // quebrarLinhas: its lines' height) is printed in a smaller font, down to
    // `menorPixels` pixels, so that an address or a name comes out whole.
    Texto& caber(qreal menorPixels)
    {
        m_menorPixels = menorPixels;
        return *this;
    }
    Texto& cor(const QColor& c)
    {
        m_cor = c;
        return *this;
    }
    Texto& ancorarNaBase(bool a = true)
    {
        ancoradoNaBase = a;
        return *this;
    }
    Texto& fundo(const QColor& c)
    {
        m_fundo = c;
        return *this;
    }
    Texto& formatar(Formato f)
    {
        m_formato = std::move(f);
        return *this;
    }
    Texto& moeda();                   // "1.234,56"
    Texto& prefixo(const QString& p); // before the formatted value (empty values stay empty)
    // A page-number text, filled in when the pages are painted.
    Texto& paginacao(Paginacao p)
    {
        m_paginacao = std::move(p);
        return *this;
    }

    // For band events: replaces the content with a fixed text.
    void definirTexto(const QString& t);

    std::unique_ptr<Peca> instanciar(const Contexto& c, const Fonte& padrao) const override;

private:
    Expressao m_valor;
    Formato m_formato;
    Paginacao m_paginacao;
    std::optional<Fonte> m_fonte;
    Qt::Alignment m_alinhamento = Qt::AlignLeft | Qt::AlignTop;
    bool m_quebra = false;
    bool m_estica = false;
    bool m_cortar = false;
    qreal m_menorPixels = 0;
    QColor m_cor = Qt::black;
    std::optional<QColor> m_fundo;
};

class Imagem final : public Elemento {
public:
    enum class Ajuste { Esticar, Proporcional, Original };

    Imagem(const QRectF& geo, std::function<QImage(const Contexto&)> fonte) : Elemento(geo), m_fonte(std::move(fonte))
    {}

    Imagem& ajuste(Ajuste a)
    {
        m_ajuste = a;
        return *this;
    }
    // For band events: a fixed picture (a null image prints nothing).
    void definirImagem(const QImage& img);

    std::unique_ptr<Peca> instanciar(const Contexto& c, const Fonte& padrao) const override;

private:
    std::function<QImage(const Contexto&)> m_fonte;
    Ajuste m_ajuste = Ajuste::Esticar;
    // Large pictures are reduced once to what the page can show, so that a logo
    // repeated on every page is stored once and small in the PDF.
    mutable qint64 m_chaveOriginal = 0;
    mutable QImage m_reduzida;
};

// Lines, rectangles, ellipses. A line runs from the rectangle's top-left to its
// bottom-right corner (a zero height or width gives a horizontal or vertical one).
class Forma final : public Elemento {
public:
    enum class Tipo { Linha, Retangulo, RetanguloArredondado, Elipse };

    Forma(const QRectF& geo, Tipo tipo) : Elemento(geo), m_tipo(tipo) {}

    Forma& cor(const QColor& c)
    {
        m_cor = c;
        return *this;
    }
    Forma& espessura(qreal px)
    {
        m_espessura = px;
        return *this;
    }
    Forma& estilo(Qt::PenStyle s)
    {
        m_estilo = s;
        return *this;
    }
    Forma& preenchimento(const QColor& c)
    {
        m_preenchimento = c;
        return *this;
    }
    Forma& raio(qreal px)
    {
        m_raio = px;
        return *this;
    }
    Forma& ancorarNaBase(bool a = true)
    {
        ancoradoNaBase = a;
        return *this;
    }

    std::unique_ptr<Peca> instanciar(const Contexto& c, const Fonte& padrao) const override;

private:
    Tipo m_tipo;
    QColor m_cor = Qt::black;
    qreal m_espessura = 1;
    Qt::PenStyle m_estilo = Qt::SolidLine;
    std::optional<QColor> m_preenchimento;
    qreal m_raio = 6;
};

// A free drawing with QPainter in the element's box (report pixels). The
// function given the row returns the painting, which runs when the page is
// painted: it must capture by value what it draws.
class Desenho final : public Elemento {
public:
    using Pintura = std::function<void(QPainter&, const QRectF&)>;

    Desenho(const QRectF& geo, std::function<Pintura(const Contexto&)> fonte) : Elemento(geo), m_fonte(std::move(fonte))
    {}

    std::unique_ptr<Peca> instanciar(const Contexto& c, const Fonte& padrao) const override;

private:
    std::function<Pintura(const Contexto&)> m_fonte;
};

} // namespace relatorio
