#include "platform/ui/download.h"

#include "platform/net/assinatura.h"
#include "platform/net/tarefa.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QTimer>

TFrmDownload* FrmDownload = nullptr;

TFrmDownload::TFrmDownload(QWidget* parent)
    : QDialog(parent,
              // A single border with a caption and no close or maximize button.
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    FrmDownload = this;
    setObjectName(QStringLiteral("FrmDownload"));
    setWindowTitle(QStringLiteral("Atualizando o software"));
    setModal(true);

    m_endereco = new QLineEdit(this);
    m_endereco->setObjectName(QStringLiteral("Edit1"));
    m_endereco->hide();
    m_destino = new QLineEdit(this);
    m_destino->setObjectName(QStringLiteral("Edit2"));
    m_destino->hide();
    m_download = new QPushButton(QStringLiteral("Download"), this);
    m_download->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: iniciarTransferencia()
    m_download->hide();
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("ProgressBar1"));
    m_progresso->hide();
    m_rotulo = new QLabel(QStringLiteral("0 bytes"), this);
    m_rotulo->setObjectName(QStringLiteral("lblProgresso"));
    m_rotulo->setWordWrap(true);
    m_temporizador = new QTimer(this);
    m_temporizador->setObjectName(QStringLiteral("Timer1")); // Timer1Timer: fechar()
    m_temporizador->setInterval(2000);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rotulo);
    layout->addWidget(m_progresso);
    setMinimumWidth(420);

    connect(m_download, &QPushButton::clicked, this, &TFrmDownload::iniciarTransferencia);
    connect(m_temporizador, &QTimer::timeout, this, &TFrmDownload::fechar);
    aplicarOpacidade();
}

TFrmDownload::~TFrmDownload()
{
    if (FrmDownload == this)
        FrmDownload = nullptr;
}

rede::Resultado TFrmDownload::baixar(const QString& endereco, const QString& destino)
{
    m_endereco->setText(endereco);
    m_destino->setText(destino);
    m_resultado = rede::Resultado::falha(QStringLiteral("O download não foi feito."));
    exec();
    return m_resultado;
}

void TFrmDownload::exigirAssinatura(const QString& chavePublicaBase64)
{
    m_chave = chavePublicaBase64;
}

void TFrmDownload::dispensarAssinatura()
{
    m_chave.reset();
}

void TFrmDownload::setAlphaBlend(bool ligado)
{
    m_alphaBlend = ligado;
    aplicarOpacidade();
}

void TFrmDownload::setAlphaBlendValue(int valor)
{
    m_alphaBlendValue = qBound(0, valor, 255);
    aplicarOpacidade();
}

void TFrmDownload::aplicarOpacidade()
{
    setWindowOpacity(m_alphaBlend ? m_alphaBlendValue / 255.0 : 1.0);
}

bool TFrmDownload::emAndamento() const
{
    return m_tarefa && m_tarefa->emAndamento();
}

namespace {

// A byte count with "." between the thousands, exact at any size.
QString bytes(qint64 n)
{
    QString s = QString::number(n);
    for (qsizetype i = s.size() - 3; i > (n < 0 ? 1 : 0); i -= 3)
        s.insert(i, u'.');
    return s;
}

} // namespace

QString TFrmDownload::textoProgresso(qint64 recebidos, qint64 total)
{
    return QStringLiteral("Baixando: ") + bytes(recebidos) + QStringLiteral(" de ") + bytes(total) +
           QStringLiteral(" total de bytes");
}

void TFrmDownload::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    agendarInicio(); // FormShow
}

void TFrmDownload::agendarInicio()
{
    // The download starts once the form is on screen.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !emAndamento() && !m_temporizador->isActive())
            m_download->click();
    });
}

void TFrmDownload::iniciarTransferencia()
{
    if (emAndamento())
        return;
    m_fechando = false;
    m_rotulo->setText(QStringLiteral("0 bytes"));
    m_progresso->setRange(0, 100);
    m_progresso->setValue(0);

    const QString endereco = m_endereco->text().trimmed();
    const QString destino = m_destino->text();
    const std::optional<QString> chave = m_chave;
    const rede::OpcoesHttp opcoes = m_opcoes;
    m_tarefa = std::make_unique<rede::Tarefa>([=](rede::Controle& c) {
        if (chave)
            return rede::baixarAssinado(endereco, destino, *chave, opcoes, &c);
        return rede::baixarArquivo(endereco, destino, opcoes, &c);
    });
    connect(m_tarefa.get(), &rede::Tarefa::progresso, this, &TFrmDownload::aoProgredir);
    connect(m_tarefa.get(), &rede::Tarefa::terminou, this, &TFrmDownload::aoTerminar);
    m_tarefa->iniciar();
}

void TFrmDownload::aoProgredir(qint64 recebidos, qint64 total)
{
    m_rotulo->setText(textoProgresso(recebidos, total));
    // Kilobytes, so that files past 2 GB still fit the bar's range.
    m_progresso->setRange(0, int(qMax<qint64>(total, recebidos) / 1024));
    m_progresso->setValue(int(recebidos / 1024));
    repaint();
}

void TFrmDownload::aoTerminar(const rede::Resultado& r)
{
    m_resultado = r;
    if (r.ok)
        m_rotulo->setText(QStringLiteral("Download concluído"));
    else
        m_rotulo->setText(QStringLiteral("Download não concluído: ") + r.mensagem);
    m_temporizador->start();
}

void TFrmDownload::fechar()
{
    m_temporizador->stop();
    m_fechando = true;
    done(m_resultado.ok ? QDialog::Accepted : QDialog::Rejected);
}

void TFrmDownload::reject()
{
    // Esc and the window manager's close do nothing: the form closes itself.
    if (m_fechando)
        QDialog::reject();
}

void TFrmDownload::closeEvent(QCloseEvent* e)
{
    if (m_fechando)
        QDialog::closeEvent(e);
    else
        e->ignore();
}
