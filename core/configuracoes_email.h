// The settings tab "Configuração de E-mail": the one SMTP account
// (`CfgEmail`) the e-mail form sends through. Its password is never shown and
// never stored in clear: the "Senha" edit starts empty, and "Salvar" stores
// what the clerk typed there encrypted (the secret store), leaves a stored
// password as it is when nothing was typed, and encrypts a clear value left
// by an older version. "Permitir envio sem criptografia" (off by default) lets
// the account send through a server that offers no encryption.
#pragma once

#include "core/configuracoes_aba.h"

#include <QtWidgets/QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FonteDados;
}

namespace configuracoes {

class AbaEmail : public QWidget, public Pendencia {
    Q_OBJECT
public:
    explicit AbaEmail(QWidget* pai = nullptr);
    ~AbaEmail() override;

    ui::FonteDados& fonte() const { return *m_ds; }
    QLineEdit* senha() const { return m_senha; }
    // "Permitir envio sem criptografia" (off by default).
    QCheckBox* semCriptografia() const { return m_semCriptografia; }
    QPushButton* botaoSalvar() const { return m_salvar; }

    // "Salvar" (SpeedButton2Click): false when not saved (the message shown).
    bool salvar();

    bool pendente() const override;
    bool salvarPendente() override { return salvar(); }
    void descartarPendente() override;

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    QLineEdit* m_senha = nullptr;
    QCheckBox* m_semCriptografia = nullptr;
    QPushButton* m_salvar = nullptr;
};

} // namespace configuracoes
