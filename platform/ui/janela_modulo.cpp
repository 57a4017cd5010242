#include "platform/ui/janela_modulo.h"

#include <QtGui/QShowEvent>

namespace ui {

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

void JanelaModulo::showEvent(QShowEvent* evento)
{
    if (!evento->spontaneous() && !m_centrada) {
        m_centrada = true;
        centrar();
    }
    QWidget::showEvent(evento);
}

void centrarEm(QWidget* janela, const QWidget* referencia)
{
    if (!janela || !referencia)
        return;
    const QRect r = referencia->window()->frameGeometry();
    janela->move(r.center() - QPoint(janela->width() / 2, janela->height() / 2));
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
