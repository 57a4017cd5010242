#include "boleto/layout/layout_boleto.h"

#include "boleto/layout/desenho_boleto.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>

namespace {

QString& enderecoWeb()
{
    static QString endereco;
    return endereco;
}

} // namespace

QString EnderecoWebFabricante()
{
    return enderecoWeb();
}

void DefinirEnderecoWebFabricante(const QString& endereco)
{
    enderecoWeb() = endereco.trimmed();
}

QPageLayout TLayoutBoleto::layoutPagina() const
{
    QPageLayout l(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(3, 5, 5, 1), QPageLayout::Millimeter);
    l.setMode(QPageLayout::FullPageMode);
    return l;
}

TLayoutBoleto::Posicoes TLayoutBoleto::posicoes() const
{
    using namespace desenho_boleto;
    Posicoes pos;
    qreal y = MargemTopo;
    if (RLBand1.Visible) {
        pos.comprovante = y;
        y += AlturaComprovante;
    }
    if (RLBand2.Visible) {
        pos.recibo = y;
        y += AlturaRecibo;
    }
    if (RLBand3.Visible)
        pos.ficha = y;
    return pos;
}

void TLayoutBoleto::pintarPagina(QPainter& p, int indice) const
{
    if (indice != 0)
        return;
    const Posicoes pos = posicoes();
    if (pos.comprovante >= 0)
        desenho_boleto::pintarComprovante(p, *this);
    if (pos.recibo >= 0)
        desenho_boleto::pintarRecibo(p, *this);
    if (pos.ficha >= 0)
        desenho_boleto::pintarFicha(p, *this);
}
