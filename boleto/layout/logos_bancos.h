// The bank logos of the slips, one per logo index (a bank's GetImagem: 0 to 20).
//
// The program ships no bank's trademark. A logo is the picture
// "Logos/NN.png" in the program folder (NN the index with two digits, e.g.
// "Logos/04.png"), which the agency may put there, drawn into the 155 x 38
// logo box keeping its proportions; without that file the slip shows a neutral
// mark: a dark square with the bank code and the bank's printed name beside it.
#pragma once

#include <QtGui/QImage>
#include <cstdint>

class QPainter;
class QRectF;
struct LogoBanco;

namespace logos_bancos {

constexpr int Largura = 155;
constexpr int Altura = 38;

// The logo picture of the index, or a null image when there is none. Pictures
// are read once per program folder and kept.
QImage imagem(std::uint8_t indice);

// The logo in `caixa`: the picture when there is one, else the neutral mark.
void pintar(QPainter& p, const QRectF& caixa, const LogoBanco& logo);

} // namespace logos_bancos
