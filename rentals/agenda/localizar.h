// The property finder (`TFrmLocalizar`, caption "Localizar"): a person chosen
// in "Locador / Locatário" lists the properties he rents or owns; "Abrir
// registro" hands the chosen property's code to the caller (the rent ledger
// loads it) and closes. Closing puts back the properties' filter in force
// before the finder opened (none at all when there was none).
#pragma once

#include <QtWidgets/QDialog>
#include <functional>
#include <memory>

class ComboPessoa;

namespace ui {
class FonteDados;
class GradeDados;
} // namespace ui

class TFrmLocalizar : public QDialog {
    Q_OBJECT
public:
    TFrmLocalizar(std::function<void(int)> escolhido, QWidget* pai = nullptr);
    ~TFrmLocalizar() override;
    ComboPessoa* pessoa() const { return m_pessoa; }
    ui::GradeDados* grade() const { return m_grade; }

public slots:
    // DBLookupComboBox1Click.
    void filtrar();
    // Image14Click "Abrir registro".
    void abrirRegistro();

protected:
    void done(int resultado) override;

private:
    std::function<void(int)> m_escolhido;
    std::unique_ptr<ui::FonteDados> m_ds;
    ComboPessoa* m_pessoa = nullptr;
    ui::GradeDados* m_grade = nullptr;
    QString m_filtroAnterior;
    bool m_filtradoAntes = false;
};
