#include "boleto/layout/logos_bancos.h"

#include "boleto/layout/layout_boleto.h"
#include "platform/os/programa.h"
#include "platform/report/fonte.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

namespace logos_bancos {

QImage imagem(std::uint8_t indice)
{
    // Read once per file; a file that does not exist is looked for again next
    // time (the agency may add it while the program runs).
    static QHash<QString, QImage> lidas;
    const QString caminho =
        programa::DiretoriodoExecutavel() + QStringLiteral("Logos/%1.png").arg(int(indice), 2, 10, QLatin1Char('0'));
    if (auto it = lidas.constFind(caminho); it != lidas.constEnd())
        return *it;
    if (!QFileInfo(caminho).isFile())
        return {};
    QImage img(caminho);
    if (img.isNull())
        return {};
    lidas.insert(caminho, img);
    return img;
}

namespace {

void pintarMarca(QPainter& p, const QRectF& caixa, const LogoBanco& logo)
{
    using relatorio::Fonte;
    static const QFont fonteCodigo = Fonte::emPixels(QStringLiteral("Arial"), 13, relatorio::Negrito).qfont();
    static const QFont fonteNome = Fonte::emPixels(QStringLiteral("Arial"), 11, relatorio::Negrito).qfont();

    const qreal lado = caixa.height() - 4;
    const QRectF quadrado(caixa.left() + 1, caixa.top() + 2, lado, lado);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawRoundedRect(quadrado, 4, 4);
    p.setPen(Qt::white);
    p.setFont(fonteCodigo);
    p.drawText(quadrado, Qt::AlignCenter, logo.Codigo);

    if (!logo.Nome.isEmpty()) {
        const QRectF nome(quadrado.right() + 6, caixa.top(), caixa.right() - quadrado.right() - 6, caixa.height());
        QFont f = fonteNome;
        // Two lines at most: a long name is set smaller.
        const QFontMetricsF fm(f, relatorio::dispositivoReferencia());
        const qreal largura = fm.horizontalAdvance(logo.Nome);
        if (largura > 2 * nome.width() * 0.9)
            f.setPointSizeF(f.pointSizeF() * std::max(0.6, 2 * nome.width() * 0.9 / largura));
        p.setPen(Qt::black);
        p.setFont(f);
        p.drawText(nome, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, logo.Nome);
    }
    p.restore();
}

} // namespace

void pintar(QPainter& p, const QRectF& caixa, const LogoBanco& logo)
{
    const QImage img = imagem(logo.Indice);
    if (img.isNull()) {
        pintarMarca(p, caixa, logo);
        return;
    }
    // The picture keeps its proportions, at the box's left, centred vertically.
    QSizeF tamanho = img.size();
    tamanho.scale(caixa.size(), Qt::KeepAspectRatio);
    const QRectF alvo(caixa.left(), caixa.top() + (caixa.height() - tamanho.height()) / 2, tamanho.width(),
                      tamanho.height());
    p.drawImage(alvo, img);
}

} // namespace logos_bancos
