#include "core/principal.h"

#include "core/ajuda.h"
#include "core/atualiza.h"
#include "modelo/atualiza_ambiente.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "core/erros.h"
#include "core/erros_registro.h"
#include "core/inicializacao.h"
#include "core/painel_informacoes.h"
#include "core/principal_rotinas.h"
#include "modelo/permissao.h"
#include "platform/db/table.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

TFrmPrincipal* FrmPrincipal = nullptr;

namespace {

// The build date shown in the caption, taken from the compiler.
QDate dataDeCompilacao()
{
    return QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
}

// The maker's web site, opened by "Sobre" and "Tarvel Consultoria": the
// setting [Principal] SiteFabricante of the program's INI file.
QString siteFabricante()
{
    QSettings ini(atualizacao::arquivoConfiguracao(), QSettings::IniFormat);
    return ini.value(QStringLiteral("Principal/SiteFabricante")).toString().trimmed();
}

// The window's own buttons: they open no form, so they are no openers.
struct Acao {
    const char* botao;
    const char* legenda;
    aberturas::Painel painel;
    QStyle::StandardPixmap icone; // from the desktop's own set
    void (TFrmPrincipal::*handler)();
};

const Acao acoes[] = {
    // Image40Click: abrirSeuSite()
    {"Image40", "Seu Site", aberturas::Painel::Modulos, QStyle::SP_DriveNetIcon, &TFrmPrincipal::abrirSeuSite},
    // Image41Click: reajustar()
    {"Image41", "Reajustes", aberturas::Painel::Modulos, QStyle::SP_ArrowUp, &TFrmPrincipal::reajustar},
    // Image16Click: mostrarSobre()
    {"Image16", "Sobre", aberturas::Painel::Ferramentas, QStyle::SP_MessageBoxInformation,
     &TFrmPrincipal::mostrarSobre},
    // Image15Click: abrirConsultoria()
    {"Image15", "Tarvel Consultoria", aberturas::Painel::Ferramentas, QStyle::SP_ComputerIcon,
     &TFrmPrincipal::abrirConsultoria},
    // Image29Click: atualizar()
    {"Image29", "Atualizar", aberturas::Painel::Ferramentas, QStyle::SP_BrowserReload, &TFrmPrincipal::atualizar},
    // Image34Click: abrirManual()
    {"Image34", "Manual", aberturas::Painel::Ferramentas, QStyle::SP_DialogHelpButton, &TFrmPrincipal::abrirManual},
};

// The buttons' pictures: one free icon theme (Breeze), all drawn at one size;
// the desktop style's own picture only where the theme is missing.
const char* const TemaDeIcones = "breeze";
constexpr int TamanhoIcone = 32;
// Buttons per row of both panels.
constexpr int ColunasDeBotoes = 5;
struct IconeTema {
    const char* botao;
    const char* icone;
};
const IconeTema iconesTema[] = {
    {"Image11", "system-users"},                   // Clientes
    {"Image10", "go-home"},                        // Imóveis
    {"Image8", "view-financial-account-cash"},     // Caixa
    {"Image7", "view-calendar-month"},             // Aluguéis
    {"Image17", "map-flat"},                       // Loteamentos
    {"Image20", "view-grid"},                      // Lotes
    {"Image25", "view-calendar-list"},             // Parcelamento
    {"Image22", "document-sign"},                  // Promissória
    {"Image21", "document-multiple"},              // Carnês
    {"Image9", "x-office-document"},               // Contrato
    {"Image1", "view-barcode"},                    // Boleto
    {"Image32", "view-financial-list"},            // Contas
    {"Image6", "document-new"},                    // Recibo Autom.
    {"Image26", "document-edit"},                  // Recibo
    {"Image23", "view-financial-category-income"}, // Comissões
    {"Image4", "mail-send"},                       // Divulgar Lista
    {"Image5", "view-calendar-day"},               // Agenda
    {"Image13", "office-report"},                  // Relatório
    {"Image40", "internet-web-browser"},           // Seu Site
    {"Image41", "view-statistics"},                // Reajustes
    {"Image16", "help-about"},                     // Sobre
    {"Image15", "applications-internet"},          // Tarvel Consultoria
    {"Image29", "system-software-update"},         // Atualizar
    {"Image34", "help-contents"},                  // Manual
    {"Image36", "document-export"},                // Importar/Exportar
    {"Image38", "view-history"},                   // Log de ações
    {"Image2", "configure"},                       // Configurações
};

QString iconeDoTema(const QString& botao)
{
    for (const IconeTema& i : iconesTema)
        if (botao == QLatin1String(i.botao))
            return QString::fromLatin1(i.icone);
    return {};
}

// The icon theme, unless the desktop chose one of its own; the system's icon
// folders are searched also where the platform names none.
void escolherTemaDeIcones()
{
    QStringList pastas = QIcon::themeSearchPaths();
    for (const QString& p : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                      QStandardPaths::LocateDirectory))
        if (!pastas.contains(p))
            pastas << p;
    QIcon::setThemeSearchPaths(pastas);
    const QString atual = QIcon::themeName();
    if (atual.isEmpty() || atual == QLatin1String("hicolor"))
        QIcon::setThemeName(QString::fromLatin1(TemaDeIcones));
}

