#include "platform/report/banda.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"

#include <QtGui/QTextDocument>

namespace relatorio {

Banda& Banda::filha(qreal alturaFilha)
{
    m_filhas.push_back(std::make_unique<Banda>(TipoBanda::Filha, alturaFilha));
    return *m_filhas.back();
}

Texto& Banda::rotulo(const QRectF& geo, const QString& t)
{
    return adicionar(std::make_unique<Texto>(geo, [t](const Contexto&) { return QVariant(t); }));
}

Texto& Banda::campo(const QRectF& geo, const QString& nomeCampo)
{
    return adicionar(std::make_unique<Texto>(geo, [nomeCampo](const Contexto& c) { return c.valor(nomeCampo); }));
}

Texto& Banda::texto(const QRectF& geo, std::function<QString(const Contexto&)> f)
{
    return adicionar(std::make_unique<Texto>(geo, [f = std::move(f)](const Contexto& c) { return QVariant(f(c)); }));
}

Texto& Banda::valor(const QRectF& geo, Expressao e)
{
    return adicionar(std::make_unique<Texto>(geo, std::move(e)));
}

Texto& Banda::agregado(const QRectF& geo, const Agregado& a)
{
    const Agregado* p = &a;
    Texto& t = adicionar(std::make_unique<Texto>(geo, [p](const Contexto& c) { return c.agregado(*p); }));
    return t;
}

Texto& Banda::numeroPagina(const QRectF& geo, const QString& modelo)
{
    Texto& t = adicionar(std::make_unique<Texto>(geo, Expressao{}));
    t.paginacao([modelo](int pagina, int total) {
        QString s = modelo;
        s.replace(QStringLiteral("%1"), QString::number(pagina));
        s.replace(QStringLiteral("%2"), QString::number(total));
        return s;
    });
    return t;
}

Texto& Banda::dataHora(const QRectF& geo, std::function<QString(const QDateTime&)> f)
{
    return adicionar(std::make_unique<Texto>(geo, [f = std::move(f)](const Contexto& c) {
        return QVariant(f ? f(c.agora()) : formato::dataHora(c.agora()));
    }));
}

Imagem& Banda::imagem(const QRectF& geo, const QImage& img)
{
    return adicionar(std::make_unique<Imagem>(geo, [img](const Contexto&) { return img; }));
}

Imagem& Banda::imagemArquivo(const QRectF& geo, const QString& caminho)
{
    QImage img;
    if (!caminho.trimmed().isEmpty())
        img.load(caminho); // a missing or unreadable picture stays null and prints nothing
    return imagem(geo, img);
}

Imagem& Banda::imagem(const QRectF& geo, std::function<QImage(const Contexto&)> f)
{
    return adicionar(std::make_unique<Imagem>(geo, std::move(f)));
}

Forma& Banda::linha(const QPointF& de, const QPointF& ate)
{
    return adicionar(std::make_unique<Forma>(QRectF(de, ate), Forma::Tipo::Linha));
}

Forma& Banda::retangulo(const QRectF& geo)
{
    return adicionar(std::make_unique<Forma>(geo, Forma::Tipo::Retangulo));
}

Forma& Banda::elipse(const QRectF& geo)
{
    return adicionar(std::make_unique<Forma>(geo, Forma::Tipo::Elipse));
}

Desenho& Banda::desenho(const QRectF& geo, Desenho::Pintura pintura)
{
    return adicionar(std::make_unique<Desenho>(geo, [pintura](const Contexto&) { return pintura; }));
}

Desenho& Banda::desenho(const QRectF& geo, std::function<Desenho::Pintura(const Contexto&)> f)
{
    return adicionar(std::make_unique<Desenho>(geo, std::move(f)));
}

TextoRico& Banda::textoRico(const QRectF& geo, std::function<QString(const Contexto&)> rtfOuTexto)
{
    return adicionar(std::make_unique<TextoRico>(geo, std::move(rtfOuTexto)));
}

TextoRico& Banda::textoRicoCampo(const QRectF& geo, const QString& nomeCampo)
{
    return textoRico(geo, [nomeCampo](const Contexto& c) { return c.valor(nomeCampo).toString(); });
}

TextoRico& Banda::documento(const QRectF& geo, std::shared_ptr<QTextDocument> doc)
{
    return adicionar(std::make_unique<TextoRico>(
        geo, std::function<std::shared_ptr<QTextDocument>(const Contexto&)>([doc](const Contexto&) { return doc; })));
}

CodigoBarras& Banda::codigoBarras(const QRectF& geo, TipoBarras tipo, Expressao valor)
{
    return adicionar(std::make_unique<CodigoBarras>(geo, tipo, std::move(valor)));
}

BarrasPadrao& Banda::barrasPadrao(const QRectF& geo, std::function<QString(const Contexto&)> padrao)
{
    return adicionar(std::make_unique<BarrasPadrao>(geo, std::move(padrao)));
}

} // namespace relatorio
