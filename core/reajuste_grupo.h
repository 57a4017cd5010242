// The adjustment group "Reajuste" of the main window: a rent half ("Aluguel")
// that raises the unpaid rents of one property, and a lot half ("Lote") that
// raises the unpaid instalments of a lot with an open adjustment notice. The
// information panel shows it (its button "Reajuste de Aluguel/Lote", or
// "Reajustes"); it starts hidden and hides itself after an adjustment or a
// "Cancelar". The work is done by reajuste.h; messages go through Dialogs.
#pragma once

#include <QtCore/QDate>
#include <QtWidgets/QGroupBox>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TdmDados;

namespace ui {
class EditData;
}

class TGrupoReajuste : public QGroupBox {
    Q_OBJECT
public:
    explicit TGrupoReajuste(TdmDados& dm, QWidget* parent = nullptr);

    // Today, for the rent adjustment (the clock by default).
    void setHoje(std::function<QDate()> hoje) { m_hoje = std::move(hoje); }

    // The panel's contract anniversaries: the property combo gets these codes
    // in place of its items.
    void definirImoveis(const QList<int>& codigos);
    // Re-reads the lists of statuses and subdivisions (when the group is shown).
    void recarregarListas();

    // Rent half
    ui::EditData* MaskEdit1 = nullptr;      // "Contratos com vencimento entre"
    ui::EditData* MaskEdit2 = nullptr;      // "a"
    QComboBox* DBLookupComboBox4 = nullptr; // "Status"
    QLineEdit* CurrencyEdit1 = nullptr;     // "Porcentagem de reajuste"
    QComboBox* ComboBox1 = nullptr;         // "Imóvel" (codes; may be typed)
    QPushButton* Button2 = nullptr;         // "Reajustar"
    QPushButton* Button3 = nullptr;         // "Cancelar"
    // Lot half
    QLineEdit* CurrencyEdit2 = nullptr;     // "Porcentagem de reajuste"
    QComboBox* DBLookupComboBox1 = nullptr; // "Loteamento" (data: Codigo)
    QComboBox* DBLookupComboBox2 = nullptr; // "Quadra" of the open notices
    QComboBox* DBLookupComboBox3 = nullptr; // "Lote" of the open notices (data: the number)
    QPushButton* Button5 = nullptr;         // "Reajustar"
    QPushButton* Button4 = nullptr;         // "Cancelar"

public Q_SLOTS:
    void MaskEdit1Exit();
    void Button2Click();
    void Button3Click();
    void DBLookupComboBox1Click();
    void DBLookupComboBox2Click();
    void DBLookupComboBox3Click();
    void Button5Click();
    void Button4Click();

Q_SIGNALS:
    // The information panel must be rebuilt (a lot adjusted, or the lot half cancelled).
    void painelDesatualizado();

private:
    QDate hoje() const;
    void limparLote();

    TdmDados& m_dm;
    std::function<QDate()> m_hoje;
};
