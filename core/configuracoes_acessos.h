// The settings' levels panel (`PnAcesso`, "Permissões aos usuários"): the
// minimum level of each module (`Nivel`), in a grid that adds no rows (the
// Insert key acts as Enter). Only a user of level 10 changes them.
#pragma once

#include "core/configuracoes_aba.h"

#include <QtWidgets/QWidget>
#include <memory>

class QToolButton;

namespace ui {
class FonteDados;
class GradeDados;
} // namespace ui

namespace configuracoes {

class PainelAcessos : public QWidget, public Pendencia {
    Q_OBJECT
public:
    explicit PainelAcessos(QWidget* pai = nullptr);
    ~PainelAcessos() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::GradeDados* grade() const { return m_grade; }
    QToolButton* botaoSalvar() const { return m_salvar; }
    QToolButton* botaoSair() const { return m_sair; }

    // Opens the panel for the logged-in user (what he may change).
    void abrir();
    // "Salvar" (Image14Click): posts, then closes the panel; a failure is
    // shown and the panel stays.
    bool salvar();
    // "Sair" (Image12Click): drops the change and closes the panel.
    void sair();

    bool pendente() const override;
    bool salvarPendente() override;
    void descartarPendente() override;

signals:
    void fechado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::GradeDados* m_grade = nullptr;
    QToolButton *m_salvar = nullptr, *m_sair = nullptr;
};

} // namespace configuracoes
