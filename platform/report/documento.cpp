#include "platform/report/documento.h"
#include "platform/report/fonte.h"

#include <QtGui/QPainter>

namespace relatorio {

void RelatorioPreparado::pintarPagina(QPainter& p, int indice) const
{
    pintarPagina(p, indice, paginas());
}

void RelatorioPreparado::pintarPagina(QPainter& p, int indice, int total) const
{
    if (indice < 0 || indice >= paginas())
        return;
    const InfoPagina info{indice + 1, total};
    for (const auto& op : m_paginas[size_t(indice)].operacoes)
        op->pintar(p, info);
}

void PaginasDesenhadas::pintarPagina(QPainter& p, int indice) const
{
    if (indice < 0 || indice >= paginas())
        return;
    const QRectF mm = m_layout.fullRect(QPageLayout::Millimeter);
    const QRectF folha(0, 0, mm.width() * PixelsPorMm, mm.height() * PixelsPorMm);
    p.save();
    m_paginas[size_t(indice)](p, folha);
    p.restore();
}

} // namespace relatorio
