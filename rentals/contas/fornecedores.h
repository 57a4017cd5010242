// "Fornecedores" (TFrmFornecedores): the suppliers, one column edited in its
// grid with a navigator. Opened from the settings form.
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <memory>

namespace ui {
class FonteDados;
class GradeDados;
class Navegador;
} // namespace ui

class TFrmFornecedores : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmFornecedores(QWidget* pai = nullptr);
    ~TFrmFornecedores() override;

    ui::GradeDados* grade() const { return m_grade; }
    ui::Navegador* navegador() const { return m_navegador; }

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::GradeDados* m_grade = nullptr;
    ui::Navegador* m_navegador = nullptr;
    ui::UltimaInstancia<TFrmFornecedores> m_ultima;
};

extern TFrmFornecedores* FrmFornecedores;
