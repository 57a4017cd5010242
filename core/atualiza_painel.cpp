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

    Image30 = new QLabel(this);
    Image30->setObjectName(QStringLiteral("Image30"));
    Image30->setAlignment(Qt::AlignCenter);
    Label42 = new QLabel(QStringLiteral("Atualizando"), this);
    Label42->setObjectName(QStringLiteral("Label42"));
    Label43 = new QLabel(QStringLiteral("Aguarde"), this);
    Label43->setObjectName(QStringLiteral("Label43"));
    QFont fonte = Label42->font();
    fonte.setPointSize(fonte.pointSize() + 8);
    fonte.setBold(true);
    Label42->setFont(fonte);
    Label42->setMinimumWidth(QFontMetrics(fonte).horizontalAdvance(QStringLiteral("Atualizando...")) + 4);
    Label43->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(Image30, 0, Qt::AlignCenter);
    layout->addWidget(Label42, 0, Qt::AlignCenter);
    layout->addWidget(Label43, 0, Qt::AlignCenter);
    layout->addStretch();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TPnAtualiza::Timer1Timer);
    Timer1->start();

    setImagens(imagensPadrao());
    hide();
    if (janela)
        janela->installEventFilter(this);
}

void TPnAtualiza::setImagens(const QList<QPixmap>& imagens)
{
    m_imagens = imagens;
    if (!m_imagens.isEmpty())
        Image30->setPixmap(m_imagens.first());
}

void TPnAtualiza::Timer1Timer()
{
    const int n = m_animacao.passo();
    if (!m_imagens.isEmpty())
        Image30->setPixmap(m_imagens.at(n % m_imagens.size()));
    Label42->setText(m_animacao.legenda());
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
