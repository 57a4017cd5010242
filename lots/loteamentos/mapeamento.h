// The lot map (TFrmMapeamento, caption "Mapeamento"): one row per block of the
// subdivision current in TblLoteamento, one cell per lot coloured by its
// status, rebuilt at every showing (mapeamento_regras.h). A double click on a
// lot opens it in the lot register (aberturas::abrirLote).
#pragma once

#include <QtWidgets/QDialog>

class QTableWidget;

class TFrmMapeamento : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMapeamento(QWidget* pai = nullptr);

    QTableWidget* grade() const { return m_grade; }

public slots:
    // CarregaMapa: false after "Erro ao gerar o mapeamento".
    bool carregarMapa();
    // StringGrid1DblClick on the current cell.
    void abrirLoteSelecionado();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QTableWidget* m_grade = nullptr;
};
