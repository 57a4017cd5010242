// "Selecione o Caixa": the cash-box chooser every money posting asks. The
// caller may preselect a box; "OK" closes it only on a valid choice (a box of
// `Caixas`, code not negative), else "Caixa inválido" shows and it stays open.
// Closing it by its frame is a cancel, which the data module's SelecionaCaixa
// reports as no box (so no caller ever posts box -1).
#pragma once

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <optional>

class QLabel;
class QPushButton;
class TdmDados;

namespace ui {
class ComboLookup;
}

class TFrmSelecaoCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecaoCaixa(QWidget* parent = nullptr);

    QLabel* titulo() const { return m_titulo; }             // "Selecione o Caixa"
    ui::ComboLookup* comboCaixa() const { return m_caixa; } // over `Caixas` (Codigo, Nome)
    QLabel* status() const { return m_status; }             // the status (red, bold)
    QPushButton* botaoOk() const { return m_ok; }           // "OK"

    // The box chosen; nullopt when none is valid.
    std::optional<int> caixaEscolhido() const;

public Q_SLOTS:
    // True when the combo holds a box: key not negative, a name shown.
    // Otherwise "Caixa inválido" in the status. Run on showing and on each
    // choice in the combo.
    bool validarCaixa();
    // "OK": closes the dialog when the box is valid.
    void confirmar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QLabel* m_titulo = nullptr;
    ui::ComboLookup* m_caixa = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
};

// Installs the chooser in the data module (its SelecionaCaixa and
// SelecionaNovoCaixa); the start-up calls it once the data module exists.
// Each use makes a new dialog, child of `parent`.
void instalarSelecaoCaixa(TdmDados& dm, QWidget* parent = nullptr);
