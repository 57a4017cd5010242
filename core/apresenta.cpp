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

    m_foto = new QLabel(this);
    m_foto->setObjectName(QStringLiteral("BoxFoto"));
    m_foto->setFixedSize(674, 500);
    m_foto->setScaledContents(true);
    m_foto->setAlignment(Qt::AlignCenter);
    m_descricao = new QLabel(this);
    m_descricao->setObjectName(QStringLiteral("Label1"));
    m_descricao->setAlignment(Qt::AlignCenter);
    m_descricao->setStyleSheet(QStringLiteral("color: white; font-family: Verdana; font-size: 16px;"));

    m_automatico = botao(this, "Image9", QStringLiteral("Exibição automática"),
                         QStyle::SP_MediaPlay); // Image9Click: iniciarExibicao()
    m_parar = botao(this, "Image10", QStringLiteral("Parar exibição automática"),
                    QStyle::SP_MediaStop); // Image10Click: pararExibicao()
    m_anterior =
        botao(this, "Image7", QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward); // Image7Click: anterior()
    m_proxima = botao(this, "Image8", QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward); // Image8Click: proxima()
    m_sair = botao(this, "Image6", QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);      // Image6Click: sair()

    m_temporizador = new QTimer(this);
    m_temporizador->setObjectName(QStringLiteral("Timer1")); // Timer1Timer: avancarAutomatico()
    m_temporizador->setInterval(5000);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    for (QToolButton* b : {m_automatico, m_parar, m_anterior, m_proxima, m_sair})
        barra->addWidget(b);
    barra->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_foto, 0, Qt::AlignHCenter);
    layout->addWidget(m_descricao);
    layout->addLayout(barra);

    connect(m_automatico, &QToolButton::clicked, this, &TFrmApresenta::iniciarExibicao);
    connect(m_parar, &QToolButton::clicked, this, &TFrmApresenta::pararExibicao);
    connect(m_anterior, &QToolButton::clicked, this, &TFrmApresenta::anterior);
    connect(m_proxima, &QToolButton::clicked, this, &TFrmApresenta::proxima);
    connect(m_sair, &QToolButton::clicked, this, &TFrmApresenta::sair);
    connect(m_temporizador, &QTimer::timeout, this, &TFrmApresenta::avancarAutomatico);
}

void TFrmApresenta::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        mostrarPrimeira(); // FormShow
}

QString TFrmApresenta::campo(const char* nome) const
{
    if (!m_fotos.active() || m_fotos.recordCount() == 0)
        return {};
    db::Field* f = m_fotos.findField(QString::fromUtf8(nome));
    return f ? f->asString() : QString();
}

void TFrmApresenta::carregarFoto()
{
    const QString caminho = campo(campos::Fotos::Caminho);
    if (caminho.isEmpty())
        return;
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        m_foto->setPixmap(QPixmap());
        m_foto->setText(QStringLiteral("Não consegui abrir a foto %1").arg(caminho));
    } else {
        m_foto->setPixmap(QPixmap::fromImage(imagem));
    }
    m_descricao->setText(campo(campos::Fotos::Descricao));
}

void TFrmApresenta::mostrarPrimeira()
{
    if (!m_fotos.active())
        m_fotos.openAll();
    m_fotos.first();
    anterior();
}

void TFrmApresenta::anterior()
{
    m_temporizador->stop();
    m_fotos.prior();
    carregarFoto();
}

void TFrmApresenta::proxima()
{
    m_temporizador->stop();
    m_fotos.next();
    carregarFoto();
}

void TFrmApresenta::iniciarExibicao()
{
    m_temporizador->start();
}

void TFrmApresenta::pararExibicao()
{
    m_temporizador->stop();
}

void TFrmApresenta::sair()
{
    m_temporizador->stop();
    close();
}

void TFrmApresenta::avancarAutomatico()
{
    const QString antes = campo(campos::Fotos::Descricao);
    m_fotos.next();
    carregarFoto();
    if (campo(campos::Fotos::Descricao) == antes) {
        m_temporizador->stop();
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
