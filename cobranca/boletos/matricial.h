// "Configurações Boleto Matricial" (TFrmMatricial): where each item of the
// dot-matrix slip prints (Matricial rows: Campo, "Margem Superior (mm)",
// "Margem Esquerda (mm)", with their navigator) and the sheet's size and
// margins ("Margens (mm)", the first Margens row, put in edit when the form
// is shown and saved when it closes; a failed save is reported and the form
// stays open). Opened modally by the settings form's "Modificar Margens do
// Boleto Matricial".
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

namespace ui {
class FonteDados;
class GradeDados;
class Navegador;
class PainelCampos;
} // namespace ui

class TFrmMatricial : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmMatricial(QWidget* pai = nullptr);
    ~TFrmMatricial() override;

    ui::GradeDados* grade() const { return m_grade; }
    ui::Navegador* navegador() const { return m_navegador; }
    QWidget* controleMargem(const QString& campo) const;

public Q_SLOTS:
    void editarMargens(); // FormShow
    bool salvarMargens(); // FormClose

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    std::unique_ptr<ui::FonteDados> m_dsPosicoes;
    std::unique_ptr<ui::FonteDados> m_dsMargens;
    ui::GradeDados* m_grade = nullptr;
    ui::Navegador* m_navegador = nullptr;
    ui::PainelCampos* m_margens = nullptr;
    ui::UltimaInstancia<TFrmMatricial> m_ultima;
};

extern TFrmMatricial* FrmMatricial;
