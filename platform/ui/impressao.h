// Where pages go besides a PDF file: the printer, the preview and the
// destination the clerk chooses. Every destination paints the same pages
// through relatorio::pintar (platform/report/saida.h).
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QTimer;
class QWidget;
enum class DestinoImpressao;

namespace relatorio {

class DocumentoPaginado;

// Prints on the printer as it is set up (its page range is honoured); false
// when nothing could be printed.
bool imprimir(const DocumentoPaginado& doc, QPrinter& impressora);
// Prints where the print dialog left the printer. A printer set to print to a
// PDF file (the dialog's "Print to File (PDF)") does not write that file
// itself: the file is written as every saved file is (gerarPdf), whole and
// private or refused, nothing left behind; the page range is honoured. False
// when nothing was printed; `erro` then says why, in Portuguese, naming the
// file (empty when a printer failed).
bool imprimirNoDestino(const DocumentoPaginado& doc, QPrinter& impressora, QString* erro = nullptr);
// The print dialog, then imprimirNoDestino; false when cancelled or when
// printing failed (the clerk is told through the Dialogs facade).
bool imprimirComDialogo(const DocumentoPaginado& doc, QWidget* pai = nullptr);

// The preview window: one page at a time, painted when it is shown, so a long
// report laid out on demand shows its first page at once and lays out the rest
// while the clerk reads (the total fills in when known). Printing from it
// prints the whole document. Keys: Page Down / Page Up, Ctrl+Home / Ctrl+End,
// Ctrl++ / Ctrl+- (zoom), Ctrl+P (print), Esc (close).
class Visualizacao : public QDialog {
    Q_OBJECT
public:
    // The document must outlive the window.
    explicit Visualizacao(const DocumentoPaginado& doc, QWidget* pai = nullptr);
    ~Visualizacao() override;

    int pagina() const; // shown, from 1
    void irPara(int pagina);
    qreal zoom() const { return m_zoom; }
    void definirZoom(qreal zoom);
    void ajustarLargura();
    void ajustarPagina();
    void imprimir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void prepararEmSegundoPlano();
    void atualizarContagem();
    void mostrar(int indice);

    const DocumentoPaginado& m_doc;
    class Folha;
    Folha* m_folha = nullptr;
    QScrollArea* m_rolagem = nullptr;
    QSpinBox* m_numero = nullptr;
    QLabel* m_total = nullptr;
    QTimer* m_preparo = nullptr;
    qreal m_zoom = 1.0;
    bool m_falhou = false;
};

// The preview window, not shown yet; the document must outlive it.
Visualizacao* criarVisualizacao(const DocumentoPaginado& doc, QWidget* pai = nullptr);
// The modal preview, from which the clerk prints.
void visualizar(const DocumentoPaginado& doc, QWidget* pai = nullptr);

// To the destination the clerk chose (Dialogs facade): preview, printer or a
// PDF file asked for with the save dialog. False when cancelled or failed (a
// failed PDF shows its message).
bool enviar(const DocumentoPaginado& doc, DestinoImpressao destino, QWidget* pai = nullptr,
            const QString& sugestaoPdf = {});

} // namespace relatorio