// The picture of a registered button: its own, or a plain file.
int icone(const aberturas::Botao& b)
{
    return b.icone >= 0 ? b.icone : static_cast<int>(QStyle::SP_FileIcon);
}

} // namespace

TFrmPrincipal::TFrmPrincipal(QWidget* parent) : QMainWindow(parent), m_botoes(aberturas::botoes())
{
    FrmPrincipal = this;
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(tituloJanela());
    escolherTemaDeIcones();
    resize(1100, 720);
    montarJanela();
    HabilitaModulos(false);
    qApp->installEventFilter(this);
}

TFrmPrincipal::~TFrmPrincipal()
{
    qApp->removeEventFilter(this);
    if (FrmPrincipal == this)
        FrmPrincipal = nullptr;
}

QString TFrmPrincipal::tituloJanela()
{
    return QStringLiteral("Nivo Profissional - Controle Imobiliário - Compilação de ") +
           formato::data(dataDeCompilacao());
}

QToolButton* TFrmPrincipal::novoBotao(QWidget* pai, const QString& nome, const QString& legenda, int icone)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(legenda);
    const QIcon reserva = style()->standardIcon(static_cast<QStyle::StandardPixmap>(icone));
    const QString tema = iconeDoTema(nome);
    b->setIcon(tema.isEmpty() ? reserva : QIcon::fromTheme(tema, reserva));
    b->setIconSize(QSize(TamanhoIcone, TamanhoIcone));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // One width for the short captions; a longer caption gets its own width
    // (a minimum width below the caption's would let the layout cut it).
    b->setMinimumWidth(std::max(96, b->sizeHint().width()));
    return b;
}

void TFrmPrincipal::montarJanela()
{
    auto* central = new QWidget(this);
    auto* principal = new QHBoxLayout(central);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(montarPainelModulos());
    auto* versao = new QHBoxLayout;
    m_rotuloVersao = new QLabel(QStringLiteral("Versão"), central);
    m_rotuloVersao->setObjectName(QStringLiteral("Label10"));
    m_versao = new QLabel(QStringLiteral("2.35"), central);
    m_versao->setObjectName(QStringLiteral("Versao"));
    versao->addWidget(m_rotuloVersao);
    versao->addWidget(m_versao);
    versao->addStretch();
    esquerda->addLayout(versao);
    esquerda->addWidget(montarFerramentas());
    esquerda->addStretch();
    principal->addLayout(esquerda, 0);

    auto* direita = new QVBoxLayout;
    direita->addWidget(montarPainelSenha());
    m_logoff = new QLabel(QStringLiteral("<a href=\"logoff\">Logoff</a>"), central);
    m_logoff->setObjectName(QStringLiteral("Label48")); // Label48Click: logoff()
    m_logoff->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_logoff->hide();
    connect(m_logoff, &QLabel::linkActivated, this, [this] { logoff(); });
    direita->addWidget(m_logoff, 0, Qt::AlignRight);
    m_areaPainel = new QWidget(central);
    m_areaPainel->setObjectName(QStringLiteral("AreaPainel"));
    auto* areaLayout = new QVBoxLayout(m_areaPainel);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    direita->addWidget(m_areaPainel, 1);
    principal->addLayout(direita, 1);

    setCentralWidget(central);

    // The hidden item "Erro": no menu shows it, its shortcut works all the same.
    m_acaoErros = new QAction(QStringLiteral("Erro"), this);
    m_acaoErros->setObjectName(QStringLiteral("Erro1")); // Erro1Click: mostrarErros()
    m_acaoErros->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_acaoErros->setShortcutContext(Qt::WindowShortcut);
    addAction(m_acaoErros);
    connect(m_acaoErros, &QAction::triggered, this, &TFrmPrincipal::mostrarErros);
}

