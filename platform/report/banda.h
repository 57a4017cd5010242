// A band: a strip of the page as wide as the space between the margins, printed
// as the report's structure says (title, page header, column header, detail,
// group header and footer, summary, page footer) with its child bands after it.
#pragma once

#include "platform/report/elementos.h"
#include "platform/report/elementos_ricos.h"

#include <vector>

namespace relatorio {

class Agregado;

enum class TipoBanda {
    Titulo,
    CabecalhoPagina,
    CabecalhoColunas,
    Detalhe,
    Filha,
    CabecalhoGrupo,
    RodapeGrupo,
    Resumo,
    RodapePagina
};

class Banda {
public:
    Banda(TipoBanda tipo, qreal altura_) : altura(altura_), m_tipo(tipo) {}
    Banda(const Banda&) = delete;
    Banda& operator=(const Banda&) = delete;

    TipoBanda tipo() const { return m_tipo; }

    qreal altura;                 // designed height in pixels; grows with growing elements
    bool visivel = true;          // a hidden band prints nothing, its children neither
    int copias = 1;               // printed this many times in a row, each with its children
    bool novaPaginaAntes = false; // starts a new page unless already at the top of one
    bool podeQuebrar = true;      // a growing rich text may continue on the next page
    // Page header and footer: printed on the first / the last page too.
    bool naPrimeiraPagina = true;
    bool naUltimaPagina = true;

    // Before each printing (each copy): returning false skips this printing.
    // The band and its elements may be changed here (texts, visibility).
    std::function<bool(Banda&, const Contexto&)> antesDeImprimir;
    std::function<void(Banda&, const Contexto&)> depoisDeImprimir;

    // A child band, printed right after this one every time it prints.
    Banda& filha(qreal altura);
    const std::vector<std::unique_ptr<Banda>>& filhas() const { return m_filhas; }

    // Texts
    Texto& rotulo(const QRectF& geo, const QString& texto);
    Texto& campo(const QRectF& geo, const QString& nomeCampo);
    Texto& texto(const QRectF& geo, std::function<QString(const Contexto&)> f);
    Texto& valor(const QRectF& geo, Expressao e);
    Texto& agregado(const QRectF& geo, const Agregado& a);
    // "%1" the page number, "%2" the number of pages ("Página %1 de %2").
    Texto& numeroPagina(const QRectF& geo, const QString& modelo = QStringLiteral("Página %1 de %2"));
    // The moment of printing, dd/mm/yyyy hh:mm:ss (or as `formato` gives it).
    Texto& dataHora(const QRectF& geo, std::function<QString(const QDateTime&)> formato = {});

    // Pictures, lines and shapes, free drawings
    Imagem& imagem(const QRectF& geo, const QImage& img);
    // A picture file; one that is missing or unreadable prints nothing.
    Imagem& imagemArquivo(const QRectF& geo, const QString& caminho);
    Imagem& imagem(const QRectF& geo, std::function<QImage(const Contexto&)> f);
    Forma& linha(const QPointF& de, const QPointF& ate);
    Forma& retangulo(const QRectF& geo);
    Forma& elipse(const QRectF& geo);
    Desenho& desenho(const QRectF& geo, Desenho::Pintura pintura);
    Desenho& desenho(const QRectF& geo, std::function<Desenho::Pintura(const Contexto&)> f);

    // Rich text and barcodes
    TextoRico& textoRico(const QRectF& geo, std::function<QString(const Contexto&)> rtfOuTexto);
    TextoRico& textoRicoCampo(const QRectF& geo, const QString& nomeCampo);
    TextoRico& documento(const QRectF& geo, std::shared_ptr<QTextDocument> doc);
    CodigoBarras& codigoBarras(const QRectF& geo, TipoBarras tipo, Expressao valor);
    BarrasPadrao& barrasPadrao(const QRectF& geo, std::function<QString(const Contexto&)> padrao);

    // Any element made elsewhere.
    template <class E>
    E& adicionar(std::unique_ptr<E> e)
    {
        E& ref = *e;
        m_elementos.push_back(std::move(e));
        return ref;
    }
    const std::vector<std::unique_ptr<Elemento>>& elementos() const { return m_elementos; }

private:
    TipoBanda m_tipo;
    std::vector<std::unique_ptr<Elemento>> m_elementos;
    std::vector<std::unique_ptr<Banda>> m_filhas;
};

} // namespace relatorio
