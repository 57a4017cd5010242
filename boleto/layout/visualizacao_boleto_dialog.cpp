#include "boleto/layout/visualizacao_boleto_dialog.h"

#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/preencher_layout.h"
#include "boleto/motor/titulo.h"
#include "platform/report/saida.h"
#include "platform/ui/impressao.h"
#include "platform/ui/dialogos.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

VisualizacaoBoletoDialog::VisualizacaoBoletoDialog(const TLayoutBoleto& layout, QWidget* pai)
    : QDialog(pai), m_layout(layout), m_impressora(QPrinter::HighResolution)
{
    setWindowTitle(layout.titulo().isEmpty() ? QStringLiteral("Visualizar boleto") : layout.titulo());
    m_impressora.setFullPage(true);
    m_impressora.setPageLayout(layout.layoutPagina());
    m_impressora.setDocName(layout.titulo());

    m_previa = new QPrintPreviewWidget(&m_impressora, this);
    connect(m_previa, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { relatorio::imprimir(m_layout, *p); });

    auto* barra = new QToolBar(this);
    QAction* imprimir = barra->addAction(QStringLiteral("Imprimir"), this, &VisualizacaoBoletoDialog::imprimir);
    imprimir->setShortcut(QKeySequence::Print);
    barra->addSeparator();
    barra->addAction(QStringLiteral("Ampliar"), m_previa, [this] { m_previa->zoomIn(); });
    barra->addAction(QStringLiteral("Reduzir"), m_previa, [this] { m_previa->zoomOut(); });
    barra->addAction(QStringLiteral("Largura da página"), m_previa, &QPrintPreviewWidget::fitToWidth);
    barra->addAction(QStringLiteral("Página inteira"), m_previa, &QPrintPreviewWidget::fitInView);
    barra->addSeparator();
    QAction* fechar = barra->addAction(QStringLiteral("Fechar"), this, &QDialog::reject);
    fechar->setShortcut(QKeySequence(Qt::Key_Escape));

    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(0);
    caixa->addWidget(barra);
    caixa->addWidget(m_previa, 1);
    resize(900, 1000);
}

bool VisualizacaoBoletoDialog::imprimir()
{
    if (m_layout.LayoutBoleto.PrintDialog) {
        QPrintDialog dialogo(&m_impressora, this);
        dialogo.setMinMax(1, 1);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
    } else if (m_impressora.outputFormat() == QPrinter::PdfFormat
                   ? m_impressora.outputFileName().isEmpty()
                   : QPrinterInfo::printerInfo(m_impressora.printerName()).isNull()) {
        // No printer installed (Qt then offers a PDF file without a name), or the
        // default one is gone: say so rather than print nothing.
        dialogos().erro(QStringLiteral("Nenhuma impressora está disponível para imprimir o boleto."));
        return false;
    }
    // A file chosen in the print dialog is written as every saved file is.
    QString erro;
    if (!relatorio::imprimirNoDestino(m_layout, m_impressora, &erro)) {
        dialogos().erro(
            erro.isEmpty()
                ? QStringLiteral("Não foi possível imprimir o boleto na impressora %1.").arg(m_impressora.printerName())
                : erro);
        return false;
    }
    accept();
    return true;
}

void VisualizarBoleto(TTitulo& titulo, QWidget* pai)
{
    TLayoutBoleto layout;
    PreencherLayout(titulo, layout);
    layout.RLBand1.Visible = titulo.Tag == 0;
    VisualizacaoBoletoDialog dialogo(layout, pai);
    dialogo.setWindowState(dialogo.windowState() | Qt::WindowMaximized);
    dialogo.exec();
}
