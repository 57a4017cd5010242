// The RTF codec's QTextDocument side: what the rich-text editors and the report
// engine's rich-text element work with. Needs QtGui, so it is built into the
// `platform` library, not into the QtCore-only `platform_text`.
#pragma once

#include "platform/text/rtf.h"

class QTextDocument;

namespace rtf {

// Replaces the document's content with the text. Lengths in twips become
// document pixels at 96 dpi (15 twips a pixel); sizes stay in points.
void paraDocumento(const Texto& texto, QTextDocument& doc);
// The text of a document. Runs without a font or size take the document's
// default font.
Texto deDocumento(const QTextDocument& doc);

// RTF (or plain text) straight into a document, and a document straight to RTF.
void lerDocumento(QStringView rtfOuTexto, QTextDocument& doc);
QString escreverDocumento(const QTextDocument& doc);

// Sets the alignment of every paragraph (the clauses printed justified).
void alinharTudo(QTextDocument& doc, Alinhamento alinhamento);

} // namespace rtf
