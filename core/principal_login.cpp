// The main window's login panel: login, logoff, the first user of a new
// database, and the password of a user who had none.
#include "core/principal.h"

#include "core/atualiza.h"
#include "modelo/dm.h"
#include "core/login.h"
#include "modelo/log_erros.h"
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
    PnSenha = new QGroupBox(TituloSenha, this);
    PnSenha->setObjectName(QStringLiteral("PnSenha"));
    auto* form = new QFormLayout(PnSenha);

    LabelAviso = new QLabel(AvisoPrimeiro, PnSenha);
    LabelAviso->setObjectName(QStringLiteral("LabelAviso"));
    LabelAviso->setWordWrap(true);
    LabelAviso->hide();
    form->addRow(LabelAviso);

    Edit1 = new QLineEdit(PnSenha);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(LarguraUsuario);
    form->addRow(QStringLiteral("Usuário"), Edit1);
    Edit2 = new QLineEdit(PnSenha);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha"), Edit2);
    Edit3 = new QLineEdit(PnSenha);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Confirme a senha"), Edit3);
    form->setRowVisible(Edit3, false);

    auto* botoes = new QHBoxLayout;
    Image14 = new QToolButton(PnSenha);
    Image14->setObjectName(QStringLiteral("Image14"));
    Image14->setText(QStringLiteral("Acessar"));
    Image14->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Image14->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Image12 = new QToolButton(PnSenha);
    Image12->setObjectName(QStringLiteral("Image12"));
    Image12->setText(QStringLiteral("Sair"));
    Image12->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Image12->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botoes->addStretch();
    botoes->addWidget(Image14);
    botoes->addWidget(Image12);
    form->addRow(botoes);

    connect(Image14, &QToolButton::clicked, this, &TFrmPrincipal::Image14Click);
    connect(Image12, &QToolButton::clicked, this, &TFrmPrincipal::Image12Click);
    // Enter in any edit acts as "Acessar".
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        connect(e, &QLineEdit::returnPressed, this, &TFrmPrincipal::Image14Click);
    return PnSenha;
}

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
    PnSenha->setTitle(primeiro ? TituloPrimeiro : TituloSenha);
    LabelAviso->setVisible(primeiro);
    if (auto* form = qobject_cast<QFormLayout*>(PnSenha->layout()))
        form->setRowVisible(Edit3, primeiro);
    Edit3->clear();
}

void TFrmPrincipal::Image14Click()
{
    if (!dmDados)
        return;
    if (m_primeiroUsuario) {
        criarPrimeiroUsuario();
        return;
    }
    login::Tentativa t;
    try {
        t = login::entrar(*dmDados->TblSeguranca, Edit1->text(), Edit2->text());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return;
    }
    switch (t.resultado) {
    case login::Resultado::UsuarioNaoExiste:
        dialogos().erro(login::UsuarioNaoExiste);
        Edit1->clear();
        Edit2->clear();
        break;
    case login::Resultado::SenhaIncorreta:
        dialogos().erro(login::SenhaIncorreta);
        Edit2->clear();
        break;
    case login::Resultado::Entrou:
        if (t.semSenha)
            pedirSenhaNova(t.usuario.codigo);
        Edit2->clear();
        PnSenha->hide();
        HabilitaModulos(true);
        Label48->show();
        break;
    }
    aposTentativa();
}

void TFrmPrincipal::aposTentativa()
{
    // Whatever the outcome, with the level the attempt left.
    if (m_verificador) {
        try {
            m_verificador->verificarAposLogin();
        } catch (const std::exception& e) {
            logerros::registrarIgnorado(QStringLiteral("Login: verificação de atualização"), e);
        }
    }
    painelAposLogin();
    dmDados->Leitura();
}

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

void TFrmPrincipal::criarPrimeiroUsuario()
{
    const QString erro = login::validarNovoUsuario(Edit1->text(), Edit2->text(), Edit3->text());
    if (!erro.isEmpty()) {
        dialogos().erro(erro);
        return;
    }
    bool criado = false;
    try {
        criado = login::criarPrimeiroUsuario(*dmDados->TblSeguranca, Edit1->text(), Edit2->text());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return;
    }
    definirModoSenha();
    if (!criado) {
        dialogos().aviso(QStringLiteral("Já existe um usuário cadastrado. Informe usuário e senha."));
        Edit2->clear();
        return;
    }
    // The new user logs in at once.
    Image14Click();
}

void TFrmPrincipal::Label48Click()
{
    if (!dialogos().simNao(login::ConfirmaLogoff))
        return;
    sessao::logoff();
    PnSenha->show();
    HabilitaModulos(false);
    Edit2->clear();
    Edit1->setFocus();
    painelNoLogoff();
    Label48->hide();
    definirModoSenha();
}
