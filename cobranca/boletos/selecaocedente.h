// "Escolha o Cedente" (TFrmSelecaoCedente): the bank account the issuing of
// slips uses. It holds only the caption "Escolha o cedente para a geração dos
// boletos" and the list of accounts (Cfgboleto, shown by BancoNome); it has no
// buttons and is closed with the window's close box, the caller reading the
// chosen account afterwards.
//
// escolherCedente() shows it modally and gives the account's Codigo, or
// nullopt when none was chosen. Tests put their own answer in its place with
// definirEscolhaCedente().
#pragma once

#include <QtWidgets/QDialog>
#include <functional>
#include <optional>

namespace ui {
class ComboLookup;
}

class TFrmSelecaoCedente : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecaoCedente(QWidget* pai = nullptr);

    ui::ComboLookup* comboContas() const { return m_contas; }
    // The account chosen; nullopt while none is.
    std::optional<int> contaEscolhida() const;

private:
    ui::ComboLookup* m_contas = nullptr; // DBLookupComboBox1
};

namespace boletos {

using EscolhaCedente = std::function<std::optional<int>(QWidget* pai)>;

std::optional<int> escolherCedente(QWidget* pai);
// Replaces the chooser (tests); an empty function puts the form back.
void definirEscolhaCedente(EscolhaCedente escolha);

} // namespace boletos
