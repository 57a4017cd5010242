// Internal: the drawing operations the elements leave on the pages.
#pragma once

#include "platform/report/elementos.h"
#include "platform/report/pagina_preparada.h"

#include <QtGui/QFont>
#include <QtGui/QPen>

class QTextLayout;

namespace relatorio {

// A text in a box: laid out on the reference device, drawn as laid out.
struct ParametrosTexto {
    QString texto;
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;
    bool quebra = false;
    bool cortar = false;
    QColor cor = Qt::black;
    std::optional<QColor> fundo;
};

// Lays the text out at the width; returns the height of its lines. Line breaks
// ("\n") become line separators.
qreal disporTexto(QTextLayout& layout, qreal largura, bool quebra, Qt::Alignment alinhamento);
QString textoParaLayout(const QString& s);

class OpTexto final : public Operacao {
public:
    // `caixa` on the page; `de`/`ate` cut a slice of a long text (content
    // coordinates); `paginacao` fills the text when painting.
    OpTexto(ParametrosTexto p, const QRectF& caixa, qreal de = 0, qreal ate = -1, Texto::Paginacao paginacao = {})
        : m_p(std::move(p)), m_caixa(caixa), m_de(de), m_ate(ate), m_paginacao(std::move(paginacao))
    {}
    void pintar(QPainter& p, const InfoPagina& info) const override;

private:
    QString textoPaginacao(const InfoPagina& info) const;

    ParametrosTexto m_p;
    QRectF m_caixa;
    qreal m_de;
    qreal m_ate;
    Texto::Paginacao m_paginacao;
};

class OpRetangulos final : public Operacao {
public:
    explicit OpRetangulos(std::vector<QRectF> r) : m_r(std::move(r)) {}
    void pintar(QPainter& p, const InfoPagina& info) const override;

private:
    std::vector<QRectF> m_r;
};

} // namespace relatorio
