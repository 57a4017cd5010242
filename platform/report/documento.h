// Pages ready to be painted: a prepared report, or pages a layout draws with
// QPainter itself (the boleto). Painting is in report pixels (96 dpi) from the
// paper's top-left corner, whatever the device.
#pragma once

#include "platform/report/pagina_preparada.h"

#include <QtCore/QString>
#include <QtGui/QPageLayout>
#include <functional>

class QPainter;
class QRectF;

namespace relatorio {

class DocumentoPaginado {
public:
    virtual ~DocumentoPaginado() = default;
    // The sheet (margins are drawn by the pages themselves).
    virtual QPageLayout layoutPagina() const = 0;
    virtual int paginas() const = 0;
    // `indice` from 0.
    virtual void pintarPagina(QPainter& p, int indice) const = 0;
    virtual QString titulo() const { return {}; }
};

class RelatorioPreparado final : public DocumentoPaginado {
public:
    RelatorioPreparado(QPageLayout layout, QString titulo) : m_layout(std::move(layout)), m_titulo(std::move(titulo)) {}

    QPageLayout layoutPagina() const override { return m_layout; }
    int paginas() const override { return int(m_paginas.size()); }
    void pintarPagina(QPainter& p, int indice) const override;
    QString titulo() const override { return m_titulo; }

    PaginaPreparada& novaPagina()
    {
        m_paginas.emplace_back();
        return m_paginas.back();
    }
    PaginaPreparada& pagina(int indice) { return m_paginas[size_t(indice)]; }

private:
    QPageLayout m_layout;
    QString m_titulo;
    std::vector<PaginaPreparada> m_paginas;
};

// Pages drawn by functions, one per page.
class PaginasDesenhadas final : public DocumentoPaginado {
public:
    using Pintura = std::function<void(QPainter&, const QRectF& folha)>;

    PaginasDesenhadas(QPageLayout layout, QString titulo = {})
        : m_layout(std::move(layout)), m_titulo(std::move(titulo))
    {}
    void adicionar(Pintura p) { m_paginas.push_back(std::move(p)); }

    QPageLayout layoutPagina() const override { return m_layout; }
    int paginas() const override { return int(m_paginas.size()); }
    void pintarPagina(QPainter& p, int indice) const override;
    QString titulo() const override { return m_titulo; }

private:
    QPageLayout m_layout;
    QString m_titulo;
    std::vector<Pintura> m_paginas;
};

} // namespace relatorio
