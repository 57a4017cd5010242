#include "core/configuracoes.h"

#include "core/aberturas.h"
#include "core/configuracoes_acessos.h"
#include "core/configuracoes_boleto.h"
#include "core/configuracoes_caixas.h"
#include "core/configuracoes_condominios.h"
#include "core/configuracoes_email.h"
#include "core/configuracoes_listas.h"
#include "core/configuracoes_modelos.h"
#include "core/configuracoes_parametros.h"
#include "core/configuracoes_regras.h"
#include "core/configuracoes_usuarios.h"
#include "core/dados_empresa.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/fonte_dados.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

TFrmConfiguracoes* FrmConfiguracoes = nullptr;

namespace configuracoes {

namespace {

const QString PerguntaFecharSemParametros = QStringLiteral(
    "Os parâmetros não foram salvos. Deseja fechar as configurações mesmo assim, perdendo as alterações?");
const QString PerguntaSalvarPendencias =
    QStringLiteral("Há alterações que ainda não foram salvas nas configurações. Deseja salvá-las?");

} // namespace

} // namespace configuracoes

using namespace configuracoes;

TFrmConfiguracoes::TFrmConfiguracoes(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint),
      m_guarda(std::make_unique<GuardaUsuarios>(*dmDados)),
      m_dsParametros(std::make_unique<ui::FonteDados>(*dmDados->TblConfiguracoes))
{
    setObjectName(QStringLiteral("FrmConfiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));
    setFixedSize(792, 566);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    montar();
    FrmConfiguracoes = this;
}

TFrmConfiguracoes::~TFrmConfiguracoes()
{
    // Destroyed without being closed (the program ending with the form open):
    // the parameter row is still posted, and no table of the data module is
    // left in edit state by this form.
    if (m_dsParametros->editando()) {
        try {
            m_dsParametros->tabela().post();
        } catch (...) {
            logerros::registrarIgnorado(QStringLiteral("Configurações: gravar os parâmetros ao fechar"));
        }
        descartarEm(*m_dsParametros);
    }
    for (Pendencia* p : std::as_const(m_pendencias))
        p->descartarPendente();
    if (FrmConfiguracoes == this)
        FrmConfiguracoes = nullptr;
}

void TFrmConfiguracoes::montar()
{
    auto* v = new QVBoxLayout(this);
    m_menu = montarMenu();
    v->addWidget(m_menu);

    auto* centro = new QHBoxLayout;
    m_listas = new PainelListas(this);
    m_senhas = new PainelSenhas(this);
    m_acessos = new PainelAcessos(this);
    m_senhas->hide();
    m_acessos->hide();
    auto* area = new QVBoxLayout;
    area->addWidget(m_listas, 1);
    area->addWidget(m_senhas, 1);
    area->addWidget(m_acessos, 1);
    centro->addLayout(area, 1);
    m_outras = montarOutras();
    centro->addWidget(m_outras);
    v->addLayout(centro, 1);

    m_parametros = montarParametros();
    m_parametros->hide();
    v->addWidget(m_parametros, 1);

    connect(m_senhas, &PainelSenhas::fechado, this, [this] { painelLateral(false); });
    connect(m_acessos, &PainelAcessos::fechado, this, [this] { painelLateral(false); });
    m_pendencias = {m_listas, m_modelos, m_caixas, m_condominios, m_boleto, m_email, m_senhas, m_acessos};
}

QWidget* TFrmConfiguracoes::montarMenu()
{
    auto* menu = new QWidget(this);
    menu->setObjectName(QStringLiteral("Menu"));
    auto* h = new QHBoxLayout(menu);
    h->setContentsMargins(0, 0, 0, 0);
    QToolButton* atualizar =
        botaoImagem(QStringLiteral("Atualizar"), QStringLiteral("Image4"), QStyle::SP_BrowserReload, menu);
    QToolButton* sair =
        botaoImagem(QStringLiteral("Sair"), QStringLiteral("Image6"), QStyle::SP_DialogCloseButton, menu);
    h->addWidget(atualizar);
    h->addWidget(sair);
    h->addStretch(1);
    connect(atualizar, &QToolButton::clicked, this, &TFrmConfiguracoes::atualizar);
    connect(sair, &QToolButton::clicked, this, &QWidget::close);
    return menu;
}

QGroupBox* TFrmConfiguracoes::montarOutras()
{
    auto* grupo = new QGroupBox(QStringLiteral("Outras Configurações"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* v = new QVBoxLayout(grupo);
    QToolButton* dados =
        botaoImagem(QStringLiteral("Dados da Imobiliária"), QStringLiteral("Image10"), QStyle::SP_DirHomeIcon, grupo);
    QToolButton* corretores =
        botaoImagem(QStringLiteral("Corretores"), QStringLiteral("Image1"), QStyle::SP_FileDialogContentsView, grupo);
    QToolButton* parametros =
        botaoImagem(QStringLiteral("Parâmetros"), QStringLiteral("Image3"), QStyle::SP_FileDialogDetailedView, grupo);
    QToolButton* senhas =
        botaoImagem(QStringLiteral("Senhas"), QStringLiteral("Image7"), QStyle::SP_DialogYesButton, grupo);
    QToolButton* acessos =
        botaoImagem(QStringLiteral("Acessos"), QStringLiteral("Image9"), QStyle::SP_DialogApplyButton, grupo);
    for (QToolButton* b : {dados, corretores, parametros, senhas, acessos}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // One width, and never below the caption's (a wider font needs more).
        b->setMinimumWidth(std::max(170, b->sizeHint().width()));
        v->addWidget(b);
    }
    v->addStretch(1);
    corretores->setEnabled(aberturas::disponivel(aberturas::nome::Corretores));
    connect(dados, &QToolButton::clicked, this, &TFrmConfiguracoes::abrirDadosImobiliaria);
    connect(corretores, &QToolButton::clicked, this, &TFrmConfiguracoes::abrirCorretores);
    connect(parametros, &QToolButton::clicked, this, &TFrmConfiguracoes::mostrarParametros);
    connect(senhas, &QToolButton::clicked, this, &TFrmConfiguracoes::mostrarSenhas);
    connect(acessos, &QToolButton::clicked, this, &TFrmConfiguracoes::mostrarAcessos);
    return grupo;
}

QWidget* TFrmConfiguracoes::montarParametros()
{
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PnParametros"));
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    m_abas = new QTabWidget(painel);
    m_abas->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(m_abas);
    ui::FonteDados& ds = *m_dsParametros;
    m_modelos = new AbaModelos;
    m_caixas = new AbaCaixas;
    m_condominios = new AbaCondominios;
    m_boleto = new AbaBoleto;
    m_email = new AbaEmail;
    adicionarAba(criarAbaJuros(ds, nullptr), QStringLiteral("Juros"), true);
    adicionarAba(criarAbaMulta(ds, nullptr), QStringLiteral("Multa Moratória"), true);
    adicionarAba(criarAbaInstrucoes(ds, nullptr), QStringLiteral("Instruções de Pagamento"), true);
    adicionarAba(m_modelos, QStringLiteral("Modelos de Contrato"), true);
    adicionarAba(m_caixas, QStringLiteral("Caixa"), true);
    adicionarAba(m_condominios, QStringLiteral("Condomínios"), false);
    adicionarAba(criarAbaDiversos(ds, nullptr), QStringLiteral("Diversos"), true);
    adicionarAba(m_boleto, QStringLiteral("Boleto Bancário"), true);
    adicionarAba(criarAbaMargens(nullptr), QStringLiteral("Margens Boleto Matricial"), false);
    adicionarAba(criarAbaCarta(ds, nullptr), QStringLiteral("Carta de Cobrança"), true);
    adicionarAba(m_email, QStringLiteral("Configuração de E-mail"), false);
    return painel;
}

void TFrmConfiguracoes::adicionarAba(QWidget* conteudo, const QString& titulo, bool comOk)
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    conteudo->setParent(pagina);
    v->addWidget(conteudo, 1);
    QPushButton* ok = nullptr;
    if (comOk) {
        ok = new QPushButton(QStringLiteral("Ok"), pagina);
        ok->setObjectName(QStringLiteral("Ok"));
        ok->setFlat(true);
        ok->setCursor(Qt::PointingHandCursor);
        v->addWidget(ok, 0, Qt::AlignRight | Qt::AlignBottom);
        connect(ok, &QPushButton::clicked, this, &TFrmConfiguracoes::okParametros);
    }
    m_oks.append(ok);
    m_abas->addTab(pagina, titulo);
}

QWidget* TFrmConfiguracoes::aba(Aba a) const
{
    return m_abas->widget(int(a));
}

QPushButton* TFrmConfiguracoes::botaoOk(Aba a) const
{
    return m_oks.value(int(a));
}

// ---- Life of the form -----------------------------------------------------------

void TFrmConfiguracoes::showEvent(QShowEvent* evento)
{
    if (!evento->spontaneous())
        ui::ajustarAoConteudo(*this);
    QWidget::showEvent(evento);
    if (evento->spontaneous())
        return;
    // FormShow: the first tab, the parameter row in edit state, the located template.
    m_abas->setCurrentIndex(0);
    editarParametros(*dmDados->TblConfiguracoes);
    m_modelos->localizado();
}

void TFrmConfiguracoes::closeEvent(QCloseEvent* evento)
{
    // The parameter row is posted on close, as "Ok" does.
    if (m_dsParametros->editando() && !m_dsParametros->salvar()) {
        if (!dialogos().simNao(PerguntaFecharSemParametros, {}, Icone::Aviso, false)) {
            evento->ignore();
            return;
        }
        descartarEm(*m_dsParametros);
    }
    if (!resolverPendencias()) {
        // Nothing is lost: the row stays in edit state for the clerk.
        editarParametros(*dmDados->TblConfiguracoes);
        evento->ignore();
        return;
    }
    evento->accept();
}

bool TFrmConfiguracoes::resolverPendencias()
{
    bool alguma = false;
    for (Pendencia* p : std::as_const(m_pendencias))
        alguma = alguma || p->pendente();
    if (alguma) {
        switch (dialogos().simNaoCancelar(PerguntaSalvarPendencias)) {
        case Resposta::Sim:
            for (Pendencia* p : std::as_const(m_pendencias))
                if (p->pendente() && !p->salvarPendente())
                    return false;
            break;
        case Resposta::Nao:
            break;
        case Resposta::Cancelar:
            return false;
        }
    }
    // Whatever is still in edit state (an untouched new record, or what the
    // clerk chose not to save) is dropped: the tables stay with the data module.
    for (Pendencia* p : std::as_const(m_pendencias))
        p->descartarPendente();
    return true;
}

// ---- Buttons -----------------------------------------------------------------------

void TFrmConfiguracoes::atualizar()
{
    m_listas->atualizar();
}

void TFrmConfiguracoes::mostrarParametros()
{
    m_listas->hide();
    m_menu->hide();
    m_outras->hide();
    m_parametros->show();
}

bool TFrmConfiguracoes::okParametros()
{
    if (m_dsParametros->editando() && !m_dsParametros->salvar())
        return false;
    m_parametros->hide();
    m_listas->show();
    m_menu->show();
    m_outras->show();
    // The row goes back into edit state for the rest of the form's life.
    editarParametros(*dmDados->TblConfiguracoes);
    return true;
}

void TFrmConfiguracoes::painelLateral(bool aberto)
{
    m_outras->setEnabled(!aberto);
    m_listas->setEnabled(!aberto);
    m_menu->setEnabled(!aberto);
    m_listas->setVisible(!aberto);
    if (!aberto) {
        m_senhas->hide();
        m_acessos->hide();
    }
}

void TFrmConfiguracoes::mostrarSenhas()
{
    m_acessos->hide();
    painelLateral(true);
    m_senhas->abrir();
    m_senhas->show();
}

void TFrmConfiguracoes::mostrarAcessos()
{
    m_senhas->hide();
    painelLateral(true);
    m_acessos->abrir();
    m_acessos->show();
}

void TFrmConfiguracoes::abrirDadosImobiliaria()
{
    // A window of its own, beside the settings (it outlives them).
    abrirDados(parentWidget() ? parentWidget() : this);
}

void TFrmConfiguracoes::abrirCorretores()
{
    aberturas::abrir(aberturas::nome::Corretores, this);
}
