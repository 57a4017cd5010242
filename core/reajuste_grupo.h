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

    // The panel's contract anniversaries: the property combo gets these codes
    // in place of its items.
    void definirImoveis(const QList<int>& codigos);
    // Re-reads the lists of statuses and subdivisions (when the group is shown).
    void recarregarListas();

    // Rent half
    ui::EditData* contratosDe() const { return m_contratosDe; }               // "Contratos com vencimento entre"
    ui::EditData* contratosAte() const { return m_contratosAte; }             // "a"
    QComboBox* comboStatus() const { return m_status; }                       // "Status"
    QLineEdit* percentualAluguel() const { return m_percentualAluguel; }      // "Porcentagem de reajuste"
    QComboBox* comboImovel() const { return m_imovel; }                       // "Imóvel" (codes; may be typed)
    QPushButton* botaoReajustarAluguel() const { return m_reajustarAluguel; } // "Reajustar"
    QPushButton* botaoCancelarAluguel() const { return m_cancelarAluguel; }   // "Cancelar"
    // Lot half
    QLineEdit* percentualLote() const { return m_percentualLote; }      // "Porcentagem de reajuste"
    QComboBox* comboLoteamento() const { return m_loteamento; }         // "Loteamento" (data: Codigo)
    QComboBox* comboQuadra() const { return m_quadra; }                 // "Quadra" of the open notices
    QComboBox* comboLote() const { return m_lote; }                     // "Lote" of the open notices (data: the number)
    QPushButton* botaoReajustarLote() const { return m_reajustarLote; } // "Reajustar"
    QPushButton* botaoCancelarLote() const { return m_cancelarLote; }   // "Cancelar"

public Q_SLOTS:
    // Both dates and a status given: the properties whose contracts end
    // between the dates fill the property combo.
    void listarImoveis();
    // Rent "Reajustar": raises the unpaid rents of the property chosen.
    void reajustarAluguel();
    // Rent "Cancelar": hides the group.
    void cancelarAluguel();
    // A subdivision chosen: the blocks of its open notices.
    void escolherLoteamento();
    // A block chosen: the lots of its open notices.
    void escolherQuadra();
    // Lot "Reajustar": raises the unpaid instalments of the lot chosen.
    void reajustarLote();
    // Lot "Cancelar": hides the group, clears the lot half, asks for a rebuild.
    void cancelarLote();

Q_SIGNALS:
    // The information panel must be rebuilt (a lot adjusted, or the lot half cancelled).
    void painelDesatualizado();

private:
    QDate hoje() const;
    void limparLote();

    TdmDados& m_dm;
    ui::EditData* m_contratosDe = nullptr;
    ui::EditData* m_contratosAte = nullptr;
    QComboBox* m_status = nullptr;
    QLineEdit* m_percentualAluguel = nullptr;
    QComboBox* m_imovel = nullptr;
    QPushButton* m_reajustarAluguel = nullptr;
    QPushButton* m_cancelarAluguel = nullptr;
    QLineEdit* m_percentualLote = nullptr;
    QComboBox* m_loteamento = nullptr;
    QComboBox* m_quadra = nullptr;
    QComboBox* m_lote = nullptr;
    QPushButton* m_reajustarLote = nullptr;
    QPushButton* m_cancelarLote = nullptr;
};
