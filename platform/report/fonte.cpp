/*
 * Turns a Fonte into a QFont bound to one shared 96-dpi device, and converts millimetres to report
 * pixels. Fonte::qfont() registers the family substitutions first and then resolves the font on
 * that device, so text measured with it does not depend on the screen or printer in use.
 */
#include "platform/report/fonte.h"

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <cmath>

namespace relatorio {

QPaintDevice* dispositivoReferencia()
{
    // Created on first use and not deleted, so the pointer stays valid even during static
    // destruction. QImage takes whole dots per metre: 96 / 0.0254 = 3779.53 becomes 3780.
    static QImage* img = [] {
        auto* i = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dpm = int(std::lround(96.0 / 0.0254));
        i->setDotsPerMeterX(dpm);
        i->setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

void prepararFontes()
{
    static const bool feito = [] {
        const QString sans = QStringLiteral("Liberation Sans");
        const QString dejavu = QStringLiteral("DejaVu Sans");
        QFont::insertSubstitutions(QStringLiteral("Arial"), {sans, dejavu});
        QFont::insertSubstitutions(QStringLiteral("Helvetica"), {sans, dejavu});
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {sans, dejavu});
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), {dejavu, sans});
        QFont::insertSubstitutions(QStringLiteral("Verdana"), {dejavu, sans});
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        QFont::insertSubstitutions(QStringLiteral("Courier New"),
                                   {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        return true;
    }();
    (void)feito;
}

QFont Fonte::qfont() const
{
    prepararFontes();
    QFont f(familia.isEmpty() ? QStringLiteral("Arial") : familia);
    f.setStyleHint(QFont::SansSerif);
    // A size of zero or less falls back to 10 points, since QFont does not accept it.
    f.setPointSizeF(pontos > 0 ? pontos : 10);
    f.setBold(estilo & Negrito);
    f.setItalic(estilo & Italico);
    f.setUnderline(estilo & Sublinhado);
    f.setStrikeOut(estilo & Riscado);
    // Hinting would round glyph widths to the pixel grid and change where lines break.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return QFont(f, dispositivoReferencia());
}

int pixelsDeMm(double mm)
{
    return int(std::lround(mm * 3.779527559));
}

} // namespace relatorio
