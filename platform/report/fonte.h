// Fonts and units of the report engine. Layouts give positions in the printed
// forms' pixels at 96 dpi and font sizes in points; text is laid out once against a
// 96-dpi reference device with design metrics, so that the preview, the printer
// and the PDF show the same lines and the same page breaks.
#pragma once

#include <QtCore/QString>

class QFont;
class QPaintDevice;

namespace relatorio {

enum Estilo : unsigned { Normal = 0, Negrito = 1, Italico = 2, Sublinhado = 4, Riscado = 8 };

struct Fonte {
    QString familia = QStringLiteral("Arial");
    double pontos = 10;
    unsigned estilo = Normal;

    Fonte() = default;
    Fonte(QString familia_, double pontos_, unsigned estilo_ = Normal)
        : familia(std::move(familia_)), pontos(pontos_), estilo(estilo_)
    {}
    // A font given by its height in pixels at 96 dpi ("Verdana of 11 pixels").
    static Fonte emPixels(QString familia, double altura, unsigned estilo = Normal)
    {
        return Fonte(std::move(familia), altura * 72.0 / 96.0, estilo);
    }
    Fonte comEstilo(unsigned e) const
    {
        Fonte f = *this;
        f.estilo = e;
        return f;
    }
    Fonte comPontos(double p) const
    {
        Fonte f = *this;
        f.pontos = p;
        return f;
    }

    // The font resolved for the reference device. "Arial", "Times New Roman" and
    // "Courier New" come out as Liberation Sans, Serif and Mono; other missing
    // families fall back to DejaVu Sans.
    QFont qfont() const;

    bool operator==(const Fonte&) const = default;
};

// The 96-dpi device every text is measured on.
QPaintDevice* dispositivoReferencia();

// Registers the substitutions of the Windows families once; harmless to repeat.
void prepararFontes();

constexpr double PixelsPorMm = 96.0 / 25.4;
// Millimetres to report pixels, rounded as the stored dot-matrix margins
// expect (10 mm -> 38).
int pixelsDeMm(double mm);
constexpr double mmDePixels(double px)
{
    return px / PixelsPorMm;
}

} // namespace relatorio
