// The settings tab "Caixa": the cash boxes (`Caixas`). A box is chosen in the
// combo; its name is editable only between "&Alterar" or "&Novo" and
// "&Salvar" or "&Cancelar"; "&Excluir" deletes the box with its entries.
#pragma once

#include "core/configuracoes_aba.h"

#include <QtWidgets/QWidget>
#include <memory>

class QPushButton;
class QToolButton;

namespace ui {
class ComboLookup;
class EditDados;
class FonteDados;
} // namespace ui

namespace configuracoes {

class AbaCaixas : public QWidget, public Pendencia {
    Q_OBJECT
public:
    explicit AbaCaixas(QWidget* pai = nullptr);
    ~AbaCaixas() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::ComboLookup* escolha() const { return m_escolha; }
    ui::EditDados* nome() const { return m_nome; }
    QPushButton* botaoAlterar() const { return m_alterar; }
    QPushButton* botaoNovo() const { return m_novo; }
    QPushButton* botaoCancelar() const { return m_cancelar; }
    QPushButton* botaoSalvar() const { return m_salvar; }
    QPushButton* botaoExcluir() const { return m_excluir; }

    // The buttons, as a click runs them.
    void alterar();  // Button4Click
    void novo();     // Button5Click
    void cancelar(); // Button7Click
    bool salvar();   // Button6Click: a failure is shown and the box stays in edit mode
    void excluir();  // Button8Click
    // The combo's choice: the box's cursor moves to it.
    void escolher(const QVariant& codigo);

    bool pendente() const override;
    bool salvarPendente() override { return salvar(); }
    void descartarPendente() override { cancelar(); }

private:
    void modoEdicao(bool ligado);
    void mostrarEscolha();

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::ComboLookup* m_escolha = nullptr;
    ui::EditDados* m_nome = nullptr;
    QPushButton *m_alterar = nullptr, *m_novo = nullptr, *m_cancelar = nullptr, *m_salvar = nullptr,
                *m_excluir = nullptr;
};

} // namespace configuracoes
