// What the instalment rules read from the instalment ledger
// (TFrmParcelamento): the lot it shows. The form implements
// IParcelamentoTela and registers itself while it exists
// (telas::Registro<IParcelamentoTela>, modelo/telas.h); tests register fakes.
#pragma once

#include <QtCore/QString>
#include <optional>

class IParcelamentoTela {
public:
    virtual ~IParcelamentoTela() = default;
    // The key of the subdivision combo (DBLookupComboBox1); nullopt when it holds none.
    virtual std::optional<int> loteamento() const = 0;
    // The block (Edit1).
    virtual QString quadra() const = 0;
    // The lot number (CurrencyEdit3); nullopt when it holds no number.
    virtual std::optional<int> lote() const = 0;
};
