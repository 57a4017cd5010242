// The settings tab "Condomínios": one edit for each column of `Condominios`,
// the description memo and a record navigator whose delete is guarded (the
// condominium "Nenhum" belongs to the system; code 1 is the data module's).
#pragma once

#include "core/configuracoes_aba.h"

#include <QtWidgets/QWidget>
#include <memory>

namespace ui {
class FonteDados;
class Navegador;
} // namespace ui

namespace configuracoes {

class AbaCondominios : public QWidget, public Pendencia {
    Q_OBJECT
public:
    explicit AbaCondominios(QWidget* pai = nullptr);
    ~AbaCondominios() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::Navegador* navegador() const { return m_navegador; }

    bool pendente() const override;
    bool salvarPendente() override;
    void descartarPendente() override;

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::Navegador* m_navegador = nullptr;
};

} // namespace configuracoes
