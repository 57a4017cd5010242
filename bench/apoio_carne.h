// The rent booklet the PDF benchmarks print: `cupons` monthly coupons of one
// tenant from January 2025, a third of them with property tax and a credit,
// the agency's instructions in RTF and a logo of 800 x 600. Header only, as
// apoio_bench.h.
#pragma once

#include "platform/text/currency.h"
#include "rentals/carnes/carnes_regras.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace apoiobench {

// A blue rectangle on white, the size of a scanned agency logo.
inline QImage imagemLogotipo()
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).fillRect(100, 100, 600, 400, QColor(20, 80, 160));
    return img;
}

inline carnes::Carne carneDeAluguel(int cupons, const QString& cliente)
{
    carnes::Carne c;
    c.localPagamento = QStringLiteral("Imobiliária Horizonte");
    c.cliente = cliente;
    c.cpf = QStringLiteral("222.222.222-22");
    c.endereco = QStringLiteral("Rua das Acácias, 10 - Jardim América - Goiânia");
    c.instrucoes = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 Após o vencimento cobrar "
                                  "multa de 2% e juros de 1% ao mês.\\par}");
    c.logotipo = imagemLogotipo();
    for (int i = 0; i < cupons; ++i) {
        carnes::Cupom cp;
        cp.vencimento = QDate(2025, 1, 10).addMonths(i);
        cp.barras = QStringLiteral("40%1%2").arg(i + 1).arg(cp.vencimento.toString(QStringLiteral("ddMMyyyy")));
        cp.documento = cp.barras;
        cp.imovel = QStringLiteral("40 - %1/%2").arg(i + 1).arg(cupons);
        carnes::ValoresAluguel v{Currency::fromReais(1000)};
        if (i % 3 == 0) {
            v.iptu = Currency::fromReais(50);
            v.credito = Currency::fromReais(20);
        }
        cp.valor = carnes::valorDoCupom(v);
        cp.adicional = carnes::linhaAdicional(v);
        c.cupons.push_back(cp);
    }
    return c;
}

} // namespace apoiobench