QWidget* TFrmPrincipal::montarPainelModulos()
{
    m_modulos = new QGroupBox(QStringLiteral("Módulos"), this);
    m_modulos->setObjectName(QStringLiteral("Panel1"));
    auto* grade = new QGridLayout(m_modulos);
    int n = 0;
    auto colocar = [&](QToolButton* b) {
        grade->addWidget(b, n / ColunasDeBotoes, n % ColunasDeBotoes);
        ++n;
    };
    for (const aberturas::Botao& m : std::as_const(m_botoes)) {
        if (m.painel != aberturas::Painel::Modulos)
            continue;
        auto* b = novoBotao(m_modulos, m.botao, m.legenda, icone(m));
        const QString nome = m.botao;
        connect(b, &QToolButton::clicked, this, [this, nome] { abrirModulo(nome); });
        colocar(b);
    }
    for (const Acao& a : acoes) {
        if (a.painel != aberturas::Painel::Modulos)
            continue;
        auto* b = novoBotao(m_modulos, QString::fromLatin1(a.botao), QString::fromUtf8(a.legenda), a.icone);
        connect(b, &QToolButton::clicked, this, a.handler);
        colocar(b);
    }
    return m_modulos;
}

QWidget* TFrmPrincipal::montarFerramentas()
{
    m_ferramentas = new QGroupBox(QStringLiteral("Ferramentas"), this);
    m_ferramentas->setObjectName(QStringLiteral("Panel2"));
    // In rows of the modules' width, so that the window fits the screen.
    auto* grade = new QGridLayout(m_ferramentas);
    int n = 0;
    auto colocar = [&](QToolButton* b) {
        grade->addWidget(b, n / ColunasDeBotoes, n % ColunasDeBotoes);
        ++n;
    };
    for (const Acao& a : acoes) {
        if (a.painel != aberturas::Painel::Ferramentas)
            continue;
        auto* b = novoBotao(m_ferramentas, QString::fromLatin1(a.botao), QString::fromUtf8(a.legenda), a.icone);
        connect(b, &QToolButton::clicked, this, a.handler);
        colocar(b);
    }
    for (const aberturas::Botao& m : std::as_const(m_botoes)) {
        if (m.painel != aberturas::Painel::Ferramentas)
            continue;
        auto* b = novoBotao(m_ferramentas, m.botao, m.legenda, icone(m));
        const QString nome = m.botao;
        connect(b, &QToolButton::clicked, this, [this, nome] { abrirModulo(nome); });
        colocar(b);
    }
    return m_ferramentas;
}

QToolButton* TFrmPrincipal::botao(const QString& nome) const
{
    for (QWidget* painel : {m_modulos, m_ferramentas})
        if (auto* b = painel->findChild<QToolButton*>(nome, Qt::FindDirectChildrenOnly))
            return b;
    return nullptr;
}

void TFrmPrincipal::HabilitaModulos(bool habilitar)
{
    m_modulos->setEnabled(habilitar);
    m_ferramentas->setEnabled(true);
    for (QWidget* painel : {m_modulos, m_ferramentas}) {
        for (QWidget* w : painel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLabel*>(w))
                continue;
            bool existe = true;
            for (const aberturas::Botao& m : std::as_const(m_botoes))
                if (m.botao == w->objectName())
                    existe = aberturas::disponivel(m.abertura);
            w->setEnabled(habilitar && existe);
        }
    }
}

void TFrmPrincipal::definirVerificador(VerificadorAtualizacao* verificador)
{
    m_verificador = verificador;
    if (verificador) {
        verificador->setParent(this);
        connect(verificador, &VerificadorAtualizacao::fecharJanelaPrincipal, this, &QWidget::close);
    }
}

void TFrmPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        iniciar(); // FormShow
    }
}

void TFrmPrincipal::iniciar()
{
    erros::instalarRegistraErro();
    if (dmDados && dmDados->conectado())
        inicio::limpezaInicial(dmDados->banco());
    if (m_verificador)
        m_verificador->aoMostrarJanela();
    montarPainel();
    definirModoSenha();
    m_usuario->setFocus();
}

