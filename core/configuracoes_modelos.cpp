#include "core/configuracoes_modelos.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/editor_rtf.h"
#include "platform/ui/fonte_dados.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

AbaModelos::AbaModelos(QWidget* pai) : QWidget(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblModelos))
{
    db::Table& t = m_ds->tabela();
    auto* v = new QVBoxLayout(this);

    auto* grupo = new QGroupBox(QStringLiteral("Localizar Contrato"), this);
    auto* gl = new QHBoxLayout(grupo);
    m_localizar = new ui::ComboLookup(grupo);
    m_localizar->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_localizar->setLista(t, campos::Modelos::Nome, campos::Modelos::Nome);
    gl->addWidget(m_localizar, 1);
    v->addWidget(grupo);

    auto* linhaNome = new QHBoxLayout;
    linhaNome->addWidget(new QLabel(QStringLiteral("Nome do Contrato"), this));
    m_nome = new ui::EditDados(*m_ds, campos::Modelos::Nome, this);
    m_nome->setObjectName(QStringLiteral("Nome"));
    linhaNome->addWidget(m_nome, 1);
    v->addLayout(linhaNome);

    v->addWidget(new QLabel(QStringLiteral("Cláusulas"), this));
    m_clausulas = new ui::EditorRtf(*m_ds, campos::Modelos::Clausulas, this);
    m_clausulas->setObjectName(QStringLiteral("DBRichEdit2"));
    m_clausulas->setBarraVisivel(false); // the tab's own buttons
    v->addWidget(m_clausulas, 1);

    auto* botoes = new QHBoxLayout;
    auto botao = [&](const char* legenda, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setFocusPolicy(Qt::NoFocus); // the clauses keep their selection
        botoes->addWidget(b);
        return b;
    };
    connect(botao("Fonte", "JvXPButton3"), &QPushButton::clicked, this, &AbaModelos::fonteClausulas);
    connect(botao("À Esquerda", "JvXPButton9"), &QPushButton::clicked, this, [this] { alinhar(1); });
    connect(botao("Centralizar", "JvXPButton8"), &QPushButton::clicked, this, [this] { alinhar(3); });
    connect(botao("À Direita", "JvXPButton7"), &QPushButton::clicked, this, [this] { alinhar(2); });
    connect(botao("Justificar", "JvXPButton10"), &QPushButton::clicked, this, [this] { alinhar(4); });
    botoes->addStretch(1);
    connect(botao("Novo", "Button1"), &QPushButton::clicked, this, &AbaModelos::novo);
    connect(botao("Salvar", "Button2"), &QPushButton::clicked, this, &AbaModelos::salvar);
    connect(botao("Excluir", "Button3"), &QPushButton::clicked, this, &AbaModelos::excluir);
    v->addLayout(botoes);

    connect(m_localizar, &ui::ComboLookup::chaveEscolhida, this,
            [this](const QVariant& chave) { localizar(chave.toString()); });
    connect(&t, &db::Table::registroMudou, this, &AbaModelos::mostrarNome);
    connect(&t, &db::Table::estadoMudou, this, &AbaModelos::mostrarNome);
    mostrarNome();
}

AbaModelos::~AbaModelos() = default;

void AbaModelos::mostrarNome()
{
    db::Table& t = m_ds->tabela();
    QVariant nome;
    try {
        if (t.active() && t.state() == db::Estado::Navegacao && !t.isEmpty())
            nome = t.campo(campos::Modelos::Nome).value();
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Configurações de modelos: modelo atual"), e);
    }
    m_localizar->setValorChave(nome);
}

void AbaModelos::localizar(const QString& nomeModelo)
{
    db::Table& t = m_ds->tabela();
    if (!m_ds->gravarControles())
        return;
    if (ui::executarAcao([&] { return t.locate(campos::Modelos::Nome, nomeModelo); }))
        localizado();
    mostrarNome();
}

void AbaModelos::localizado()
{
    db::Table& t = m_ds->tabela();
    try {
        if (!t.active() || t.isEmpty() || !t.campo(campos::Modelos::Justificado).asBoolean())
            return;
    } catch (const db::Erro&) {
        return;
    }
    // Already justified where the cursor stands: nothing to change.
    if (ui::alinhamentoAtual(*m_clausulas->texto()) == int(ui::AlinhamentoParagrafo::Justificado))
        return;
    if (!m_ds->iniciarEdicao())
        return;
    m_clausulas->alinhar(int(ui::AlinhamentoParagrafo::Justificado));
}

void AbaModelos::novo()
{
    db::Table& t = m_ds->tabela();
    if (!m_ds->gravarControles())
        return;
    if (ui::executarAcao([&] { return t.insert(); }))
        m_nome->setFocus();
}

bool AbaModelos::salvar()
{
    if (!m_ds->editando())
        return true;
    return m_ds->salvar();
}

void AbaModelos::excluir()
{
    db::Table& t = m_ds->tabela();
    if (!t.active() || (t.state() != db::Estado::Insercao && t.isEmpty()))
        return;
    if (!dialogos().simNao(PerguntaExcluirModelo))
        return;
    ui::executarAcao([&] { return t.remove(); });
    mostrarNome();
}

void AbaModelos::alinhar(int alinhamento)
{
    if (alinhamento < 1 || alinhamento > 4)
        return;
    db::Table& t = m_ds->tabela();
    if (!m_ds->iniciarEdicao())
        return;
    ui::executarAcao([&] {
        t.campo(campos::Modelos::Justificado).setAsBoolean(alinhamento == int(ui::AlinhamentoParagrafo::Justificado));
        return true;
    });
    m_clausulas->alinhar(alinhamento);
}

void AbaModelos::fonteClausulas()
{
    if (!m_ds->podeAlterar())
        return;
    m_clausulas->formatarFonte();
}

bool AbaModelos::pendente() const
{
    return pendenteEm(*m_ds);
}

void AbaModelos::descartarPendente()
{
    descartarEm(*m_ds);
}

} // namespace configuracoes
