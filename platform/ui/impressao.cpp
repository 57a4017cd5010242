// Printing and preview of paginated reports (QtPrintSupport, so on the widgets
// side): the printer is set up to work in report pixels, then painted through
// the report engine's one routine.
#include "platform/ui/impressao.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/report/saida.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"

#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <memory>

namespace relatorio {

bool imprimir(const DocumentoPaginado& doc, QPrinter& impressora)
{
    // Report pixels on the printer too (see pintar).
    impressora.setFullPage(true);
    impressora.setResolution(96);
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
    const ui::RetornoDeJanela volta;
    QPrintDialog dialogo(&impressora, pai ? pai : volta.janela());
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
    const ui::RetornoDeJanela volta;
    std::unique_ptr<QPrintPreviewDialog> dialogo(criarVisualizacao(doc, pai ? pai : volta.janela()));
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

// The printing members of Relatorio live here, beside the printer.
bool Relatorio::imprimir(QPrinter& impressora)
{
    const auto doc = preparar();
    return relatorio::imprimir(*doc, impressora);
}

void Relatorio::visualizar(QWidget* pai)
{
    const auto doc = preparar();
    relatorio::visualizar(*doc, pai);
}

bool Relatorio::enviar(DestinoImpressao destino, QWidget* pai, const QString& sugestaoPdf)
{
    const auto doc = preparar();
    return relatorio::enviar(*doc, destino, pai, sugestaoPdf);
}

} // namespace relatorio
