// A look-up combo over the people (Clientes, shown by Nome) that reads the
// whole list only when the clerk opens or enters it: before that it holds
// just the person of the bound field, read by key. An agency's ten thousand
// people then cost nothing to a screen that only shows slips.
#pragma once

#include "platform/ui/combo_lookup.h"

class ComboPessoas : public ui::ComboLookup {
    Q_OBJECT
public:
    explicit ComboPessoas(QWidget* pai = nullptr);

    // Binds it to a field of a data source, as ComboLookup::ligar.
    void ligarPessoa(ui::FonteDados* fonte, const QString& campo);
    // Reads the whole list now (the first opening does it).
    void carregar();
    bool carregado() const { return m_carregado; }

protected:
    void showPopup() override;
    void focusInEvent(QFocusEvent* evento) override;

private:
    void mostrarAtual();

    bool m_carregado = false;
};
