#include "backuptool/janela.h"

#include "platform/db/erro.h"
#include "platform/os/relogio.h"
#include "platform/os/segredos.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QVBoxLayout>

#include <optional>

TFrmBackup* FrmBackup = nullptr;

namespace {

const QString TextoAlerta = QStringLiteral("        Salvando.. Aguarde");

// The small notice shown, centred on the desktop, while a backup made by hand runs.
class Alerta {
public:
    Alerta()
    {
        m_janela.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        m_janela.setObjectName(QStringLiteral("JvDesktopAlert2"));
        m_janela.setText(TextoAlerta);
        m_janela.setMargin(18);
        m_janela.adjustSize();
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            m_janela.move(tela->availableGeometry().center() - m_janela.rect().center());
        m_janela.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~Alerta() { m_janela.close(); }

private:
    QLabel m_janela;
};

} // namespace

TFrmBackup::TFrmBackup(ContextoBackup contexto, QWidget* parent) : QDialog(parent), m_ctx(std::move(contexto))
{
    FrmBackup = this;
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("Salvex"));
    setStyleSheet(QStringLiteral("QDialog#FrmBackup { background: #87CEEB; }"));
    montar();
    try {
        if (m_ctx.banco)
            m_cfg = salvex::ler(*m_ctx.banco);
    } catch (const db::Erro& e) {
        dialogos().erro(e.textoCompleto(), titulo());
    }
    mostrarConfiguracao();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(60000);
    connect(m_timer, &QTimer::timeout, this, &TFrmBackup::verificarAgendamento);
    m_timer->start();
}

TFrmBackup::~TFrmBackup()
{
    if (FrmBackup == this)
        FrmBackup = nullptr;
}

void TFrmBackup::montar()
{
    auto* raiz = new QVBoxLayout(this);

    auto* grupoDestino = new QGroupBox(QStringLiteral("Destino do Backup"), this);
    grupoDestino->setObjectName(QStringLiteral("DBRadioGroup1"));
    auto* ld = new QVBoxLayout(grupoDestino);
    m_destino = new QButtonGroup(this);
    const QStringList itens{QStringLiteral("Servidores da Tarvel Consultoria"), QStringLiteral("Pasta Backup"),
                            QStringLiteral("Outro Diretório")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], grupoDestino);
        m_destino->addButton(r, i);
        ld->addWidget(r);
    }
    raiz->addWidget(grupoDestino);

    auto* grupoDir = new QGroupBox(QStringLiteral("Diretório Opcional"), this);
    auto* lo = new QHBoxLayout(grupoDir);
    m_diretorio = new QLineEdit(grupoDir);
    m_diretorio->setObjectName(QStringLiteral("DBEdit1"));
    m_diretorio->setMaxLength(254);
    auto* escolher = new QPushButton(QStringLiteral("..."), grupoDir);
    escolher->setObjectName(QStringLiteral("SpeedButton1"));
    connect(escolher, &QPushButton::clicked, this, &TFrmBackup::escolherDiretorio);
    lo->addWidget(m_diretorio);
    lo->addWidget(escolher);
    raiz->addWidget(grupoDir);

    auto* grupoServ = new QGroupBox(QStringLiteral("Servidores da Tarvel Consultoria"), this);
    auto* ls = new QFormLayout(grupoServ);
    m_usuario = new QLineEdit(grupoServ);
    m_usuario->setObjectName(QStringLiteral("DBEdit2"));
    m_usuario->setMaxLength(200);
    m_senha = new QLineEdit(grupoServ);
    m_senha->setObjectName(QStringLiteral("DBEdit3"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_servidor = new QLineEdit(grupoServ);
    m_servidor->setObjectName(QStringLiteral("EdtEnderecoServidor"));
    m_servidor->setMaxLength(254);
    m_servidor->setPlaceholderText(QStringLiteral("https://..."));
    m_ftpAberto = new QCheckBox(QStringLiteral("Permitir envio sem criptografia (FTP simples)"), grupoServ);
    ls->addRow(QStringLiteral("Usuário"), m_usuario);
    ls->addRow(QStringLiteral("Senha"), m_senha);
    ls->addRow(QStringLiteral("Endereço"), m_servidor);
    ls->addRow(m_ftpAberto);
    raiz->addWidget(grupoServ);

    auto* grupoAg = new QGroupBox(QStringLiteral("Agendamento"), this);
    auto* la = new QVBoxLayout(grupoAg);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Realizar o backup todo dia às"), grupoAg));
    m_horario = new QLineEdit(grupoAg);
    m_horario->setObjectName(QStringLiteral("DBEdit4"));
    m_horario->setMaxLength(5);
    m_horario->setFixedWidth(60);
    linha->addWidget(m_horario);
    la->addLayout(linha);
    m_ativar = new QPushButton(QStringLiteral("Ativar o Agendamento"), grupoAg);
    m_ativar->setObjectName(QStringLiteral("SpeedButton2"));
    m_desativar = new QPushButton(QStringLiteral("Desativar o Agendamento"), grupoAg);
    m_desativar->setObjectName(QStringLiteral("SpeedButton3"));
    connect(m_ativar, &QPushButton::clicked, this, &TFrmBackup::ativarAgendamento);
    connect(m_desativar, &QPushButton::clicked, this, &TFrmBackup::desativarAgendamento);
    la->addWidget(m_ativar);
    la->addWidget(m_desativar);
    raiz->addWidget(grupoAg);

    auto* agora = new QPushButton(QStringLiteral("Realizar  o Backup Agora!"), this);
    agora->setObjectName(QStringLiteral("SpeedButton4"));
    connect(agora, &QPushButton::clicked, this, &TFrmBackup::realizarBackupAgora);
    raiz->addWidget(agora);

    if (m_ctx.usarBandeja && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_bandeja = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_DriveHDIcon), this);
        m_bandeja->setObjectName(QStringLiteral("PiconeBarreTache1"));
        m_bandeja->setToolTip(salvex::TituloAplicacao);
        auto* menu = new QMenu(this);
        QAction* fim = menu->addAction(QStringLiteral("Encerrar"));
        fim->setObjectName(QStringLiteral("Encerrar1"));
        connect(fim, &QAction::triggered, this, &TFrmBackup::encerrar);
        m_bandeja->setContextMenu(menu);
        connect(m_bandeja, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) {
                showNormal();
                raise();
                activateWindow();
            }
        });
        m_bandeja->show();
    }
}

