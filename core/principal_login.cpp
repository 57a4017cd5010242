// The main window's login panel: login, logoff, the first user of a new
// database, and the password of a user who had none.
#include "core/principal.h"

#include "core/atualiza.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "core/login.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace {

// Builds the login panel and takes a user through login, logoff, the registration of the first
// user and the choice of a password by a user who has none. definirModoSenha asks the database
// which form is due and sets m_primeiroUsuario; acessar follows that flag either to login::entrar
// or to criarPrimeiroUsuario, which comes back to acessar once the user is stored. Login attempts
// that end without a database error finish in aposTentativa. The edits, the flag and dmDados are
// shared, so montarPainelSenha has to run before the other methods touch the panel.
const QString TituloSenha = QStringLiteral("Informe usuário e senha");
const QString TituloPrimeiro = QStringLiteral("Cadastre o primeiro usuário");
const QString AvisoPrimeiro =
    QStringLiteral("Ainda não há usuários cadastrados. Informe o nome e a senha (duas vezes) do primeiro usuário; "
                   "ele terá o nível 10, com acesso a todos os módulos.");
const QString TituloNovaSenha = QStringLiteral("Definir senha");

// The width of Security.Usuario.
constexpr int LarguraUsuario = 20;

} // namespace

QGroupBox* TFrmPrincipal::montarPainelSenha()
{
    m_painelSenha = new QGroupBox(TituloSenha, this);
    m_painelSenha->setObjectName(QStringLiteral("PnSenha"));
    auto* form = new QFormLayout(m_painelSenha);

    m_aviso = new QLabel(AvisoPrimeiro, m_painelSenha);
    m_aviso->setObjectName(QStringLiteral("LabelAviso"));
    m_aviso->setWordWrap(true);
    m_aviso->hide();
    form->addRow(m_aviso);

    m_usuario = new QLineEdit(m_painelSenha);
    m_usuario->setObjectName(QStringLiteral("Edit1"));
    // The edit stops at the column's width: of a pasted name of 25 characters the first 20 stay.
    m_usuario->setMaxLength(LarguraUsuario);
    form->addRow(QStringLiteral("Usuário"), m_usuario);
    m_senha = new QLineEdit(m_painelSenha);
    m_senha->setObjectName(QStringLiteral("Edit2"));
    m_senha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha"), m_senha);
    m_confirmacao = new QLineEdit(m_painelSenha);
    m_confirmacao->setObjectName(QStringLiteral("Edit3"));
    m_confirmacao->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Confirme a senha"), m_confirmacao);
    // Hides the whole row, label included; definirModoSenha shows it again for the first user.
    form->setRowVisible(m_confirmacao, false);

    auto* botoes = new QHBoxLayout;
    m_acessar = new QToolButton(m_painelSenha);
    m_acessar->setObjectName(QStringLiteral("Image14")); // Image14Click: acessar()
    m_acessar->setText(QStringLiteral("Acessar"));
    m_acessar->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_acessar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_sair = new QToolButton(m_painelSenha);
    m_sair->setObjectName(QStringLiteral("Image12")); // Image12Click: sair()
    m_sair->setText(QStringLiteral("Sair"));
    m_sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_sair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botoes->addStretch();
    botoes->addWidget(m_acessar);
    botoes->addWidget(m_sair);
    form->addRow(botoes);

    connect(m_acessar, &QToolButton::clicked, this, &TFrmPrincipal::acessar);
    connect(m_sair, &QToolButton::clicked, this, &TFrmPrincipal::sair);
    // Enter in any edit acts as "Acessar".
    for (QLineEdit* e : {m_usuario, m_senha, m_confirmacao})
        connect(e, &QLineEdit::returnPressed, this, &TFrmPrincipal::acessar);
    return m_painelSenha;
}

// Asks the database afresh each time, so it can be called after any change to the users. No data
// module, no connection and a read error all leave primeiro false, which gives the plain login
// form.
void TFrmPrincipal::definirModoSenha()
{
    bool primeiro = false;
    if (dmDados && dmDados->conectado()) {
        try {
            primeiro = login::semUsuarios(dmDados->banco());
        } catch (const db::Erro&) {
            // Security unreadable: the plain login panel, whose login then fails.
        }
    }
    m_primeiroUsuario = primeiro;
    m_painelSenha->setTitle(primeiro ? TituloPrimeiro : TituloSenha);
    m_aviso->setVisible(primeiro);
    if (auto* form = qobject_cast<QFormLayout*>(m_painelSenha->layout()))
        form->setRowVisible(m_confirmacao, primeiro);
    // Only the confirmation is emptied: criarPrimeiroUsuario still needs the name and the password
    // in their edits for the login that follows.
    m_confirmacao->clear();
}

