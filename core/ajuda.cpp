#include "core/ajuda.h"

#include <QtCore/QFileInfo>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

TFrmAjuda* FrmAjuda = nullptr;

QString paginaInicialDoManual(const QString& pasta)
{
    const QFileInfo indice(pasta + QStringLiteral("manual/index.html"));
    return indice.isFile() ? indice.absoluteFilePath() : QString();
}

TFrmAjuda::TFrmAjuda(QWidget* pai, const QString& inicio)
    : JanelaModulo(pai, QStringLiteral("FrmAjuda"), QStringLiteral("Manual do Nivo"), {960, 680}),
      m_paginaInicial(QUrl::fromLocalFile(inicio))
{
    FrmAjuda = this;
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    m_voltar = new QPushButton(QStringLiteral("< Voltar"), this);
    m_avancar = new QPushButton(QStringLiteral("Avançar >"), this);
    m_inicio = new QPushButton(QStringLiteral("Início"), this);
    m_voltar->setObjectName(QStringLiteral("BtnVoltar"));
    m_avancar->setObjectName(QStringLiteral("BtnAvancar"));
    m_inicio->setObjectName(QStringLiteral("BtnInicio"));
    barra->addWidget(m_voltar);
    barra->addWidget(m_avancar);
    barra->addWidget(m_inicio);
    barra->addStretch();
    raiz->addLayout(barra);

    m_texto = new QTextBrowser(this);
    m_texto->setObjectName(QStringLiteral("Navegador"));
    // Links are followed here, so that one outside the manual can go to the
    // system's browser instead of showing an empty page.
    m_texto->setOpenLinks(false);
    raiz->addWidget(m_texto, 1);

    m_voltar->setEnabled(false);
    m_avancar->setEnabled(false);
    connect(m_voltar, &QPushButton::clicked, this, &TFrmAjuda::voltar);
    connect(m_avancar, &QPushButton::clicked, this, &TFrmAjuda::avancar);
    connect(m_inicio, &QPushButton::clicked, this, &TFrmAjuda::irAoInicio);
    connect(m_texto, &QTextBrowser::backwardAvailable, m_voltar, &QPushButton::setEnabled);
    connect(m_texto, &QTextBrowser::forwardAvailable, m_avancar, &QPushButton::setEnabled);
    connect(m_texto, &QTextBrowser::anchorClicked, this, &TFrmAjuda::abrirLink);
    m_texto->setSource(m_paginaInicial);
}

TFrmAjuda::~TFrmAjuda()
{
    if (FrmAjuda == this)
        FrmAjuda = nullptr;
}

QUrl TFrmAjuda::pagina() const
{
    return m_texto->source();
}

void TFrmAjuda::voltar()
{
    m_texto->backward();
}

void TFrmAjuda::avancar()
{
    m_texto->forward();
}

void TFrmAjuda::irAoInicio()
{
    m_texto->setSource(m_paginaInicial);
}

void TFrmAjuda::abrirLink(const QUrl& url)
{
    const QUrl destino = m_texto->source().resolved(url);
    if (destino.isLocalFile() || destino.scheme().isEmpty()) {
        // A link to a place in the same page only scrolls.
        if (destino.adjusted(QUrl::RemoveFragment) == m_texto->source().adjusted(QUrl::RemoveFragment) &&
            destino.hasFragment()) {
            m_texto->scrollToAnchor(destino.fragment());
            return;
        }
        m_texto->setSource(destino);
        return;
    }
    QDesktopServices::openUrl(destino);
}
