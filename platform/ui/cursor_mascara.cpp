#include "platform/ui/cursor_mascara.h"

#include <QtCore/QObject>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <vector>

namespace ui {

namespace {

// Which shown positions of a Qt input mask take typing, and the blank shown
// on an empty one.
struct PosicoesMascara {
    std::vector<bool> entrada;
    QChar branco = QLatin1Char(' ');
};

PosicoesMascara posicoes(const QString& mascara)
{
    PosicoesMascara r;
    static const QString entradas = QStringLiteral("AaNnXx90DdHhBb#");
    int fim = mascara.size();
    // "mask;c": the blank after the last unescaped ';'.
    for (int i = 0; i < mascara.size(); ++i) {
        if (mascara.at(i) == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (mascara.at(i) == QLatin1Char(';')) {
            fim = i;
            if (i + 1 < mascara.size())
                r.branco = mascara.at(i + 1);
            break;
        }
    }
    for (int i = 0; i < fim; ++i) {
        const QChar c = mascara.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
            r.entrada.push_back(false);
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!') || c == QLatin1Char('[') ||
                   c == QLatin1Char(']') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            continue; // case switches and reserved marks take no place
        } else {
            r.entrada.push_back(entradas.contains(c));
        }
    }
    return r;
}

class FiltroMascaras final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The press has placed the cursor by now; the release of a plain
        // click (not a drag that selected) moves it back to the first free
        // position when it landed past it.
        if (evento->type() != QEvent::MouseButtonRelease)
            return false;
        auto* e = qobject_cast<QLineEdit*>(alvo);
        if (!e || e->inputMask().isEmpty() || e->hasSelectedText() ||
            static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
            return false;
        const int livre = primeiraPosicaoLivre(*e);
        if (livre >= 0 && e->cursorPosition() > livre)
            e->setCursorPosition(livre);
        return false;
    }
};

} // namespace

int primeiraPosicaoLivre(const QLineEdit& edit)
{
    if (edit.inputMask().isEmpty())
        return -1;
    const PosicoesMascara m = posicoes(edit.inputMask());
    const QString mostrado = edit.displayText();
    const int n = std::min(int(m.entrada.size()), int(mostrado.size()));
    int ultima = -1; // the last input position holding a character
    for (int i = 0; i < n; ++i)
        if (m.entrada[size_t(i)] && mostrado.at(i) != m.branco)
            ultima = i;
    for (int i = ultima + 1; i < n; ++i)
        if (m.entrada[size_t(i)])
            return i;
    return int(mostrado.size());
}

void acompanharMascaras()
{
    static bool ligado = false;
    if (ligado || !qApp)
        return;
    ligado = true;
    qApp->installEventFilter(new FiltroMascaras(qApp));
}

} // namespace ui
