// What the rent rules read from the rent ledger (TFrmAlugueis): the form
// implements this and registers itself while it exists
// (telas::Registro<IAlugueisTela>, modelo/telas.h); tests register fakes.
#pragma once

#include <QtCore/QString>

class IAlugueisTela {
public:
    virtual ~IAlugueisTela() = default;
    // The text of the property combo (ComboBox1), as typed.
    virtual QString textoImovel() const = 0;
};
