// Pages ready to be painted: a prepared report, or pages a layout draws with
// QPainter itself (the boleto). Painting is in report pixels (96 dpi) from the
// paper's top-left corner, whatever the device.
#pragma once

#include "platform/report/pagina_preparada.h"

#include <QtCore/QString>
#include <QtGui/QPageLayout>
#include <exception>
#include <functional>
#include <memory>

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

    // A document may lay its pages out as they are asked for (a long report in
    // the preview). Prepared and drawn documents have every page from the start.
    // paginas() is always the whole document; these let the preview show the
    // first pages before the last ones exist.
    virtual bool paginasConhecidas() const { return true; } // every page laid out
    virtual int paginasProntas() const { return paginas(); }
    // Lays the pages out up to `indice` (from 0); false when there is no such page.
    virtual bool prepararAte(int indice) const { return indice >= 0 && indice < paginas(); }
    // Lays out further pages for about `ms` milliseconds; true while pages remain.
    virtual bool prepararMais(int ms) const
    {
        (void)ms;
        return false;
    }
    // Why the laying out stopped short (the clerk's message), empty when it did not.
    virtual QString falha() const { return {}; }
};

class RelatorioPreparado final : public DocumentoPaginado {
public:
    RelatorioPreparado(QPageLayout layout, QString titulo) : m_layout(std::move(layout)), m_titulo(std::move(titulo)) {}

    QPageLayout layoutPagina() const override { return m_layout; }
    int paginas() const override { return int(m_paginas.size()); }
    void pintarPagina(QPainter& p, int indice) const override;
    // The page with the total its page numbers print; 0 while the total is
    // not known yet (the numbers show "…" in its place).
    void pintarPagina(QPainter& p, int indice, int total) const;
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

class Motor;
class Relatorio;

// A report laid out as its pages are asked for: the preview shows the first
// page of a long listing without waiting for the last one. The rows are read
// once, forward, by one layout; pages already laid out are kept, so printing
// and PDF paint exactly what preparar() gives. The report (and its data) must
// outlive the document. A failure while laying out (the data source's error)
// stops the layout and is kept: falha() says it, lancarFalha() throws it again.
class RelatorioSobDemanda final : public DocumentoPaginado {
public:
    // Opens the first page (the report's events before the first row run here,
    // and may throw as preparar() does).
    explicit RelatorioSobDemanda(Relatorio& r);
    ~RelatorioSobDemanda() override;

    QPageLayout layoutPagina() const override;
    int paginas() const override; // lays out the rest first
    void pintarPagina(QPainter& p, int indice) const override;
    QString titulo() const override;

    bool paginasConhecidas() const override;
    int paginasProntas() const override;
    bool prepararAte(int indice) const override;
    bool prepararMais(int ms) const override;
    QString falha() const override;
    void lancarFalha() const;

    // The clerk's message for a failure; by default a general one.
    std::function<QString(std::exception_ptr)> mensagemDaFalha;

private:
    bool avancar() const;

    QString m_titulo;
    QPageLayout m_layout;
    std::unique_ptr<Motor> m_motor;
    mutable std::exception_ptr m_falha;
    mutable bool m_ocupado = false;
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
