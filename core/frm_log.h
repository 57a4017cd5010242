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

    ui::GradeDados* grade() const { return m_grade; }
    QLineEdit* usuario() const { return m_usuario; }            // "Usuário"
    ui::EditData* data() const { return m_data; }               // "Data", 99/99/9999
    QLineEdit* referencia1() const { return m_referencia1; }    // "Referência 1"
    QLineEdit* referencia2() const { return m_referencia2; }    // "Referência 2"
    QPushButton* botaoFiltrar() const { return m_filtrar; }     // "Filtrar"
    QPushButton* botaoLimpar() const { return m_limpar; }       // "Limpar"
    QPushButton* botaoAtualizar() const { return m_atualizar; } // "Atualizar"

public Q_SLOTS:
    // "Filtrar": narrows the log to the inputs; a date that is no date is refused.
    void filtrar();
    // "Limpar": empties the inputs and lifts the filter.
    void limpar();
    // "Atualizar": re-reads the log.
    void atualizar();

private:
    ui::GradeDados* m_grade = nullptr;
    QLineEdit* m_usuario = nullptr;
    ui::EditData* m_data = nullptr;
    QLineEdit* m_referencia1 = nullptr;
    QLineEdit* m_referencia2 = nullptr;
    QPushButton* m_filtrar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_atualizar = nullptr;
    ui::FonteDados* m_fonte = nullptr;
    ui::ModeloGrade* m_modelo = nullptr;
};
