/*
 * Downloads a signed installer behind a progress bar and starts it. Showing the dialog starts a
 * one-shot timer, whose tick calls baixar(); that creates the single rede::Tarefa of this dialog,
 * whose signals move the bar and finally close the form through terminarTransferencia(). The task
 * pointer is never reset, so one dialog makes one transfer at most. The result, failure text and
 * started flag stay readable after closing.
 */
#include "core/download_portal.h"

#include "modelo/atualiza_ambiente.h"
#include "platform/net/assinatura.h"
#include "platform/net/tarefa.h"

#include <QtCore/QTimer>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

TFrmDownload_Portal::TFrmDownload_Portal(const QString& endereco, const QString& chavePublica, const QString& pasta,
                                         QWidget* parent)
    : QDialog(parent), m_endereco(endereco), m_chave(chavePublica), m_pasta(pasta)
{
    setObjectName(QStringLiteral("FrmDownload_Portal"));
    setWindowTitle(QStringLiteral("Download em andamento..."));
    setModal(true);
    // The fetched file is a program to be run, hence the execute permission; a caller can still
    // change the options until baixar() copies them.
    m_opcoes.permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("ProgressBar1"));
    m_progresso->setRange(0, 100);
    m_progresso->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progresso);
    resize(912, 25);

    m_temporizador = new QTimer(this);
    m_temporizador->setObjectName(QStringLiteral("Timer1")); // Timer1Timer: baixar()
    m_temporizador->setInterval(3000);
    m_temporizador->setSingleShot(true);
    connect(m_temporizador, &QTimer::timeout, this, &TFrmDownload_Portal::baixar);
}

// Defined here because the unique_ptr needs the complete rede::Tarefa to delete it, and the header
// only declares that class.
TFrmDownload_Portal::~TFrmDownload_Portal() = default;

QString TFrmDownload_Portal::arquivoInstalador() const
{
    return QDir(m_pasta).filePath(QStringLiteral("setup.exe"));
}

void TFrmDownload_Portal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A later show event must not arm the timer again once a transfer exists.
    if (!m_tarefa)
        m_temporizador->start();
}

void TFrmDownload_Portal::baixar()
{
    // baixar() is a public slot and may be called before the tick; stopping the timer drops the
    // pending one.
    m_temporizador->stop();
    if (m_tarefa)
        return;
    m_progresso->setValue(0);
    // The task works on copies, so it touches no member of the form while it runs.
    const QString endereco = m_endereco, destino = arquivoInstalador(), chave = m_chave;
    const rede::OpcoesHttp opcoes = m_opcoes;
    m_tarefa = std::make_unique<rede::Tarefa>(
        [=](rede::Controle& c) { return rede::baixarAssinado(endereco, destino, chave, opcoes, &c); });
    connect(m_tarefa.get(), &rede::Tarefa::progresso, this, &TFrmDownload_Portal::mostrarProgresso); // IdHTTP1Work
    connect(m_tarefa.get(), &rede::Tarefa::terminou, this,
            &TFrmDownload_Portal::terminarTransferencia); // IdHTTP1WorkEnd
    // Started only after both signals are connected, so that neither can be missed.
    m_tarefa->iniciar();
}

// With 1 MiB of 5 MiB received the bar stands at 1024 of 5120. When the total is unknown the
// received bytes set the range, and the minimum of 1 avoids the range 0 to 0, which Qt draws as a
// busy indicator.
void TFrmDownload_Portal::mostrarProgresso(qint64 recebidos, qint64 total)
{
    // Kilobytes, so that large files still fit the bar's range.
    m_progresso->setRange(0, int(qMax<qint64>(qMax<qint64>(total, recebidos) / 1024, 1)));
    m_progresso->setValue(int(recebidos / 1024));
}

void TFrmDownload_Portal::terminarTransferencia(const rede::Resultado& r)
{
    m_resultado = r;
    if (r.ok) {
        m_progresso->setValue(m_progresso->maximum());
        // iniciarPrograma() answers with an error text; an empty one means the installer started.
        const QString erro = atualizacao::iniciarPrograma(arquivoInstalador(), {}, m_pasta);
        m_iniciado = erro.isEmpty();
        if (!m_iniciado)
            m_falha = QStringLiteral("O instalador do aplicativo do site não pôde ser iniciado.\n") + erro;
    } else if (!m_cancelado) {
        m_falha = QStringLiteral("O aplicativo do site não foi instalado.\n") + r.mensagem;
    }
    // done() closes the form directly, without passing through the overridden reject().
    done(m_iniciado ? QDialog::Accepted : QDialog::Rejected);
}

void TFrmDownload_Portal::reject()
{
    // Closing the form while the installer downloads cancels the transfer; the
    // form closes once the transfer has stopped.
    if (m_tarefa && m_tarefa->emAndamento()) {
        // Set before cancelar(), so that the end of the transfer finds the mark and leaves the
        // failure text empty.
        m_cancelado = true;
        m_tarefa->cancelar();
        return;
    }
    // Closed before the transfer began: without this the tick could still start a download for a
    // hidden form.
    m_temporizador->stop();
    QDialog::reject();
}
