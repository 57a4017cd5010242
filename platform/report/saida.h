// Where pages go. Every destination paints the same pages through one routine.
#pragma once

#include <QtCore/QString>

class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;
enum class DestinoImpressao;

namespace relatorio {

class DocumentoPaginado;

// Paints the pages `de` to `ate` (1-based, 0 is the last) on a paged device,
// setting its page layout first. False when the device could not be painted on
// (no printer, an output file that cannot be written).
bool pintar(const DocumentoPaginado& doc, QPagedPaintDevice& dispositivo, int de = 1, int ate = 0);

// Writes a PDF through a temporary file renamed at the end: on failure the file
// is untouched, false is returned and `erro` says why, in Portuguese.
bool gerarPdf(const DocumentoPaginado& doc, const QString& caminho, QString* erro = nullptr);

// Prints on the printer as it is set up (its page range is honoured); false
// when nothing could be printed.
bool imprimir(const DocumentoPaginado& doc, QPrinter& impressora);
// The print dialog, then the printer; false when cancelled or when printing
// failed (the clerk is told through the Dialogs facade).
bool imprimirComDialogo(const DocumentoPaginado& doc, QWidget* pai = nullptr);

// The preview window, not shown yet; the document must outlive it.
QPrintPreviewDialog* criarVisualizacao(const DocumentoPaginado& doc, QWidget* pai = nullptr);
// The modal preview, from which the clerk prints.
void visualizar(const DocumentoPaginado& doc, QWidget* pai = nullptr);

// To the destination the clerk chose (Dialogs facade): preview, printer or a
// PDF file asked for with the save dialog. False when cancelled or failed (a
// failed PDF shows its message).
bool enviar(const DocumentoPaginado& doc, DestinoImpressao destino, QWidget* pai = nullptr,
            const QString& sugestaoPdf = {});

} // namespace relatorio