void TFrmPrincipal::closeEvent(QCloseEvent* e)
{
    // The main window ends the program: the other windows close with it, and
    // the last window closed ends the event loop. A window that refuses to
    // close (work still pending there) keeps the program open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->close()) {
            e->ignore();
            return;
        }
    QMainWindow::closeEvent(e);
}

void TFrmPrincipal::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // FormActivate: the help table goes to its first row.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && dmDados) {
        try {
            if (dmDados->TblAjuda->active())
                dmDados->TblAjuda->first();
        } catch (const std::exception& e) {
            logerros::registrarIgnorado(QStringLiteral("Janela principal: primeira linha da ajuda"), e);
        }
    }
}

bool TFrmPrincipal::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && objeto->isWidgetType()) {
        const auto* tecla = static_cast<QKeyEvent*>(e);
        const auto* w = static_cast<QWidget*>(objeto);
        if (w->window() == this && m_acaoErros && QKeySequence(tecla->keyCombination()) == m_acaoErros->shortcut()) {
            // Not taken by the field: the window's shortcut runs.
            e->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, e);
}

void TFrmPrincipal::abrirModulo(const QString& nome)
{
    for (const aberturas::Botao& m : std::as_const(m_botoes))
        if (m.botao == nome) {
            aberturas::abrir(m.abertura, this);
            return;
        }
}

void TFrmPrincipal::sair()
{
    close();
}

void TFrmPrincipal::mostrarErros()
{
    auto* f = new TFrmErros(this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

void TFrmPrincipal::mostrarSobre()
{
    const QString site = siteFabricante();
    if (site.isEmpty()) {
        dialogos().informacao(QStringLiteral("Nivo Profissional - Controle Imobiliário\nVersão ") + m_versao->text());
        return;
    }
    JumpTo(site);
}

void TFrmPrincipal::abrirConsultoria()
{
    mostrarSobre();
}

void TFrmPrincipal::atualizar()
{
    if (m_verificador)
        m_verificador->verificarAgora();
    else if (!Permissao(QStringLiteral("Atualizar")))
        dialogos().erro(permissao::SemPrivilegios);
}

void TFrmPrincipal::abrirManual()
{
    if (!Permissao(QStringLiteral("Manual"))) {
        dialogos().erro(permissao::SemPrivilegios);
        return;
    }
    // The manual opens in the program's own window: no web browser needed.
    const QString inicio = paginaInicialDoManual(DiretoriodoExecutavel());
    if (inicio.isEmpty()) {
        dialogos().erro(rotinas::mensagemExecFile(2));
        return;
    }
    if (FrmAjuda) {
        trazerParaFrente(FrmAjuda);
        return;
    }
    ui::mostrarJanela(new TFrmAjuda(this, inicio));
}

void TFrmPrincipal::abrirSeuSite()
{
    if (m_verificador)
        m_verificador->abrirSeuSite();
}

// The information panel (TPainelInformacoes) in m_areaPainel: filled at start-up,
// before anybody logs in, and shown after a login by the levels.
void TFrmPrincipal::montarPainel()
{
    if (!dmDados || !m_areaPainel)
        return;
    m_painel = new TPainelInformacoes(*dmDados, m_areaPainel);
    if (!m_areaPainel->layout())
        new QVBoxLayout(m_areaPainel);
    m_areaPainel->layout()->addWidget(m_painel);
    m_painel->setPermissao([](const QString& modulo) { return TFrmPrincipal::Permissao(modulo); });
    m_painel->setRegistrarErro([](const QString& m) { RegistraErro(m); });
    // The ledgers the panel's double clicks open: nothing happens while their
    // module has not filled the opener in.
    connect(m_painel, &TPainelInformacoes::abrirAlugueis, this,
            [this](int imovel) { aberturas::abrirControleAluguel(this, imovel); });
    connect(m_painel, &TPainelInformacoes::abrirParcelamento, this,
            [this](int loteamento, const QString& quadra, int lote) {
                aberturas::abrirParcelamento(this, loteamento, quadra, lote);
            });
    m_painel->preencher();
    m_painel->preencherContas();
}

void TFrmPrincipal::painelAposLogin()
{
    if (m_painel)
        m_painel->aplicarLogin();
}

void TFrmPrincipal::painelNoLogoff()
{
    if (m_painel)
        m_painel->ocultarNoLogoff();
}

void TFrmPrincipal::reajustar()
{
    if (m_painel)
        m_painel->reajustar();
}