void TFrmBackup::escolherDestino(salvex::Destino d)
{
    if (QAbstractButton* b = m_destino->button(int(d)))
        b->setChecked(true);
}

void TFrmBackup::mostrarConfiguracao()
{
    escolherDestino(m_cfg.destino);
    m_diretorio->setText(m_cfg.diretorio);
    m_usuario->setText(m_cfg.usuario);
    // The stored password is never put back into the edit: a new text replaces it.
    m_senha->clear();
    m_senha->setPlaceholderText(m_cfg.senhaArmazenada.isEmpty() ? QString() : QStringLiteral("(guardada)"));
    m_servidor->setText(m_cfg.enderecoServidor);
    m_ftpAberto->setChecked(m_cfg.ftpAberto);
    m_horario->setText(m_cfg.horario.isValid() ? m_cfg.horario.toString(QStringLiteral("HH:mm")) : QString());
    m_ativar->setEnabled(!m_cfg.agendado);
    m_desativar->setEnabled(m_cfg.agendado);
}

bool TFrmBackup::salvar()
{
    salvex::Configuracao c = m_cfg;
    const int id = m_destino->checkedId();
    c.destino = id >= 0 ? salvex::Destino(id) : salvex::Destino::PastaBackup;
    c.diretorio = m_diretorio->text().trimmed();
    c.usuario = m_usuario->text().trimmed();
    c.enderecoServidor = m_servidor->text().trimmed();
    c.ftpAberto = m_ftpAberto->isChecked();
    c.horario = salvex::lerHorario(m_horario->text());
    try {
        if (!m_senha->text().isEmpty()) {
            c.senhaArmazenada = segredos::cifrar(m_senha->text(), segredos::CriarChave::SeAusente);
            // The column holds the encrypted form of about 100 characters.
            if (c.senhaArmazenada.size() > 200) {
                dialogos().erro(QStringLiteral("A senha é longa demais para ser guardada."), titulo());
                return false;
            }
        } else if (!c.senhaArmazenada.isEmpty() && !segredos::ehCifrado(c.senhaArmazenada))
            // A clear value of an older version is stored protected now.
            c.senhaArmazenada = segredos::cifrar(c.senhaArmazenada, segredos::CriarChave::SeAusente);
        if (m_ctx.banco)
            salvex::gravar(*m_ctx.banco, c);
    } catch (const segredos::ErroSegredo& e) {
        dialogos().erro(e.mensagem(), titulo());
        return false;
    } catch (const db::Erro& e) {
        dialogos().erro(e.textoCompleto(), titulo());
        return false;
    }
    m_cfg = c;
    mostrarConfiguracao();
    return true;
}

