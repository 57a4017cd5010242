// The subdivision chooser (`TFrmEscolheLoteamento`, caption "Escolha o
// Loteamento"): "Informe o Loteamento" over `Loteamento`. The choice stays from
// one use to the next while the program runs.
#pragma once

#include <QtWidgets/QDialog>
#include <optional>

namespace ui {
class ComboLookup;
}

class TFrmEscolheLoteamento : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEscolheLoteamento(QWidget* pai = nullptr);
    ui::ComboLookup* loteamento() const { return m_loteamento; }
    // The subdivision shown; nullopt when the box shows no name.
    std::optional<int> escolhido() const;

private:
    ui::ComboLookup* m_loteamento = nullptr;
};

// Shows the chooser modally; the subdivision chosen, nullopt when none.
std::optional<int> escolherLoteamento(QWidget* pai);
