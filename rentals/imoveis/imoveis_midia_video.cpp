#include "rentals/imoveis/imoveis_midia_video.h"

#include "platform/ui/dialogos.h"
#include "rentals/imoveis/imoveis_regras.h"

#include <QtCore/QFileInfo>
#include <QtCore/QEvent>
#include <QtCore/QUrl>
#include <QtGui/QPalette>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimediaWidgets/QVideoWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace imoveis {

ReprodutorVideo::ReprodutorVideo(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("ReprodutorVideo"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_video = new QVideoWidget(this);
    m_video->setMinimumSize(240, 160);
    v->addWidget(m_video, 1);
    auto* h = new QHBoxLayout;
    m_reproduzir = new QPushButton(QStringLiteral("Reproduzir"), this);
    m_pausar = new QPushButton(QStringLiteral("Pausar"), this);
    m_parar = new QPushButton(QStringLiteral("Parar"), this);
    h->addWidget(m_reproduzir);
    h->addWidget(m_pausar);
    h->addWidget(m_parar);
    m_telaCheia = new QPushButton(QStringLiteral("Tela Cheia"), this);
    m_telaCheia->setObjectName(QStringLiteral("Label48")); // Label48Click: telaCheia()
    h->addWidget(m_telaCheia);
    v->addLayout(h);

    m_player = new QMediaPlayer(this);
    m_player->setVideoOutput(m_video);
    connect(m_reproduzir, &QPushButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PausedState && !m_arquivo.isEmpty())
            m_player->play();
        else
            emit reproduzirPedido();
    });
    connect(m_pausar, &QPushButton::clicked, this, &ReprodutorVideo::pausar);
    connect(m_parar, &QPushButton::clicked, this, &ReprodutorVideo::parar);
    connect(m_telaCheia, &QPushButton::clicked, this, &ReprodutorVideo::telaCheia);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& texto) { falhou(texto); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::InvalidMedia)
            falhou(m_player->errorString());
    });
}

ReprodutorVideo::~ReprodutorVideo() = default;

QString ReprodutorVideo::textoArquivoInvalido(const QString& caminho)
{
    return QStringLiteral("O arquivo \"%1\" não existe ou não é um vídeo.").arg(caminho);
}

QString ReprodutorVideo::textoNaoReproduz(const QString& caminho, const QString& motivo)
{
    QString t = QStringLiteral("Não foi possível reproduzir o vídeo \"%1\".").arg(caminho);
    if (!motivo.trimmed().isEmpty())
        t += QStringLiteral("\nMotivo informado pelo sistema: %1").arg(motivo.trimmed());
    return t;
}

bool ReprodutorVideo::reproduzir(const QString& caminho)
{
    parar();
    m_arquivo.clear();
    m_avisado = false;
    if (!arquivoDeMidia(caminho, extensoesVideo())) {
        dialogos().aviso(textoArquivoInvalido(caminho));
        return false;
    }
    m_arquivo = caminho;
    if (!m_player->isAvailable()) {
        falhou(QStringLiteral("este computador não tem suporte a vídeo instalado"));
        return false;
    }
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()));
    m_player->play();
    return true;
}

void ReprodutorVideo::pausar()
{
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

void ReprodutorVideo::parar()
{
    m_player->stop();
}

void ReprodutorVideo::telaCheia()
{
    // Nothing loaded yet: the chosen row of the list is loaded first.
    if (m_arquivo.isEmpty())
        emit reproduzirPedido();
    if (m_arquivo.isEmpty())
        return;
    QWidget* janela = window();
    if (!m_painelGrande) {
        // Panel2: a black panel over the whole window, the picture filling it.
        m_painelGrande = janela == this ? new QWidget(this, Qt::Window) : new QWidget(janela);
        m_painelGrande->setObjectName(QStringLiteral("Panel2"));
        m_painelGrande->setAutoFillBackground(true);
        QPalette p = m_painelGrande->palette();
        p.setColor(QPalette::Window, Qt::black);
        m_painelGrande->setPalette(p);
        m_painelGrande->setToolTip(QStringLiteral("Clique para voltar ao vídeo pequeno"));
        auto* l = new QVBoxLayout(m_painelGrande);
        l->setContentsMargins(0, 0, 0, 0);
        m_videoGrande = new QVideoWidget(m_painelGrande);
        l->addWidget(m_videoGrande);
        m_painelGrande->installEventFilter(this);
        m_videoGrande->installEventFilter(this);
    }
    m_player->setVideoOutput(m_videoGrande);
    if (janela != this) {
        m_painelGrande->setGeometry(janela->rect());
        m_painelGrande->show();
        m_painelGrande->raise();
    } else {
        m_painelGrande->showMaximized();
    }
    m_player->play();
}

void ReprodutorVideo::voltarDaTelaCheia()
{
    if (!m_painelGrande || !m_painelGrande->isVisible())
        return;
    m_painelGrande->hide();
    m_player->setVideoOutput(m_video);
    m_player->setPosition(0);
    if (!m_arquivo.isEmpty())
        m_player->play();
}

QObject* ReprodutorVideo::saidaAtual() const
{
    return m_player->videoOutput();
}

bool ReprodutorVideo::eventFilter(QObject* alvo, QEvent* evento)
{
    if ((alvo == m_painelGrande || alvo == m_videoGrande) && evento->type() == QEvent::MouseButtonPress) {
        voltarDaTelaCheia(); // Panel2Click
        return true;
    }
    return QWidget::eventFilter(alvo, evento);
}

bool ReprodutorVideo::tocando() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

void ReprodutorVideo::falhou(const QString& motivo)
{
    if (m_avisado)
        return;
    m_avisado = true;
    const QString arquivo = m_arquivo;
    m_player->stop();
    m_player->setSource(QUrl());
    dialogos().aviso(textoNaoReproduz(arquivo, motivo));
}

} // namespace imoveis
