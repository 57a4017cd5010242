#include "core/configuracoes_email.h"

#include "core/configuracoes_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/os/segredos.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

AbaEmail::AbaEmail(QWidget* pai) : QWidget(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblCfgEmail))
{
    db::Table& t = m_ds->tabela();
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    auto* smtp = new ui::EditDados(*m_ds, campos::CfgEmail::Smtp, this);
    smtp->setObjectName(QStringLiteral("Smtp"));
    auto* porta = new ui::EditNumero(*m_ds, campos::CfgEmail::Porta, this);
    porta->setObjectName(QStringLiteral("Porta"));
    porta->setCasas(0);
    porta->setMaximumWidth(90);
    auto* usuario = new ui::EditDados(*m_ds, campos::CfgEmail::Usuario, this);
    usuario->setObjectName(QStringLiteral("Usuario"));
    // Not bound: the stored password never comes back to the screen.
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("Senha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setPlaceholderText(QStringLiteral("(digite somente para trocar a senha)"));
    f->addRow(QStringLiteral("SMTP (Host)"), smtp);
    f->addRow(QStringLiteral("Porta"), porta);
    f->addRow(QStringLiteral("Usuário"), usuario);
    f->addRow(QStringLiteral("Senha"), m_senha);
    // Off unless the clerk marks it: without it a server that offers no
    // encryption is refused and the password never goes in clear.
    m_semCriptografia = new ui::CaixaMarcarDados(*m_ds, campos::CfgEmail::PermitirSemCriptografia,
                                                 QStringLiteral("Permitir envio sem criptografia"), this);
    m_semCriptografia->setObjectName(QStringLiteral("PermitirSemCriptografia"));
    m_semCriptografia->setToolTip(
        QStringLiteral("Somente para servidores que não aceitam conexão segura: a senha e as mensagens "
                       "passam pela rede sem proteção."));
    f->addRow(QString(), m_semCriptografia);
    v->addLayout(f);
    auto* mensagem = new ui::MemoDados(*m_ds, campos::CfgEmail::Mensagem, this);
    mensagem->setObjectName(QStringLiteral("Mensagem"));
    auto* fm = new QFormLayout;
    fm->addRow(QStringLiteral("Mensagem Padrão"), mensagem);
    v->addLayout(fm, 1);
    auto* linha = new QHBoxLayout;
    m_salvar = new QPushButton(QStringLiteral("Salvar"), this);
    m_salvar->setObjectName(QStringLiteral("SpeedButton2"));
    linha->addStretch(1);
    linha->addWidget(m_salvar);
    v->addLayout(linha);

    connect(m_salvar, &QPushButton::clicked, this, &AbaEmail::salvar);
    // A password typed is a change of the account, like any other.
    connect(m_senha, &QLineEdit::textEdited, this, [this] {
        if (!m_ds->editando())
            m_ds->iniciarEdicao();
    });
    // Another record, or the edit dropped: the typed password goes with it.
    // (A record put into edit state is re-read: that keeps what was typed.)
    auto limpar = [this] {
        if (!m_ds->editando())
            m_senha->clear();
    };
    connect(&t, &db::Table::registroMudou, this, limpar);
    connect(&t, &db::Table::estadoMudou, this, limpar);
}

AbaEmail::~AbaEmail() = default;

bool AbaEmail::salvar()
{
    db::Table& t = m_ds->tabela();
    if (!t.active() || !m_ds->gravarControles())
        return false;
    try {
        QString armazenada;
        if (m_ds->editando() || !t.isEmpty())
            armazenada = t.campo(campos::CfgEmail::Senha).asString();
        const std::optional<QString> nova = senhaEmailParaGravar(armazenada, m_senha->text());
        if (!m_ds->editando()) {
            if (!nova)
                return true; // nothing changed
            if (!m_ds->iniciarEdicao())
                return false;
        }
        if (nova)
            t.campo(campos::CfgEmail::Senha).setAsString(*nova);
    } catch (const segredos::ErroSegredo& e) {
        dialogos().erro(e.mensagem());
        return false;
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
        return false;
    }
    if (!m_ds->salvar())
        return false;
    m_senha->clear();
    return true;
}

bool AbaEmail::pendente() const
{
    return pendenteEm(*m_ds) || !m_senha->text().isEmpty();
}

void AbaEmail::descartarPendente()
{
    descartarEm(*m_ds);
    m_senha->clear();
}

} // namespace configuracoes
