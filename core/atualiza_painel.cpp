#include "core/atualiza_painel.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

int AnimacaoAtualizando::passo()
{
    const int mostrada = m_n;
    ++m_n;
    if (m_n % 2 == 1)
        m_legenda += u'.';
    if (m_n > 5) {
        m_n = 0;
        m_legenda = QStringLiteral("Atualizando");
    }
    return mostrada;
}

namespace {

// Six frames of a ring of dots, the bright one a step further each time.
QList<QPixmap> imagensPadrao()
{
    QList<QPixmap> l;
    constexpr int lado = 64;
    for (int quadro = 0; quadro < 6; ++quadro) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.translate(lado / 2.0, lado / 2.0);
        for (int i = 0; i < 6; ++i) {
            g.save();
            g.rotate(60.0 * i);
            g.setPen(Qt::NoPen);
            g.setBrush(i == quadro ? QColor(0, 90, 170) : QColor(170, 190, 215));
            g.drawEllipse(QPointF(0, -20), 7, 7);
            g.restore();
        }
        l.append(p);
    }
    return l;
}

} // namespace

TPnAtualiza::TPnAtualiza(QWidget* janela) : QFrame(janela)
{
    setObjectName(QStringLiteral("PnAtualiza"));
    setAccessibleName(QStringLiteral("Atualizando o Nivo"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);

    m_imagem = new QLabel(this);
    m_imagem->setObjectName(QStringLiteral("Image30"));
    m_imagem->setAlignment(Qt::AlignCenter);
    m_legenda = new QLabel(QStringLiteral("Atualizando"), this);
    m_legenda->setObjectName(QStringLiteral("Label42"));
    m_aviso = new QLabel(QStringLiteral("Aguarde"), this);
    m_aviso->setObjectName(QStringLiteral("Label43"));
    QFont fonte = m_legenda->font();
    fonte.setPointSize(fonte.pointSize() + 8);
    fonte.setBold(true);
    m_legenda->setFont(fonte);
    m_legenda->setMinimumWidth(QFontMetrics(fonte).horizontalAdvance(QStringLiteral("Atualizando...")) + 4);
    m_aviso->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_imagem, 0, Qt::AlignCenter);
    layout->addWidget(m_legenda, 0, Qt::AlignCenter);
    layout->addWidget(m_aviso, 0, Qt::AlignCenter);
    layout->addStretch();

    m_temporizador = new QTimer(this);
    m_temporizador->setObjectName(QStringLiteral("Timer1")); // Timer1Timer: animar()
    m_temporizador->setInterval(1000);
    connect(m_temporizador, &QTimer::timeout, this, &TPnAtualiza::animar);
    m_temporizador->start();

    setImagens(imagensPadrao());
    hide();
    if (janela)
        janela->installEventFilter(this);
}

void TPnAtualiza::setImagens(const QList<QPixmap>& imagens)
{
    m_imagens = imagens;
    if (!m_imagens.isEmpty())
        m_imagem->setPixmap(m_imagens.first());
}

void TPnAtualiza::animar()
{
    const int n = m_animacao.passo();
    if (!m_imagens.isEmpty())
        m_imagem->setPixmap(m_imagens.at(n % m_imagens.size()));
    m_legenda->setText(m_animacao.legenda());
}

bool TPnAtualiza::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize && isVisible())
        cobrirJanela();
    return QFrame::eventFilter(objeto, evento);
}

void TPnAtualiza::showEvent(QShowEvent* e)
{
    cobrirJanela();
    raise();
    QFrame::showEvent(e);
}

void TPnAtualiza::cobrirJanela()
{
    if (QWidget* janela = parentWidget())
        setGeometry(janela->rect());
}
