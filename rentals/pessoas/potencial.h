// The matching properties of a person (`TFrmPotencial`, caption "Imóveis em
// potencial"): a grid over SqlPotencial (Imóvel, Endereço, Valor, Bairro,
// Cidade), a status chooser that reruns the match with the district OR the city
// and that status, "X" to clear it, and a double click that opens the property
// screen on the row.
#pragma once

#include "rentals/pessoas/clientes_sql.h"

#include <QtWidgets/QDialog>

namespace ui {
class ComboLookup;
class GradeDados;
class ModeloConsulta;
} // namespace ui

class TFrmPotencial : public QDialog {
    Q_OBJECT
public:
    TFrmPotencial(const clientes::Desejos& desejos, QWidget* pai = nullptr);

    ui::GradeDados* grade() const { return m_grade; }
    ui::ComboLookup* status() const { return m_status; }

public slots:
    // DBLookupComboBox1Click: the match again with the status chosen.
    void filtrarStatus();
    // SpeedButton1Click "X".
    void limparStatus();
    // JvDBUltimGrid1DblClick.
    void abrirImovel();

private:
    clientes::Desejos m_desejos;
    ui::GradeDados* m_grade = nullptr;
    ui::ModeloConsulta* m_modelo = nullptr;
    ui::ComboLookup* m_status = nullptr;
};
