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

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new QLineEdit(QStringLiteral("Envio de arquivo"), this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Button1 = new QPushButton(QStringLiteral("Ver Documento"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Enviar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    Painel1 = new QLabel(this);
    Painel1->setFixedWidth(300);
    Painel2 = new QLabel(this);
    Painel2->setMinimumWidth(50);
    StatusBar1->addWidget(Painel1);
    StatusBar1->addWidget(Painel2, 1);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Destinatário"), Edit2);
    campos->addRow(QStringLiteral("Assunto"), Edit3);
    campos->addRow(QStringLiteral("Mensagem"), Memo1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(StatusBar1);
    resize(550, 339);

    connect(Button1, &QPushButton::clicked, this, &TFrmEnviarRmail::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrmEnviarRmail::Button2Click);
    FrmEnviarRmail = this;
}

TFrmEnviarRmail::~TFrmEnviarRmail()
{
    if (FrmEnviarRmail == this)
        FrmEnviarRmail = nullptr;
}

void TFrmEnviarRmail::definirAnexo(const QString& caminho)
{
    m_anexo = caminho;
}

void TFrmEnviarRmail::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}

void TFrmEnviarRmail::FormShow()
{
    Memo1->clear();
    if (!dmDados)
        return;
    try {
        if (const auto conta = email::lerConta(*dmDados->TblCfgEmail)) {
            QString texto = conta->mensagem;
            texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            Memo1->setPlainText(texto);
        }
    } catch (const db::Erro&) {
        // The body stays empty; the clerk may type one.
    }
}

void TFrmEnviarRmail::Button1Click()
{
    if (m_anexo.isEmpty() || !QFileInfo(m_anexo).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(m_anexo)))
        dialogos().erro(QStringLiteral("Não consegui abrir o documento."));
}

void TFrmEnviarRmail::Button2Click()
{
    EnviaremailHtml(Edit2->text(), Edit3->text(), email::linhasDoTexto(Memo1->toPlainText()));
}

bool TFrmEnviarRmail::falhou(const QString& motivo)
{
    dialogos().erro(QStringLiteral("O e-mail não foi enviado.\n") + motivo);
    email::MarcaFalhaEnvio();
    return false;
}

bool TFrmEnviarRmail::EnviaremailHtml(const QString& destinatario, const QString& assunto, const QStringList& corpo)
{
    std::optional<email::ContaEmail> conta;
    try {
        conta = email::lerConta(*dmDados->TblCfgEmail);
    } catch (const db::Erro& e) {
        return falhou(e.mensagem());
    }
    if (!conta || conta->smtp.isEmpty())
        return falhou(QStringLiteral("A conta de e-mail não está configurada."));
    rede::ContaSmtp smtp;
    try {
        smtp = email::contaSmtp(*conta);
    } catch (const segredos::ErroSegredo& e) {
        return falhou(e.mensagem());
    }
    const rede::Email mensagem = email::mensagem(conta->usuario, destinatario, assunto, corpo, m_anexo);

    QPointer<QLabel> painel = Painel2;
    const rede::Resultado r = rede::executar(
        [smtp, mensagem](rede::Controle& c) { return rede::enviarEmail(smtp, mensagem, Tentativas, &c); }, {},
        [painel](int n) {
            if (painel) {
                painel->setText(QStringLiteral("Trying #") + QString::number(n));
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
    if (!FrmEnviarRmail)
        new TFrmEnviarRmail(parent);
    FrmEnviarRmail->definirAnexo(anexo);
    FrmEnviarRmail->Edit2->setText(destinatario);
    FrmEnviarRmail->exec();
}
