#include "core/configuracoes_caixas.h"

#include "core/aberturas.h"
#include "core/configuracoes.h"
#include "core/configuracoes_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

AbaCaixas::AbaCaixas(QWidget* pai) : QWidget(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblCaixas))
{
    db::Table& t = m_ds->tabela();
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Caixa"), this), 0, 0);
    m_escolha = new ui::ComboLookup(this);
    m_escolha->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_escolha->setLista(t, campos::Caixas::Codigo, campos::Caixas::Nome);
    g->addWidget(m_escolha, 0, 1);
    auto* rotuloNome = new QLabel(QStringLiteral("Nome do Caixa"), this);
    g->addWidget(rotuloNome, 1, 0);
    m_nome = new ui::EditDados(*m_ds, campos::Caixas::Nome, this);
    m_nome->setObjectName(QStringLiteral("DBEdit17"));
    rotuloNome->setBuddy(m_nome);
    g->addWidget(m_nome, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    auto* botoes = new QHBoxLayout;
    auto botao = [&](const char* legenda, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), this);
        b->setObjectName(QString::fromUtf8(nome));
        botoes->addWidget(b);
        return b;
    };
    m_alterar = botao("&Alterar", "Button4");
    m_novo = botao("&Novo", "Button5");
    m_cancelar = botao("&Cancelar", "Button7");
    m_salvar = botao("&Salvar", "Button6");
    m_excluir = botao("&Excluir", "Button8");
    botoes->addStretch(1);
    v->addLayout(botoes);
    connect(m_alterar, &QPushButton::clicked, this, &AbaCaixas::alterar);
    connect(m_novo, &QPushButton::clicked, this, &AbaCaixas::novo);
    connect(m_cancelar, &QPushButton::clicked, this, &AbaCaixas::cancelar);
    connect(m_salvar, &QPushButton::clicked, this, &AbaCaixas::salvar);
    connect(m_excluir, &QPushButton::clicked, this, &AbaCaixas::excluir);

    auto* outros = new QHBoxLayout;
    QToolButton* plano =
        botaoImagem(QStringLiteral("Plano de Contas"), QStringLiteral("Image13"), QStyle::SP_FileDialogListView, this);
    QToolButton* fornecedores =
        botaoImagem(QStringLiteral("Fornecedores"), QStringLiteral("Image15"), QStyle::SP_DirHomeIcon, this);
    plano->setEnabled(aberturas::disponivel(aberturas::nome::PlanoDeContas));
    fornecedores->setEnabled(aberturas::disponivel(aberturas::nome::Fornecedores));
    connect(plano, &QToolButton::clicked, this, [this] { aberturas::abrir(aberturas::nome::PlanoDeContas, window()); });
    connect(fornecedores, &QToolButton::clicked, this,
            [this] { aberturas::abrir(aberturas::nome::Fornecedores, window()); });
    outros->addWidget(plano);
    outros->addWidget(fornecedores);
    outros->addStretch(1);
    v->addLayout(outros);
    v->addStretch(1);

    connect(m_escolha, &ui::ComboLookup::chaveEscolhida, this, &AbaCaixas::escolher);
    connect(&t, &db::Table::registroMudou, this, &AbaCaixas::mostrarEscolha);
    connect(&t, &db::Table::estadoMudou, this, &AbaCaixas::mostrarEscolha);
    modoEdicao(false);
    mostrarEscolha();
}

AbaCaixas::~AbaCaixas() = default;

void AbaCaixas::modoEdicao(bool ligado)
{
    m_nome->setEnabled(ligado);
    m_salvar->setEnabled(ligado);
    m_cancelar->setEnabled(ligado);
}

void AbaCaixas::mostrarEscolha()
{
    db::Table& t = m_ds->tabela();
    QVariant codigo;
    try {
        if (t.active() && t.state() == db::Estado::Navegacao && !t.isEmpty())
            codigo = t.campo(campos::Caixas::Codigo).value();
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Configurações de caixas: caixa atual"), e);
    }
    m_escolha->setValorChave(codigo);
}

void AbaCaixas::escolher(const QVariant& codigo)
{
    db::Table& t = m_ds->tabela();
    ui::executarAcao([&] { return t.locate(campos::Caixas::Codigo, codigo); });
    mostrarEscolha();
}

void AbaCaixas::alterar()
{
    db::Table& t = m_ds->tabela();
    modoEdicao(true);
    ui::executarAcao([&] { return t.edit(); });
    m_nome->setFocus();
}

void AbaCaixas::novo()
{
    db::Table& t = m_ds->tabela();
    modoEdicao(true);
    ui::executarAcao([&] { return t.insert(); });
    m_nome->setFocus();
}

void AbaCaixas::cancelar()
{
    descartarEm(*m_ds);
    modoEdicao(false);
}

bool AbaCaixas::salvar()
{
    if (m_ds->editando() && !m_ds->salvar())
        return false;
    modoEdicao(false);
    return true;
}

void AbaCaixas::excluir()
{
    if (excluirCaixa(*dmDados) == ExclusaoCaixa::Excluida)
        modoEdicao(false);
    mostrarEscolha();
}

bool AbaCaixas::pendente() const
{
    return pendenteEm(*m_ds);
}

} // namespace configuracoes
