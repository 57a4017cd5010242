// Internal: an element resolved for one printing of its band (its text, picture
// or document for the current row). The engine measures it, may cut it between
// lines across pages, and has it add its drawing to a page.
#pragma once

#include "platform/report/pagina_preparada.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

namespace relatorio {

class Peca {
public:
    explicit Peca(const QRectF& geo) : geometria(geo) {}
    virtual ~Peca() = default;

    QRectF geometria; // as designed, in band coordinates

    // Grows with its content (the band grows with it).
    virtual bool estica() const { return false; }
    // Height it takes: the designed height, or more when it grows.
    virtual qreal altura() const { return geometria.height(); }
    // Can be cut between lines across pages.
    virtual bool fatiavel() const { return false; }
    // The last line boundary b with de < b <= ate; `de` when none.
    virtual qreal corte(qreal de, qreal ate) const { return ate; }
    // Adds the drawing of the content from `de` to `ate` (content coordinates),
    // its point `de` placed at `origem` (page coordinates).
    virtual void emitir(PaginaPreparada& pagina, QPointF origem, qreal de, qreal ate) = 0;
};

} // namespace relatorio
