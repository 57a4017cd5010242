// The slip of one title on screen, on paper and in a PDF file.
#pragma once

#include <QtCore/QString>

#include "boleto/motor/erro_boleto.h"

class QWidget;
class TTitulo;
class TLayoutBoleto;

// The preview (VisualizarBoleto) is on the widgets side:
// boleto/layout/visualizacao_boleto_dialog.h.

// Fills the slip and writes it to `nomeArquivo` as PDF, without preview,
// replacing an existing file; the delivery receipt is always printed. A blank
// name: ErroBoleto "Nome do arquivo inválido." and nothing is written. A file
// that cannot be written: ErroBoleto saying why; an existing file stays as it was.
// A title whose beneficiary has no bank (code 000): ErroBoleto "Banco não
// informado" and nothing is written.
// `autor` goes into the document's metadata (nothing when empty). The
// refusal of the file itself (a full disk, a folder that cannot be written)
// is an ErroArquivoBoleto, so that a caller tells it apart from a title that
// cannot be filled.
struct ErroArquivoBoleto : ErroBoleto {
    using ErroBoleto::ErroBoleto;
};
void GerarPDF(TTitulo& titulo, const QString& nomeArquivo, const QString& autor);

// Writes a filled slip page as PDF, a saved file (platform/os/arquivo_salvo.h):
// whole and private, or false with the reason in `erro`, naming the file.
bool EscreverPdfBoleto(const TLayoutBoleto& layout, const QString& caminho, const QString& autor,
                       QString* erro = nullptr);
