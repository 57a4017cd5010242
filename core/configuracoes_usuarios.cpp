#include "core/configuracoes_usuarios.h"

#include "core/configuracoes_combo.h"
#include "core/configuracoes_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

QString ajudaNivel()
{
    return QStringLiteral("O nível de acesso é o responsável por determinar quais módulos o usuário terá acesso.\r"
                          "\r"
                          "Exemplo: Se a janela de imóveis foi configurado com o acesso 7,\r"
                          "somente os usuário com permissão maior ou igual a 7 acessarão os dados dos imóveis.");
}

namespace {

QStringList niveis()
{
    QStringList l;
    for (int i = 0; i <= 10; ++i)
        l << QString::number(i);
    return l;
}

QToolButton* ajuda(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromUtf8(nome));
    b->setText(QStringLiteral("?"));
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, pai, [texto] { dialogos().informacao(texto); });
    return b;
}

QLineEdit* senhaEdit(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromUtf8(nome));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

PainelSenhas::PainelSenhas(QWidget* pai) : QWidget(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblSeguranca))
{
    setObjectName(QStringLiteral("PnSenha"));
    auto* h = new QHBoxLayout(this);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Usuários Cadastrados"), this));
    m_grade = new ui::GradeDados(this);
    m_grade->setObjectName(QStringLiteral("DBGrid6"));
    auto* modelo = new ui::ModeloGrade(*m_ds, m_grade);
    modelo->setColunas({ui::ColunaGrade(campos::Security::Usuario, QStringLiteral("Usuário"), 180)});
    m_grade->setModelo(modelo);
    m_grade->aplicarLarguras();
    esquerda->addWidget(m_grade, 1);
    h->addLayout(esquerda, 1);

    auto* direita = new QVBoxLayout;
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nível de Acesso"), this), 0, 0);
    m_nivel = new ComboDados(*m_ds, campos::Security::Nivel, niveis(), false, this);
    m_nivel->setObjectName(QStringLiteral("DBComboBox3"));
    g->addWidget(m_nivel, 0, 1);
    g->addWidget(ajuda("JvXPButton2", ajudaNivel(), this), 0, 2);
    m_leitura = new ui::CaixaMarcarDados(*m_ds, campos::Security::Leitura, QStringLiteral("Somente Leitura"), this);
    m_impressao =
        new ui::CaixaMarcarDados(*m_ds, campos::Security::Impressao, QStringLiteral("Impressão Restrita"), this);
    m_exclusivo =
        new ui::CaixaMarcarDados(*m_ds, campos::Security::Exclusivo, QStringLiteral("Acesso Exclusivo"), this);
    m_leitura->setObjectName(QStringLiteral("Leitura"));
    m_impressao->setObjectName(QStringLiteral("Impressao"));
    m_exclusivo->setObjectName(QStringLiteral("Exclusivo"));
    g->addWidget(m_leitura, 1, 0, 1, 2);
    g->addWidget(ajuda("JvXPButton4", AjudaLeitura, this), 1, 2);
    g->addWidget(m_impressao, 2, 0, 1, 2);
    g->addWidget(ajuda("JvXPButton5", AjudaImpressao, this), 2, 2);
    g->addWidget(m_exclusivo, 3, 0, 1, 2);
    g->addWidget(ajuda("JvXPButton6", AjudaExclusivo, this), 3, 2);
    direita->addLayout(g);

    auto* grupo = new QGroupBox(QStringLiteral("Alterar Senha"), this);
    auto* gs = new QGridLayout(grupo);
    m_atual = senhaEdit("Edit1", grupo);
    m_nova = senhaEdit("Edit2", grupo);
    m_repetida = senhaEdit("Edit3", grupo);
    gs->addWidget(new QLabel(QStringLiteral("Informe a senha atual"), grupo), 0, 0);
    gs->addWidget(m_atual, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Informe a nova senha"), grupo), 1, 0);
    gs->addWidget(m_nova, 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Repita a nova senha"), grupo), 2, 0);
    gs->addWidget(m_repetida, 2, 1);
    m_alterar = new QPushButton(QStringLiteral("Alterar"), grupo);
    m_alterar->setObjectName(QStringLiteral("JvXPButton1"));
    gs->addWidget(m_alterar, 3, 1, Qt::AlignRight);
    direita->addWidget(grupo);
    direita->addStretch(1);

    auto* botoes = new QHBoxLayout;
    m_novo = botaoImagem(QStringLiteral("Novo"), QStringLiteral("Image5"), QStyle::SP_FileIcon, this);
    m_salvar = botaoImagem(QStringLiteral("Salvar"), QStringLiteral("Image8"), QStyle::SP_DialogSaveButton, this);
    m_sair = botaoImagem(QStringLiteral("Sair"), QStringLiteral("Image11"), QStyle::SP_DialogCloseButton, this);
    botoes->addStretch(1);
    botoes->addWidget(m_novo);
    botoes->addWidget(m_salvar);
    botoes->addWidget(m_sair);
    direita->addLayout(botoes);
    h->addLayout(direita, 1);

    connect(m_novo, &QToolButton::clicked, this, &PainelSenhas::novo);
    connect(m_salvar, &QToolButton::clicked, this, &PainelSenhas::salvar);
    connect(m_sair, &QToolButton::clicked, this, &PainelSenhas::sair);
    connect(m_alterar, &QPushButton::clicked, this, &PainelSenhas::alterarSenha);
    abrir();
}

PainelSenhas::~PainelSenhas() = default;

void PainelSenhas::abrir()
{
    const bool administra = administraUsuarios();
    // Below level 10 the names, levels and flags are only shown.
    m_ds->setSomenteLeitura(!administra);
    m_grade->setPermiteInserir(administra);
    m_novo->setEnabled(administra);
    limparSenhas();
}

void PainelSenhas::novo()
{
    if (!administraUsuarios()) {
        dialogos().erro(SomenteNivel10);
        return;
    }
    db::Table& t = m_ds->tabela();
    if (!m_grade->confirmarCelula() || !m_ds->gravarControles())
        return;
    if (!ui::executarAcao([&] { return t.insert(); }))
        return;
    limparSenhas();
    m_grade->setFocus();
    const int linha = m_grade->modeloGrade()->linhaAtual();
    if (linha >= 0)
        m_grade->setCurrentIndex(m_grade->model()->index(linha, 0));
}

bool PainelSenhas::salvar()
{
    db::Table& t = m_ds->tabela();
    if (!m_grade->confirmarCelula() || !m_ds->gravarControles())
        return false;
    if (t.state() == db::Estado::Insercao) {
        // A new user is created with his password.
        if (m_nova->text().isEmpty() && m_repetida->text().isEmpty()) {
            dialogos().erro(NovoUsuarioSemSenha);
            return false;
        }
        const TrocaSenha r = configuracoes::alterarSenha(t, m_atual->text(), m_nova->text(), m_repetida->text(), false);
        limparSenhas();
        return r == TrocaSenha::Alterada;
    }
    if (!m_ds->editando())
        return true;
    return m_ds->salvar();
}

void PainelSenhas::sair()
{
    limparSenhas();
    hide();
    emit fechado();
}

void PainelSenhas::alterarSenha()
{
    if (!m_grade->confirmarCelula() || !m_ds->gravarControles())
        return;
    configuracoes::alterarSenha(m_ds->tabela(), m_atual->text(), m_nova->text(), m_repetida->text());
    limparSenhas();
}

void PainelSenhas::limparSenhas()
{
    m_atual->clear();
    m_nova->clear();
    m_repetida->clear();
}

bool PainelSenhas::pendente() const
{
    return pendenteEm(*m_ds);
}

void PainelSenhas::descartarPendente()
{
    descartarEm(*m_ds);
    limparSenhas();
}

} // namespace configuracoes
