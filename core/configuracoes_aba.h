// What the parts of the settings form share: the image buttons, and the
// records a part may leave being edited when the form closes.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QStyle>

class QToolButton;
class QWidget;

namespace ui {
class FonteDados;
}

namespace configuracoes {

// A record a part of the form may still be editing.
class Pendencia {
public:
    virtual ~Pendencia() = default;
    // Something typed that no post has written yet.
    virtual bool pendente() const = 0;
    // Saves it as the part's own "Salvar" does; false (the message shown) when
    // it could not.
    virtual bool salvarPendente() = 0;
    // Drops it.
    virtual void descartarPendente() = 0;
};

// The usual pending record of a data source: a record in edit state with
// changes (an untouched new record is dropped, not saved).
bool pendenteEm(const ui::FonteDados& fonte);
void descartarEm(ui::FonteDados& fonte);

// An image button: a picture over its caption, taking no focus.
QToolButton* botaoImagem(const QString& legenda, const QString& nome, QStyle::StandardPixmap figura, QWidget* pai);

} // namespace configuracoes
