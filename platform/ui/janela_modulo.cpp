#include "platform/ui/janela_modulo.h"

#include <QtGui/QScreen>
#include <QtGui/QShowEvent>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// The title bar a window system puts above a window, when the window has no
// frame yet (before it is first shown).
constexpr int AlturaBarraDeTitulo = 32;

// The room a window's content has on its screen: the available area less the
// window's frame (its title bar at least).
QSize areaUtil(const QWidget& janela, const QScreen& tela)
{
    const QSize area = tela.availableGeometry().size();
    const QSize moldura = janela.frameGeometry().size() - janela.size();
    return {area.width() - std::max(0, moldura.width()),
            area.height() - std::max(AlturaBarraDeTitulo, moldura.height())};
}

} // namespace

JanelaModulo::JanelaModulo(QWidget* pai, const QString& nome, const QString& titulo, QSize tamanho)
    : QWidget(pai, Bandeiras)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    if (tamanho.isValid())
        setFixedSize(tamanho);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}

JanelaModulo::~JanelaModulo() = default;

void JanelaModulo::centrar()
{
    centrarEm(this, parentWidget());
}

void JanelaModulo::ajustarAoConteudo()
{
    ui::ajustarAoConteudo(*this);
    rolarSeNaoCouber();
}

bool JanelaModulo::rolarSeNaoCouber()
{
    QLayout* atual = layout();
    const QScreen* tela = screen();
    if (m_rolagem || !atual || !tela)
        return false;
    const QSize area = areaUtil(*this, *tela);
    const QSize precisa = atual->totalMinimumSize();
    if (precisa.height() <= area.height() && precisa.width() <= area.width())
        return false;
    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("rolagem"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("conteudo"));
    // The layout and every widget in it go over to the content.
    conteudo->setLayout(atual);
    m_rolagem->setWidget(conteudo);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_rolagem);
    // Made while the window shows: shown by hand, with the widgets that
    // showed before (a panel closed stays closed).
    if (isVisible()) {
        conteudo->show();
        m_rolagem->show();
    }
    return true;
}

bool ajustarAoConteudo(QWidget& janela)
{
    // The fixed size was chosen on one font; on a desktop whose font is wider
    // the layout would squeeze captions and buttons below their text. The
    // window grows to what its layout needs, never past the screen.
    if (janela.minimumSize() != janela.maximumSize() || !janela.layout())
        return false;
    QSize precisa = janela.layout()->totalMinimumSize();
    if (const QScreen* tela = janela.screen())
        precisa = precisa.boundedTo(areaUtil(janela, *tela));
    const QSize alvo = janela.size().expandedTo(precisa);
    if (alvo == janela.size())
        return false;
    janela.setFixedSize(alvo);
    return true;
}

void manterNaTela(QWidget& janela)
{
    const QScreen* tela = janela.screen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const QRect r = janela.frameGeometry();
    if (area.contains(r))
        return;
    QPoint pos = janela.pos();
    pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - r.width())));
    pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - r.height())));
    janela.move(pos);
}

void JanelaModulo::showEvent(QShowEvent* evento)
{
    if (!evento->spontaneous() && !m_centrada) {
        m_centrada = true;
        ajustarAoConteudo();
        centrar();
    }
    QWidget::showEvent(evento);
}

bool JanelaModulo::event(QEvent* evento)
{
    const bool r = QWidget::event(evento);
    // The layout has taken the change in by now (it handles the request
    // before the window does).
    if (evento->type() == QEvent::LayoutRequest && m_centrada && isVisible()) {
        if (ui::ajustarAoConteudo(*this))
            manterNaTela(*this);
        rolarSeNaoCouber();
    }
    return r;
}

void centrarEm(QWidget* janela, const QWidget* referencia)
{
    if (!janela || !referencia)
        return;
    const QRect r = referencia->window()->frameGeometry();
    QPoint pos = r.center() - QPoint(janela->width() / 2, janela->height() / 2);
    // A main window on its screen keeps its forms on that screen too: a form
    // near an edge moves in, a form larger than the screen starts at its top
    // left corner.
    if (const QScreen* tela = referencia->window()->screen()) {
        const QRect area = tela->availableGeometry();
        if (area.contains(r)) {
            pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - janela->width())));
            pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - janela->height())));
        }
    }
    janela->move(pos);
}

void exibirJanela(QWidget* janela)
{
    if (!janela)
        return;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    centrarEm(janela, janela->parentWidget());
    janela->show();
    janela->raise();
    janela->activateWindow();
}

} // namespace ui
