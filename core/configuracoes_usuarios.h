// The settings' users panel (`PnSenha`): the users of `Security`, typed in the
// grid "Usuários Cadastrados", their level and flags, and "Alterar Senha".
//
// Only a user of level 10 creates users and changes names, levels and flags;
// anyone else sees them read-only and may change only his own password. A new
// user is saved only with a password: typed in "Informe a nova senha" and
// "Repita a nova senha" before "Salvar" (or "Alterar").
#pragma once

#include "core/configuracoes_aba.h"

#include <QtWidgets/QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class CaixaMarcarDados;
class FonteDados;
class GradeDados;
} // namespace ui

namespace configuracoes {

class ComboDados;

// The texts of the "?" buttons.
QString ajudaNivel();
inline const QString AjudaLeitura =
    QStringLiteral("Usuário somente poderá visualizar os dados, sem a opção de modificá-los");
inline const QString AjudaImpressao =
    QStringLiteral("Usuário não poderá realizar impressões no cadastro de imóveis e de clientes");
inline const QString AjudaExclusivo = QStringLiteral(
    "O acesso exclusivo permitirá que os registros dos imóveis somente sejam alterados pelo corretor responsável.  "
    "Para este recurso funcionar corretamente, o nome do corretor e do usuário devem ser idênticos, inclusive "
    "Maiúsculas e Minúsculas.");

class PainelSenhas : public QWidget, public Pendencia {
    Q_OBJECT
public:
    explicit PainelSenhas(QWidget* pai = nullptr);
    ~PainelSenhas() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    ui::GradeDados* grade() const { return m_grade; }
    ComboDados* nivel() const { return m_nivel; }
    ui::CaixaMarcarDados* leitura() const { return m_leitura; }
    ui::CaixaMarcarDados* impressao() const { return m_impressao; }
    ui::CaixaMarcarDados* exclusivo() const { return m_exclusivo; }
    QLineEdit* senhaAtual() const { return m_atual; }
    QLineEdit* senhaNova() const { return m_nova; }
    QLineEdit* senhaRepetida() const { return m_repetida; }
    QPushButton* botaoAlterar() const { return m_alterar; }
    QToolButton* botaoNovo() const { return m_novo; }
    QToolButton* botaoSalvar() const { return m_salvar; }
    QToolButton* botaoSair() const { return m_sair; }

    // Opens the panel for the logged-in user (what he may change).
    void abrir();
    // The buttons, as a click runs them.
    void novo();         // "Novo" (Image5Click)
    bool salvar();       // "Salvar" (Image8Click): false when not saved (the message shown)
    void sair();         // "Sair" (Image11Click): a pending edit stays pending
    void alterarSenha(); // "Alterar" (JvXPButton1Click)

    bool pendente() const override;
    bool salvarPendente() override { return salvar(); }
    void descartarPendente() override;

signals:
    // "Sair": the form enables its panels again.
    void fechado();

private:
    void limparSenhas();

    std::unique_ptr<ui::FonteDados> m_ds;
    ui::GradeDados* m_grade = nullptr;
    ComboDados* m_nivel = nullptr;
    ui::CaixaMarcarDados *m_leitura = nullptr, *m_impressao = nullptr, *m_exclusivo = nullptr;
    QLineEdit *m_atual = nullptr, *m_nova = nullptr, *m_repetida = nullptr;
    QPushButton* m_alterar = nullptr;
    QToolButton *m_novo = nullptr, *m_salvar = nullptr, *m_sair = nullptr;
};

} // namespace configuracoes
