// Where pages go besides a PDF file: the printer, the preview and the
// destination the clerk chooses. Every destination paints the same pages
// through relatorio::pintar (platform/report/saida.h).
#pragma once

#include <QtCore/QString>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;
enum class DestinoImpressao;

namespace relatorio {

class DocumentoPaginado;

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
