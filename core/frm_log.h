// "Consulta ao Log - Últimos 90 dias": the action log the data module writes
// on every save and delete, in a read-only grid over `TblLog`, narrowed by
// exact matches on the user, the date and the two descriptive fields. The
// filter is set on the shared log table and stays after the form closes
// until "Limpar".
#pragma once

#include "platform/db/filtro.h"

#include <QtCore/QDate>
#include <QtWidgets/QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace ui {
class EditData;
class FonteDados;
class GradeDados;
class ModeloGrade;
} // namespace ui

namespace logacoes {

// What the filter bar holds.
struct FiltroLog {
    QString usuario;
    std::optional<QDate> data; // a date typed; nullopt: the empty mask
    QString campo1;
    QString campo2;
};

// Codigo <> 0, and each input that holds something matched exactly (letter
// case counts, an apostrophe is a plain character).
db::Filtro filtro(const FiltroLog& f);

} // namespace logacoes

class TFrmLog : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLog(QWidget* parent = nullptr);
    ~TFrmLog() override;

    ui::GradeDados* DBGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr;          // "Usuário"
    ui::EditData* MaskEdit1 = nullptr;   // "Data", 99/99/9999
    QLineEdit* Edit2 = nullptr;          // "Referência 1"
    QLineEdit* Edit3 = nullptr;          // "Referência 2"
    QPushButton* SpeedButton1 = nullptr; // "Filtrar"
    QPushButton* SpeedButton2 = nullptr; // "Limpar"
    QPushButton* JvXPButton6 = nullptr;  // "Atualizar"

public Q_SLOTS:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void JvXPButton6Click();

private:
    ui::FonteDados* m_fonte = nullptr;
    ui::ModeloGrade* m_modelo = nullptr;
};
