/*
 * Shows the e-mail form and sends its message through the configured account. abrirEnviarEmail()
 * sets attachment and recipient and runs the form modally; showing it loads the body, and "Enviar"
 * leads to enviarEmail(), which reads the account afresh, recovers the password, builds the
 * message and hands it to the network layer. Failures on that path end in falhou(), which tells
 * the clerk and then calls the registered failure mark. The global pointer is set by the
 * constructor and cleared by the destructor.
 */
#include "core/email.h"

#include "modelo/dm.h"
#include "core/email_mensagem.h"
#include "platform/db/erro.h"
#include "platform/net/tarefa.h"
#include "platform/os/segredos.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QShowEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

TFrmEnviarRmail* FrmEnviarRmail = nullptr;

namespace {

// Used both as the limit given to the sender and as the number in the final error text.
constexpr int Tentativas = 6;

} // namespace

TFrmEnviarRmail::TFrmEnviarRmail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEnviarRmail"));
    setWindowTitle(QStringLiteral("Enviar e-mail"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    m_destinatario = new QLineEdit(this);
    m_destinatario->setObjectName(QStringLiteral("Edit2"));
    m_assunto = new QLineEdit(QStringLiteral("Envio de arquivo"), this);
    m_assunto->setObjectName(QStringLiteral("Edit3"));
    m_mensagem = new QPlainTextEdit(this);
    m_mensagem->setObjectName(QStringLiteral("Memo1"));
    m_verDocumento = new QPushButton(QStringLiteral("Ver Documento"), this);
    m_verDocumento->setObjectName(QStringLiteral("Button1")); // Button1Click: verDocumento()
    // Otherwise this button would become the default on taking the focus; Enter is meant for
    // "Enviar".
    m_verDocumento->setAutoDefault(false);
    m_enviar = new QPushButton(QStringLiteral("Enviar"), this);
    m_enviar->setObjectName(QStringLiteral("Button2")); // Button2Click: enviar()
    m_enviar->setDefault(true);

    m_barraStatus = new QStatusBar(this);
    m_barraStatus->setObjectName(QStringLiteral("StatusBar1"));
    m_barraStatus->setSizeGripEnabled(false);
    m_painelStatus = new QLabel(this);
    m_painelStatus->setFixedWidth(300);
    m_painelTentativa = new QLabel(this);
    m_painelTentativa->setMinimumWidth(50);
    m_barraStatus->addWidget(m_painelStatus);
    m_barraStatus->addWidget(m_painelTentativa, 1);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Destinatário"), m_destinatario);
    campos->addRow(QStringLiteral("Assunto"), m_assunto);
    campos->addRow(QStringLiteral("Mensagem"), m_mensagem);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_verDocumento);
    botoes->addWidget(m_enviar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(m_barraStatus);
    resize(550, 339);

    connect(m_verDocumento, &QPushButton::clicked, this, &TFrmEnviarRmail::verDocumento);
    connect(m_enviar, &QPushButton::clicked, this, &TFrmEnviarRmail::enviar);
    FrmEnviarRmail = this;
}

TFrmEnviarRmail::~TFrmEnviarRmail()
{
    // A newer form may have taken over the pointer; destroying an older one must not clear it.
    if (FrmEnviarRmail == this)
        FrmEnviarRmail = nullptr;
}

void TFrmEnviarRmail::definirAnexo(const QString& caminho)
{
    // Only the path is kept. The file is looked up when the document is opened or sent, so it must
    // still exist then.
    m_anexo = caminho;
}

void TFrmEnviarRmail::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window; reloading then would wipe what the clerk has typed.
    if (!evento->spontaneous())
        carregarMensagem(); // FormShow
}

void TFrmEnviarRmail::carregarMensagem()
{
    // Cleared first, so a missing data module, a missing account or a failed read leaves an empty
    // body and not the previous one.
    m_mensagem->clear();
    if (!dmDados)
        return;
    try {
        if (const auto conta = email::lerConta(*dmDados->TblCfgEmail)) {
            QString texto = conta->mensagem;
            texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            m_mensagem->setPlainText(texto);
        }
    } catch (const db::Erro&) {
        // The body stays empty; the clerk may type one.
    }
}

void TFrmEnviarRmail::verDocumento()
{
    // Tested from left to right: the viewer is asked only when a path is set and names an existing
    // file, and each of the three failures gives the same message.
    if (m_anexo.isEmpty() || !QFileInfo(m_anexo).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(m_anexo)))
        dialogos().erro(QStringLiteral("Não consegui abrir o documento."));
}

void TFrmEnviarRmail::enviar()
{
    // The result is not needed: enviarEmail() has already told the clerk, and the form stays open
    // either way.
    enviarEmail(m_destinatario->text(), m_assunto->text(), email::linhasDoTexto(m_mensagem->toPlainText()));
}

// Returns false so that each failing step of enviarEmail() can report and leave in one statement.
bool TFrmEnviarRmail::falhou(const QString& motivo)
{
    dialogos().erro(QStringLiteral("O e-mail não foi enviado.\n") + motivo);
    email::MarcaFalhaEnvio();
    return false;
}

bool TFrmEnviarRmail::enviarEmail(const QString& destinatario, const QString& assunto, const QStringList& corpo)
{
    std::optional<email::ContaEmail> conta;
    try {
        conta = email::lerConta(*dmDados->TblCfgEmail);
    } catch (const db::Erro& e) {
        return falhou(e.mensagem());
    }
    // No row and a blank server name are treated alike; lerConta() has already trimmed the name.
    if (!conta || conta->smtp.isEmpty())
        return falhou(QStringLiteral("A conta de e-mail não está configurada."));
    rede::ContaSmtp smtp;
    try {
        // Recovering the stored password can fail, and this is reported before any connection is
        // tried.
        smtp = email::contaSmtp(*conta);
    } catch (const segredos::ErroSegredo& e) {
        return falhou(e.mensagem());
    }
    const rede::Email mensagem = email::mensagem(conta->usuario, destinatario, assunto, corpo, m_anexo);

    // The callback may run after the form is gone; the QPointer then turns null and the label is
    // left alone.
    QPointer<QLabel> painel = m_painelTentativa;
    const rede::Resultado r = rede::executar(
        [smtp, mensagem](rede::Controle& c) { return rede::enviarEmail(smtp, mensagem, Tentativas, &c); }, {},
        [painel](int n) {
            if (painel) {
                painel->setText(QStringLiteral("Trying #") + QString::number(n));
                // Paints the attempt number at once instead of waiting for the event loop.
                painel->repaint();
            }
        });
    if (r.ok) {
        dialogos().informacao(QStringLiteral("E-mail enviado com sucesso"));
        return true;
    }
    return falhou(QStringLiteral("%1 tentativas falharam: %2").arg(Tentativas).arg(r.mensagem));
}

void abrirEnviarEmail(QWidget* parent, const QString& anexo, const QString& destinatario)
{
    // The constructor stores the new form in FrmEnviarRmail, so the result of new is not kept; the
    // parent owns it. When a form already exists, `parent` is not used.
    if (!FrmEnviarRmail)
        new TFrmEnviarRmail(parent);
    FrmEnviarRmail->definirAnexo(anexo);
    FrmEnviarRmail->campoDestinatario()->setText(destinatario);
    // exec() comes last because it shows the form, which loads the body, and returns only when the
    // form closes.
    FrmEnviarRmail->exec();
}
