#include "platform/report/saida.h"
#include "platform/report/documento.h"
#include "platform/os/arquivo_salvo.h"

#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <algorithm>

namespace relatorio {

bool pintar(const DocumentoPaginado& doc, QPagedPaintDevice& dispositivo, int de, int ate)
{
    const int n = doc.paginas();
    // A document whose layout stopped short (or is still going on, when asked
    // from inside its own layout) is never printed in part.
    if (!doc.falha().isEmpty() || !doc.paginasConhecidas())
        return false;
    if (ate <= 0 || ate > n)
        ate = n;
    de = std::max(1, de);
    // The device works in report pixels where it can (PDF writer; a printer is
    // set up the same way by the printing side before it gets here): then a
    // layout that paints with QPainter itself may use fonts in points, as on the
    // screen. Anywhere else the painter is scaled.
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&dispositivo))
        pdf->setResolution(96);
    dispositivo.setPageLayout(doc.layoutPagina());
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    // Report pixels (96 dpi) to device pixels.
    const qreal sx = dispositivo.logicalDpiX() / 96.0;
    const qreal sy = dispositivo.logicalDpiY() / 96.0;
    for (int i = de; i <= ate; ++i) {
        if (i > de)
            dispositivo.newPage();
        p.save();
        p.scale(sx, sy);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        doc.pintarPagina(p, i - 1);
        p.restore();
    }
    return p.end();
}

bool gerarPdf(const DocumentoPaginado& doc, const QString& caminho, QString* erro, int de, int ate)
{
    arquivos::ArquivoSalvo arquivo(caminho, QStringLiteral("o arquivo PDF"));
    const bool ok = [&] {
        if (!arquivo.abrir())
            return false;
        {
            QPdfWriter pdf(&arquivo.dispositivo());
            pdf.setTitle(doc.titulo());
            pdf.setCreator(QStringLiteral("Nivo"));
            if (!pintar(doc, pdf, de, ate)) {
                arquivo.cancelar(doc.falha().isEmpty() ? QStringLiteral("falha ao desenhar as páginas") : doc.falha());
                return false;
            }
        } // the writer puts the PDF's trailer out when it ends
        return arquivo.concluir();
    }();
    if (!ok && erro)
        *erro = arquivo.erro();
    return ok;
}

} // namespace relatorio
