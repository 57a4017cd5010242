// "Escolha o Cedente" (TFrmSelecaoCedente): the bank account the issuing of
// slips uses. The caption "Escolha o cedente para a geração dos boletos", the
// list of accounts (Cfgboleto, shown by BancoNome) and the buttons "OK"
// (Enter) and "Cancelar" (Esc, and the window's close box); the caller reads
// the chosen account once it was confirmed. The window is wide enough for its
// title to show whole.
//
// escolherCedente() shows it modally and gives the account's Codigo, or
// nullopt when the clerk cancelled or confirmed no account; the window it
// was opened over comes back to the front when it closes. Tests put their
// own answer in its place with definirEscolhaCedente().
#pragma once

#include <QtWidgets/QDialog>
#include <functional>
#include <optional>

class QPushButton;

namespace ui {
class ComboLookup;
}

class TFrmSelecaoCedente : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecaoCedente(QWidget* pai = nullptr);

    ui::ComboLookup* comboContas() const { return m_contas; }
    QPushButton* botaoOk() const { return m_ok; }
    QPushButton* botaoCancelar() const { return m_cancelar; }
    // The account chosen; nullopt while none is.
    std::optional<int> contaEscolhida() const;

private:
    ui::ComboLookup* m_contas = nullptr; // DBLookupComboBox1
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancelar = nullptr;
};

namespace boletos {

using EscolhaCedente = std::function<std::optional<int>(QWidget* pai)>;

std::optional<int> escolherCedente(QWidget* pai);
// Replaces the chooser (tests); an empty function puts the form back.
void definirEscolhaCedente(EscolhaCedente escolha);

} // namespace boletos