QString TFrmBackup::titulo() const
{
    // The program's title, as every box of it carries (the Qt boxes are made
    // wide enough for it).
    return salvex::TituloAplicacao;
}

QDateTime TFrmBackup::agora() const
{
    return relogio::agora();
}

void TFrmBackup::escolherDiretorio()
{
    const QString pasta = dialogos().escolherPasta(QStringLiteral("Diretório do Backup"), m_diretorio->text());
    if (pasta.isEmpty())
        return;
    m_diretorio->setText(pasta);
    salvar();
}

void TFrmBackup::ativarAgendamento()
{
    if (salvex::lerHorario(m_horario->text()).isValid() == false) {
        dialogos().erro(salvex::MensagemHorarioInvalido, titulo());
        return;
    }
    const bool antes = m_cfg.agendado;
    m_cfg.agendado = true;
    if (!salvar()) {
        m_cfg.agendado = antes;
        return;
    }
    const QString programa = m_ctx.programa.isEmpty() ? QCoreApplication::applicationFilePath() : m_ctx.programa;
    const QString erro = salvex::gravarInicioAutomatico(programa, m_ctx.pastaAutostart);
    if (!erro.isEmpty())
        dialogos().aviso(QStringLiteral("O início automático com a sessão não pôde ser registrado: %1").arg(erro),
                         titulo());
}

void TFrmBackup::desativarAgendamento()
{
    const bool antes = m_cfg.agendado;
    m_cfg.agendado = false;
    if (!salvar()) {
        m_cfg.agendado = antes;
        return;
    }
    const QString erro = salvex::removerInicioAutomatico(m_ctx.pastaAutostart);
    if (!erro.isEmpty())
        dialogos().aviso(QStringLiteral("O início automático com a sessão não pôde ser removido: %1").arg(erro),
                         titulo());
}

void TFrmBackup::realizarBackupAgora()
{
    if (m_executando)
        return;
    if (!salvar())
        return;
    executar(true);
}

void TFrmBackup::verificarAgendamento()
{
    if (m_executando)
        return;
    const QDateTime t = agora();
    if (!salvex::backupDevido(m_cfg, t))
        return;
    // The day counts as done before it runs: a failure is reported once and
    // not retried every minute.
    salvex::Configuracao c = m_cfg;
    c.ultimo = t.date();
    try {
        if (m_ctx.banco)
            salvex::gravar(*m_ctx.banco, c);
    } catch (const db::Erro& e) {
        dialogos().erro(e.textoCompleto(), titulo());
        return;
    }
    m_cfg = c;
    executar(false);
}

void TFrmBackup::executar(bool manual)
{
    m_executando = true;
    salvex::Ambiente a = m_ctx.ambiente;
    if (!a.hoje.isValid())
        a.hoje = agora().date();
    {
        // "Salvando.. Aguarde" while a backup made by hand runs, gone before
        // its outcome is said.
        std::optional<Alerta> alerta;
        if (manual)
            alerta.emplace();
        m_ultimo = salvex::executarBackup(m_cfg, a);
    }
    m_executando = false;
    if (!m_ultimo.ok) {
        const QString texto = m_cfg.destino == salvex::Destino::Servidores
                                  ? salvex::MensagemErroEnvio + QStringLiteral("\n\n") + m_ultimo.mensagem
                                  : QStringLiteral("O backup não foi feito.\n\n") + m_ultimo.mensagem;
        dialogos().erro(texto, titulo());
        return;
    }
    if (m_ultimo.mensagem != salvex::MensagemSucesso)
        dialogos().aviso(m_ultimo.mensagem, titulo()); // packed and kept, but not uploaded
    else if (manual)
        dialogos().informacao(salvex::MensagemSucesso, titulo());
}

void TFrmBackup::encerrar()
{
    if (!dialogos().simNao(QStringLiteral("Confirma o encerramento?"), titulo()))
        return;
    m_encerrando = true;
    if (isVisible())
        close();
    else
        emit encerrado();
}

bool TFrmBackup::ficaNaBandeja() const
{
    return m_cfg.agendado && !m_encerrando;
}

void TFrmBackup::esconder()
{
    if (m_bandeja)
        hide();
    else
        showMinimized();
}

void TFrmBackup::closeEvent(QCloseEvent* e)
{
    salvar();
    if (ficaNaBandeja()) {
        e->ignore();
        esconder();
        return;
    }
    QDialog::closeEvent(e); // rejects the dialog: finished() ends the program
}

void TFrmBackup::reject()
{
    if (ficaNaBandeja()) {
        esconder();
        return;
    }
    QDialog::reject();
}
