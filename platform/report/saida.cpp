#include "platform/report/saida.h"
#include "platform/report/documento.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QSaveFile>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <algorithm>

namespace relatorio {

bool pintar(const DocumentoPaginado& doc, QPagedPaintDevice& dispositivo, int de, int ate)
{
    const int n = doc.paginas();
    if (ate <= 0 || ate > n)
        ate = n;
    de = std::max(1, de);
    // The device works in report pixels where it can (PDF writer, printer, the
    // preview's printer): then a layout that paints with QPainter itself may use
    // fonts in points, as on the screen. Anywhere else the painter is scaled.
    if (auto* impressora = dynamic_cast<QPrinter*>(&dispositivo)) {
        impressora->setFullPage(true);
        impressora->setResolution(96);
    } else if (auto* pdf = dynamic_cast<QPdfWriter*>(&dispositivo)) {
        pdf->setResolution(96);
    }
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

bool gerarPdf(const DocumentoPaginado& doc, const QString& caminho, QString* erro)
{
    auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(caminho, motivo);
        return false;
    };
    if (caminho.trimmed().isEmpty())
        return falha(QStringLiteral("nome do arquivo vazio"));
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return falha(arquivo.errorString());
    {
        QPdfWriter pdf(&arquivo);
        pdf.setTitle(doc.titulo());
        pdf.setCreator(QStringLiteral("Nivo"));
        if (!pintar(doc, pdf)) {
            arquivo.cancelWriting();
            return falha(QStringLiteral("falha ao desenhar as páginas"));
        }
    }
    if (!arquivo.commit())
        return falha(arquivo.errorString());
    return true;
}

bool imprimir(const DocumentoPaginado& doc, QPrinter& impressora)
{
    int de = 1, ate = 0;
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        de = impressora.fromPage();
        ate = impressora.toPage();
    }
    return pintar(doc, impressora, de, ate);
}

bool imprimirComDialogo(const DocumentoPaginado& doc, QWidget* pai)
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setFullPage(true);
    impressora.setPageLayout(doc.layoutPagina());
    impressora.setDocName(doc.titulo());
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setMinMax(1, std::max(1, doc.paginas()));
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    if (!imprimir(doc, impressora)) {
        dialogos().erro(QStringLiteral("Não foi possível imprimir \"%1\" na impressora %2.")
                            .arg(doc.titulo(), impressora.printerName()));
        return false;
    }
    return true;
}

QPrintPreviewDialog* criarVisualizacao(const DocumentoPaginado& doc, QWidget* pai)
{
    auto* dialogo = new QPrintPreviewDialog(pai);
    QPrinter* impressora = dialogo->printer();
    impressora->setFullPage(true);
    impressora->setResolution(96);
    impressora->setPageLayout(doc.layoutPagina());
    impressora->setDocName(doc.titulo());
    dialogo->setWindowTitle(doc.titulo().isEmpty() ? QStringLiteral("Visualizar impressão") : doc.titulo());
    QObject::connect(dialogo, &QPrintPreviewDialog::paintRequested, dialogo,
                     [&doc](QPrinter* p) { imprimir(doc, *p); });
    return dialogo;
}

void visualizar(const DocumentoPaginado& doc, QWidget* pai)
{
    std::unique_ptr<QPrintPreviewDialog> dialogo(criarVisualizacao(doc, pai));
    dialogo->setWindowState(dialogo->windowState() | Qt::WindowMaximized);
    dialogo->exec();
}

bool enviar(const DocumentoPaginado& doc, DestinoImpressao destino, QWidget* pai, const QString& sugestaoPdf)
{
    switch (destino) {
    case DestinoImpressao::Visualizar:
        visualizar(doc, pai);
        return true;
    case DestinoImpressao::Imprimir:
        return imprimirComDialogo(doc, pai);
    case DestinoImpressao::Pdf: {
        QString caminho = dialogos().salvarArquivo(QStringLiteral("Salvar como PDF"),
                                                   QStringLiteral("Arquivos PDF (*.pdf)"), sugestaoPdf);
        if (caminho.isEmpty())
            return false;
        if (!caminho.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            caminho += QStringLiteral(".pdf");
        QString erro;
        if (!gerarPdf(doc, caminho, &erro)) {
            dialogos().erro(erro);
            return false;
        }
        return true;
    }
    case DestinoImpressao::Cancelar:
        break;
    }
    return false;
}

} // namespace relatorio
