// Where pages go. Every destination paints the same pages through one routine.
#pragma once

#include <QtCore/QString>

class QPagedPaintDevice;

namespace relatorio {

class DocumentoPaginado;

// Paints the pages `de` to `ate` (1-based, 0 is the last) on a paged device,
// setting its page layout first. False when the device could not be painted on
// (no printer, an output file that cannot be written).
bool pintar(const DocumentoPaginado& doc, QPagedPaintDevice& dispositivo, int de = 1, int ate = 0);

// Writes a PDF as a saved file (platform/os/arquivo_salvo.h): whole and
// private, or refused with the file untouched, false returned and `erro`
// saying why in Portuguese, naming the file. The pages `de` to `ate` (as
// pintar), every page by default.
bool gerarPdf(const DocumentoPaginado& doc, const QString& caminho, QString* erro = nullptr, int de = 1, int ate = 0);

// Printing, preview and the clerk's choice of destination are on the widgets
// side: platform/ui/impressao.h.

} // namespace relatorio