void TFrmPrincipal::acessar()
{
    if (!dmDados)
        return;
    if (m_primeiroUsuario) {
        criarPrimeiroUsuario();
        return;
    }
    login::Tentativa t;
    try {
        t = login::entrar(*dmDados->TblSeguranca, m_usuario->text(), m_senha->text());
    } catch (const db::Erro& e) {
        // A database error ends the attempt here: the edits keep their text and aposTentativa is
        // not reached.
        dialogos().erro(e.mensagem());
        return;
    }
    switch (t.resultado) {
    case login::Resultado::UsuarioNaoExiste:
        dialogos().erro(login::UsuarioNaoExiste);
        m_usuario->clear();
        m_senha->clear();
        break;
    case login::Resultado::SenhaIncorreta:
        dialogos().erro(login::SenhaIncorreta);
        // The name stays, so only the password has to be typed again; an unknown user empties both
        // edits.
        m_senha->clear();
        break;
    case login::Resultado::Entrou:
        // The questions for a new password come before the panel is hidden and the modules are
        // enabled. Cancelling them does not stop the login.
        if (t.semSenha)
            pedirSenhaNova(t.usuario.codigo);
        m_senha->clear();
        m_painelSenha->hide();
        HabilitaModulos(true);
        m_logoff->show();
        break;
    }
    aposTentativa();
}

void TFrmPrincipal::aposTentativa()
{
    // Whatever the outcome, with the level the attempt left.
    if (m_verificador) {
        // A failing check is only logged, so the information panel and Leitura still get their
        // turn.
        try {
            m_verificador->verificarAposLogin();
        } catch (const std::exception& e) {
            logerros::registrarIgnorado(QStringLiteral("Login: verificação de atualização"), e);
        }
    }
    painelAposLogin();
    dmDados->Leitura();
}

// Asks for the password twice and starts over only when validarNovaSenha returns a message.
// Cancelling either question leaves without storing anything.
void TFrmPrincipal::pedirSenhaNova(int codigoUsuario)
{
    for (;;) {
        const auto senha = dialogos().senha(TituloNovaSenha,
                                            QStringLiteral("Este usuário ainda não tem senha. Informe a nova senha:"));
        if (!senha)
            return;
        const auto confirmacao = dialogos().senha(TituloNovaSenha, QStringLiteral("Confirme a nova senha:"));
        if (!confirmacao)
            return;
        const QString erro = login::validarNovaSenha(*senha, *confirmacao);
        if (!erro.isEmpty()) {
            dialogos().erro(erro);
            continue;
        }
        // Stays false both when gravarSenha returns false and when it throws, so the two failures
        // share one message. Neither repeats the questions.
        bool gravou = false;
        try {
            gravou = login::gravarSenha(*dmDados->TblSeguranca, codigoUsuario, *senha);
        } catch (const db::Erro& e) {
            logerros::registrarIgnorado(QStringLiteral("Login: gravar a nova senha"), e);
        }
        if (!gravou)
            dialogos().erro(
                QStringLiteral("Não foi possível gravar a senha agora; ela será pedida novamente no próximo acesso."));
        return;
    }
}

// Validates the three edits first; an error message or a database error leaves the panel in its
// first-user form with the text still there, ready for another try.
void TFrmPrincipal::criarPrimeiroUsuario()
{
    const QString erro = login::validarNovoUsuario(m_usuario->text(), m_senha->text(), m_confirmacao->text());
    if (!erro.isEmpty()) {
        dialogos().erro(erro);
        return;
    }
    bool criado = false;
    try {
        criado = login::criarPrimeiroUsuario(*dmDados->TblSeguranca, m_usuario->text(), m_senha->text());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return;
    }
    // Must come before acessar(): with m_primeiroUsuario still set, acessar would return to this
    // method instead of logging in. It also runs when criado is false, because the panel then has
    // to change to the plain login.
    definirModoSenha();
    if (!criado) {
        dialogos().aviso(QStringLiteral("Já existe um usuário cadastrado. Informe usuário e senha."));
        m_senha->clear();
        return;
    }
    // The new user logs in at once.
    acessar();
}

void TFrmPrincipal::logoff()
{
    if (!dialogos().simNao(login::ConfirmaLogoff))
        return;
    sessao::logoff();
    // The panel is shown before setFocus below, since a hidden edit cannot hold the keyboard
    // focus.
    m_painelSenha->show();
    HabilitaModulos(false);
    m_senha->clear();
    m_usuario->setFocus();
    painelNoLogoff();
    m_logoff->hide();
    // The form is chosen again from the current users, not from what was true at the last login.
    definirModoSenha();
}
