// What the bill rules read from the bills screen (TFrmContas): the form
// implements IContasTela and registers itself while it exists
// (telas::Registro<IContasTela>, modelo/telas.h); tests register fakes.
#pragma once

#include <QtCore/QString>

class IContasTela {
public:
    virtual ~IContasTela() = default;
    // The text the description combo (DBLookupComboBox2) shows; "" when none.
    virtual QString descricao() const = 0;
};
