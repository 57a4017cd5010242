// The lot booklet's inputs ("Imprimir Carnê", GroupBox4 of the lot register):
// "Vencimento de" and "Vencimento até" with "Imprimir" and "Cancelar". The
// lot register opens it for its current lot; "Imprimir" prints the booklet
// (carne_lote_regras.h, carne_lote_relatorios.h) where the clerk chooses and
// closes it; dates that cannot be read are refused with a message naming the
// box, and the inputs stay open.
#pragma once

#include <QtWidgets/QDialog>

class QLineEdit;
class QPushButton;

class TFrmCarneLote : public QDialog {
    Q_OBJECT
public:
    TFrmCarneLote(qint64 codigoLote, QWidget* pai = nullptr);

    // The lot whose booklet this prints (Lotes_.Codigo).
    qint64 lote() const { return m_lote; }
    QLineEdit* vencimentoDe() const { return m_de; }
    QLineEdit* vencimentoAte() const { return m_ate; }
    QPushButton* botaoImprimir() const { return m_imprimir; }
    QPushButton* botaoCancelar() const { return m_cancelar; }

public slots:
    // Button5Click: the booklet of the lot for the dates typed; false when nothing was printed.
    bool imprimir();

private:
    qint64 m_lote;
    QLineEdit* m_de = nullptr;
    QLineEdit* m_ate = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_cancelar = nullptr;
};

namespace carnelote {
// Label34Click: the booklet inputs for lot `codigoLote` (Lotes_.Codigo), modal.
void abrirCarne(QWidget* pai, qint64 codigoLote);
} // namespace carnelote
