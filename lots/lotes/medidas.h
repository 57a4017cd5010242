// The measures of an irregular lot (TFrmMedidas, caption "Medidas
// Irregulares"): the rows of medidas_lotes of the current lot of TblLotes,
// added and edited in the grid; the data module's rule gives each new row
// its lot. "Salvar e Fechar" saves a row still being edited, then closes
// (a refused row keeps the screen open with its message).
#pragma once

#include <QtWidgets/QDialog>
#include <memory>

namespace ui {
class FonteDados;
class GradeDados;
} // namespace ui

class TFrmMedidas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMedidas(QWidget* pai = nullptr);
    ~TFrmMedidas() override;

    ui::GradeDados* grade() const { return m_grade; }
    ui::FonteDados& fonte() const { return *m_ds; }

public slots:
    // FormShow: the measures of the current lot.
    void filtrar();
    // Button1Click.
    void salvarEFechar();

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::GradeDados* m_grade = nullptr;
};
