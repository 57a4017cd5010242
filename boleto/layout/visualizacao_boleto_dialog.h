// The preview window of a slip. Its "Imprimir" shows the print dialog or prints
// straight to the printer, as the layout's PrintDialog says, and closes the
// preview once printed.
#pragma once

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QDialog>

class QPrintPreviewWidget;
class TLayoutBoleto;

class VisualizacaoBoletoDialog : public QDialog {
    Q_OBJECT
public:
    // The layout must outlive the window.
    explicit VisualizacaoBoletoDialog(const TLayoutBoleto& layout, QWidget* pai = nullptr);

    const TLayoutBoleto& layout() const { return m_layout; }
    QPrinter& impressora() { return m_impressora; }

public slots:
    // Prints the slip; false when the print dialog was cancelled or no printer
    // is available (the clerk is told so).
    bool imprimir();

private:
    const TLayoutBoleto& m_layout;
    QPrinter m_impressora;
    QPrintPreviewWidget* m_previa = nullptr;
};

class TTitulo;

// Fills the slip and shows the preview (modal), from which the clerk prints;
// the print dialog appears when the title's PrintDialog says so. The delivery
// receipt is shown only when the title's Tag is 0. Refuses (ErroBoleto) as
// PreencherLayout does.
void VisualizarBoleto(TTitulo& titulo, QWidget* pai = nullptr);
