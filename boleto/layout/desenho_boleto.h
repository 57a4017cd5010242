// The slip's page geometry and the painting of its three parts. Positions are
// report pixels (96 dpi); each part is painted from its top-left corner, which
// is at the page's left margin.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>

class QPainter;
class TLayoutBoleto;

namespace desenho_boleto {

// The page's margins (3 mm left, 5 mm top) and the width of every part.
constexpr qreal MargemEsquerda = 11;
constexpr qreal MargemTopo = 19;
constexpr qreal LarguraParte = 764;

// Heights of the three parts, the cutting lines included.
constexpr qreal AlturaComprovante = 226;
constexpr qreal AlturaRecibo = 322;
constexpr qreal AlturaFicha = 456;

// The barcode's box inside the compensation slip: 390 x 50 pixels (about
// 103 x 13 mm), with blank paper of more than 6 mm on both sides.
QRectF CaixaCodigoBarras();

void pintarComprovante(QPainter& p, const TLayoutBoleto& l);
void pintarRecibo(QPainter& p, const TLayoutBoleto& l);
void pintarFicha(QPainter& p, const TLayoutBoleto& l);

// Interleaved 2 of 5 bars from the narrow ("0") / wide ("1") pattern, bars at
// even positions, a wide element three narrow ones, filling `caixa` as vector
// rectangles. Any other pattern writes "Erro" at the box's corner.
void pintarBarras(QPainter& p, const QRectF& caixa, const QString& padrao);

} // namespace desenho_boleto
