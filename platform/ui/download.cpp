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

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->hide();
    SpeedButton1 = new QPushButton(QStringLiteral("Download"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    lblProgresso = new QLabel(QStringLiteral("0 bytes"), this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    lblProgresso->setWordWrap(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgresso);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(420);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmDownload::SpeedButton1Click);
    connect(Timer1, &QTimer::timeout, this, &TFrmDownload::Timer1Timer);
    aplicarOpacidade();
}

TFrmDownload::~TFrmDownload()
{
    if (FrmDownload == this)
        FrmDownload = nullptr;
}

rede::Resultado TFrmDownload::baixar(const QString& endereco, const QString& destino)
{
    Edit1->setText(endereco);
    Edit2->setText(destino);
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
    FormShow();
}

void TFrmDownload::FormShow()
{
    // The download starts once the form is on screen.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !emAndamento() && !Timer1->isActive())
            SpeedButton1->click();
    });
}

void TFrmDownload::SpeedButton1Click()
{
    if (emAndamento())
        return;
    m_fechando = false;
    lblProgresso->setText(QStringLiteral("0 bytes"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    const QString endereco = Edit1->text().trimmed();
    const QString destino = Edit2->text();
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
    lblProgresso->setText(textoProgresso(recebidos, total));
    // Kilobytes, so that files past 2 GB still fit the bar's range.
    ProgressBar1->setRange(0, int(qMax<qint64>(total, recebidos) / 1024));
    ProgressBar1->setValue(int(recebidos / 1024));
    repaint();
}

void TFrmDownload::aoTerminar(const rede::Resultado& r)
{
    m_resultado = r;
    if (r.ok)
        lblProgresso->setText(QStringLiteral("Download concluído"));
    else
        lblProgresso->setText(QStringLiteral("Download não concluído: ") + r.mensagem);
    Timer1->start();
}

void TFrmDownload::Timer1Timer()
{
    Timer1->stop();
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
