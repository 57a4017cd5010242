// The monthly instalment adjustment "Reajustes": raises by a percentage the
// unpaid instalments of one subdivision due in a date range (reajuste.h,
// reajusteMensal), after a confirmation. Needs the module "Parcelamentos".
#pragma once

#include <QtWidgets/QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TdmDados;

namespace ui {
class EditData;
}

class TFrmReajustes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReajustes(TdmDados& dm, QWidget* parent = nullptr);
    ~TFrmReajustes() override;

    // TFrmPrincipal.Permissao. Without it every module is refused.
    void setPermissao(std::function<bool(const QString& modulo)> permissao) { m_permissao = std::move(permissao); }
    // Re-reads the subdivisions.
    void recarregarLoteamentos();

    // "Loteamento a ser reajustado" (data: Codigo)
    QComboBox* loteamento() const { return m_loteamento; }
    QLineEdit* percentual() const { return m_percentual; }  // "Porcentagem de reajuste"
    ui::EditData* vencimentoDe() const { return m_de; }     // "Para todas as parcelas com vencimento de"
    ui::EditData* vencimentoAte() const { return m_ate; }   // "até"
    QPushButton* botaoAplicar() const { return m_aplicar; } // "Aplicar reajuste"

public Q_SLOTS:
    // "Aplicar reajuste": checks the parameters, asks, raises the instalments.
    void aplicar();

protected:
    // The access check when the dialog is shown (the form's paint check): a
    // refused clerk sees it for a moment, then it closes with the message.
    void showEvent(QShowEvent* e) override;

private:
    TdmDados& m_dm;
    std::function<bool(const QString&)> m_permissao;
    bool m_recusado = false;
    QComboBox* m_loteamento = nullptr;
    QLineEdit* m_percentual = nullptr;
    ui::EditData* m_de = nullptr;
    ui::EditData* m_ate = nullptr;
    QPushButton* m_aplicar = nullptr;
};

// The latest dialog, `FrmReajustes`: the panel reaches the open one through it.
extern TFrmReajustes* FrmReajustes;
