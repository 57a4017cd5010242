// Reading printed pages back: text by pdftotext, word positions by its bbox
// output, barcodes by rendering at 300 dpi and decoding with zbarimg.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace apoio {

// The text of every page, in order (pdftotext -layout).
QStringList paginasPdf(const QString& pdf);
// The page text with runs of blanks made single, for searching phrases.
QString compactar(const QString& texto);

struct Palavra {
    QString texto;
    QRectF caixa; // points, from the page's top-left corner
    int pagina = 1;
};
std::vector<Palavra> palavrasPdf(const QString& pdf);
// The first word equal to `texto` (on `pagina`, or any page with 0).
std::optional<Palavra> acharPalavra(const std::vector<Palavra>& ps, const QString& texto, int pagina = 0);

// "pdfinfo" line "Page size: ...", e.g. "595.276 x 841.89 pts (A4)".
QString tamanhoPagina(const QString& pdf);
// pdfimages -list rows: one per picture drawn, with its object number.
struct ImagemPdf {
    int pagina = 0;
    int largura = 0;
    int altura = 0;
    int objeto = 0;
};
std::vector<ImagemPdf> imagensPdf(const QString& pdf);

// What zbarimg decodes on one page rendered at 300 dpi: lines "TYPE:data".
QStringList decodificarBarras(const QString& pdf, int pagina, const QString& pastaTemp);

} // namespace apoio
