#include "core/apresenta.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialogos.h"

#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QTimer>

namespace {

QToolButton* botao(QWidget* pai, const char* nome, const QString& dica, QStyle::StandardPixmap icone)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    return b;
}

} // namespace

TFrmApresenta::TFrmApresenta(db::Query& fotos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_fotos(fotos)
{
    setObjectName(QStringLiteral("FrmApresenta"));
    setModal(true);
    setFixedSize(800, 600);
    setStyleSheet(QStringLiteral("TFrmApresenta { background: black; }"));

    BoxFoto = new QLabel(this);
    BoxFoto->setObjectName(QStringLiteral("BoxFoto"));
    BoxFoto->setFixedSize(674, 500);
    BoxFoto->setScaledContents(true);
    BoxFoto->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: white; font-family: Verdana; font-size: 16px;"));

    Image9 = botao(this, "Image9", QStringLiteral("Exibição automática"), QStyle::SP_MediaPlay);
    Image10 = botao(this, "Image10", QStringLiteral("Parar exibição automática"), QStyle::SP_MediaStop);
    Image7 = botao(this, "Image7", QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward);
    Image8 = botao(this, "Image8", QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward);
    Image6 = botao(this, "Image6", QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    for (QToolButton* b : {Image9, Image10, Image7, Image8, Image6})
        barra->addWidget(b);
    barra->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoxFoto, 0, Qt::AlignHCenter);
    layout->addWidget(Label1);
    layout->addLayout(barra);

    connect(Image9, &QToolButton::clicked, this, &TFrmApresenta::Image9Click);
    connect(Image10, &QToolButton::clicked, this, &TFrmApresenta::Image10Click);
    connect(Image7, &QToolButton::clicked, this, &TFrmApresenta::Image7Click);
    connect(Image8, &QToolButton::clicked, this, &TFrmApresenta::Image8Click);
    connect(Image6, &QToolButton::clicked, this, &TFrmApresenta::Image6Click);
    connect(Timer1, &QTimer::timeout, this, &TFrmApresenta::Timer1Timer);
}

void TFrmApresenta::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}

QString TFrmApresenta::campo(const char* nome) const
{
    if (!m_fotos.active() || m_fotos.recordCount() == 0)
        return {};
    db::Field* f = m_fotos.findField(QString::fromUtf8(nome));
    return f ? f->asString() : QString();
}

void TFrmApresenta::CarregaFoto()
{
    const QString caminho = campo(campos::Fotos::Caminho);
    if (caminho.isEmpty())
        return;
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        BoxFoto->setPixmap(QPixmap());
        BoxFoto->setText(QStringLiteral("Não consegui abrir a foto %1").arg(caminho));
    } else {
        BoxFoto->setPixmap(QPixmap::fromImage(imagem));
    }
    Label1->setText(campo(campos::Fotos::Descricao));
}

void TFrmApresenta::FormShow()
{
    if (!m_fotos.active())
        m_fotos.openAll();
    m_fotos.first();
    Image7Click();
}

void TFrmApresenta::Image7Click()
{
    Timer1->stop();
    m_fotos.prior();
    CarregaFoto();
}

void TFrmApresenta::Image8Click()
{
    Timer1->stop();
    m_fotos.next();
    CarregaFoto();
}

void TFrmApresenta::Image9Click()
{
    Timer1->start();
}

void TFrmApresenta::Image10Click()
{
    Timer1->stop();
}

void TFrmApresenta::Image6Click()
{
    Timer1->stop();
    close();
}

void TFrmApresenta::Timer1Timer()
{
    const QString antes = campo(campos::Fotos::Descricao);
    m_fotos.next();
    CarregaFoto();
    if (campo(campos::Fotos::Descricao) == antes) {
        Timer1->stop();
        dialogos().informacao(QStringLiteral("Fim da apresentação automática"));
    }
}

void apresentarFotosImovel(QWidget* parent, int imovel)
{
    db::Query& fotos = *dmDados->SqlFotos;
    fotos.setSql(QStringLiteral("SELECT * FROM fotos WHERE fotos.imovel = ? ORDER BY fotos.codigo"));
    fotos.addBindValue(imovel);
    fotos.openAll();
    dialogos().informacao(QStringLiteral("As fotos do imóvel serão exibidas em modo de apresentação. "
                                         "Utilize a barra de comandos para navegar. ") +
                          QLatin1Char('\r') + QStringLiteral(" Posteriormente os dados do imóvel estarão disponíveis"));
    TFrmApresenta f(fotos, parent);
    f.exec();
}
