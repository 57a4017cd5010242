// Printing and preview of paginated reports (QtPrintSupport, so on the widgets
// side): the printer is set up to work in report pixels, then painted through
// the report engine's one routine.
#include "platform/ui/impressao.h"
#include "platform/report/documento.h"
#include "platform/report/fonte.h"
#include "platform/report/relatorio.h"
#include "platform/report/saida.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"

#include <QtCore/QTimer>
#include <QtCore/QtMath>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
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

bool imprimirNoDestino(const DocumentoPaginado& doc, QPrinter& impressora, QString* erro)
{
    if (erro)
        erro->clear();
    if (impressora.outputFormat() != QPrinter::PdfFormat || impressora.outputFileName().isEmpty())
        return imprimir(doc, impressora);
    int de = 1, ate = 0;
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        de = impressora.fromPage();
        ate = impressora.toPage();
    }
    return gerarPdf(doc, impressora.outputFileName(), erro, de, ate);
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
    QString erro;
    if (!imprimirNoDestino(doc, impressora, &erro)) {
        dialogos().erro(erro.isEmpty() ? QStringLiteral("Não foi possível imprimir \"%1\" na impressora %2.")
                                             .arg(doc.titulo(), impressora.printerName())
                                       : erro);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- preview

namespace {
constexpr qreal ZoomMinimo = 0.25;
constexpr qreal ZoomMaximo = 4.0;
constexpr qreal PassoZoom = 1.25;
constexpr int MargemFolha = 12; // grey around the sheet, screen pixels
constexpr int FatiaMs = 40;     // layout done between two turns of the event loop
// The page number the clerk may type while the total is not known yet.
constexpr int PaginaMaximaDigitada = 99999;
} // namespace

// The sheet on screen: paints only the page shown, scaled to the zoom.
class Visualizacao::Folha final : public QWidget {
public:
    Folha(const DocumentoPaginado& doc, QWidget* pai) : QWidget(pai), m_doc(doc)
    {
        setObjectName(QStringLiteral("folha"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        const QRectF mm = doc.layoutPagina().fullRect(QPageLayout::Millimeter);
        m_tamanho = QSizeF(mm.width() * PixelsPorMm, mm.height() * PixelsPorMm);
    }
    QSizeF tamanhoPixels() const { return m_tamanho; }
    int indice() const { return m_indice; }
    void definir(int indice, qreal zoom)
    {
        m_indice = indice;
        m_zoom = zoom;
        setFixedSize(QSize(qCeil(m_tamanho.width() * zoom), qCeil(m_tamanho.height() * zoom)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.scale(m_zoom, m_zoom);
        m_doc.pintarPagina(p, m_indice);
    }

private:
    const DocumentoPaginado& m_doc;
    QSizeF m_tamanho;
    int m_indice = 0;
    qreal m_zoom = 1.0;
};

Visualizacao::Visualizacao(const DocumentoPaginado& doc, QWidget* pai) : QDialog(pai), m_doc(doc)
{
    setObjectName(QStringLiteral("visualizacao"));
    setWindowTitle(doc.titulo().isEmpty() ? QStringLiteral("Visualizar impressão") : doc.titulo());
    setSizeGripEnabled(true);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barra"));
    const auto acao = [this, barra](const QString& nome, const QString& texto, const QKeySequence& tecla,
                                    auto&& fazer) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(nome);
        if (!tecla.isEmpty()) {
            a->setShortcut(tecla);
            a->setToolTip(texto + QStringLiteral(" (") + tecla.toString(QKeySequence::NativeText) +
                          QStringLiteral(")"));
        }
        connect(a, &QAction::triggered, this, fazer);
        return a;
    };
    acao(QStringLiteral("imprimir"), QStringLiteral("Imprimir..."), QKeySequence(Qt::CTRL | Qt::Key_P),
         [this] { imprimir(); });
    barra->addSeparator();
    acao(QStringLiteral("primeira"), QStringLiteral("Primeira"), QKeySequence(Qt::CTRL | Qt::Key_Home),
         [this] { irPara(1); });
    acao(QStringLiteral("anterior"), QStringLiteral("Anterior"), QKeySequence(Qt::Key_PageUp),
         [this] { irPara(pagina() - 1); });
    auto* rotulo = new QLabel(QStringLiteral(" Página "), barra);
    barra->addWidget(rotulo);
    m_numero = new QSpinBox(barra);
    m_numero->setObjectName(QStringLiteral("numeroPagina"));
    m_numero->setRange(1, 1);
    m_numero->setKeyboardTracking(false);
    m_numero->setMinimumWidth(70);
    barra->addWidget(m_numero);
    m_total = new QLabel(barra);
    m_total->setObjectName(QStringLiteral("totalPaginas"));
    barra->addWidget(m_total);
    acao(QStringLiteral("proxima"), QStringLiteral("Próxima"), QKeySequence(Qt::Key_PageDown),
         [this] { irPara(pagina() + 1); });
    acao(QStringLiteral("ultima"), QStringLiteral("Última"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] {
        const bool espera = !m_doc.paginasConhecidas();
        if (espera)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_doc.paginas(); // lays out the rest
        if (espera)
            QGuiApplication::restoreOverrideCursor();
        atualizarContagem();
        if (!m_falhou)
            irPara(m_doc.paginasProntas());
        if (!m_falhou && !m_doc.paginasConhecidas()) // asked from inside a slice: the rest once it returns
            QTimer::singleShot(0, this, [this] { irPara(std::max(1, m_doc.paginas())); });
    });
    barra->addSeparator();
    acao(QStringLiteral("diminuir"), QStringLiteral("Diminuir"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
         [this] { definirZoom(m_zoom / PassoZoom); });
    acao(QStringLiteral("aumentar"), QStringLiteral("Aumentar"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
         [this] { definirZoom(m_zoom * PassoZoom); });
    acao(QStringLiteral("largura"), QStringLiteral("Largura da página"), QKeySequence(), [this] { ajustarLargura(); });
    acao(QStringLiteral("inteira"), QStringLiteral("Página inteira"), QKeySequence(), [this] { ajustarPagina(); });
    barra->addSeparator();
    acao(QStringLiteral("fechar"), QStringLiteral("Fechar"), QKeySequence(), [this] { reject(); });
    connect(m_numero, &QSpinBox::valueChanged, this, [this](int n) {
        if (m_folha && n - 1 != m_folha->indice())
            irPara(n);
    });

    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("rolagem"));
    m_rolagem->setAlignment(Qt::AlignCenter);
    m_rolagem->setBackgroundRole(QPalette::Dark);
    m_rolagem->setFocusPolicy(Qt::StrongFocus);
    m_folha = new Folha(doc, m_rolagem);
    m_rolagem->setWidget(m_folha);
    m_rolagem->setWidgetResizable(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_rolagem, 1);

    m_preparo = new QTimer(this);
    m_preparo->setInterval(0);
    connect(m_preparo, &QTimer::timeout, this, [this] { prepararEmSegundoPlano(); });

    // The first page is laid out before the window opens; the rest while it is open.
    m_doc.prepararAte(0);
    atualizarContagem();
    m_folha->definir(0, m_zoom);
    resize(1000, 700);
}

Visualizacao::~Visualizacao() = default;

void Visualizacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_doc.paginasConhecidas() && !m_falhou)
        m_preparo->start();
    m_rolagem->setFocus();
}

int Visualizacao::pagina() const
{
    return m_folha->indice() + 1;
}

void Visualizacao::mostrar(int indice)
{
    m_folha->definir(indice, m_zoom);
    const QSignalBlocker b(m_numero);
    m_numero->setValue(indice + 1);
}

void Visualizacao::irPara(int n)
{
    if (n < 1)
        n = 1;
    // A page further on is laid out now, the ones before it too.
    m_doc.prepararAte(n - 1);
    atualizarContagem();
    const int prontas = m_doc.paginasProntas();
    if (prontas <= 0)
        return;
    mostrar(std::min(n, prontas) - 1);
    m_rolagem->ensureVisible(0, 0);
}

void Visualizacao::definirZoom(qreal zoom)
{
    m_zoom = std::clamp(zoom, ZoomMinimo, ZoomMaximo);
    m_folha->definir(m_folha->indice(), m_zoom);
}

void Visualizacao::ajustarLargura()
{
    const int largura = m_rolagem->viewport()->width() - 2 * MargemFolha;
    definirZoom(qreal(std::max(largura, 50)) / m_folha->tamanhoPixels().width());
}

void Visualizacao::ajustarPagina()
{
    const QSize v = m_rolagem->viewport()->size() - QSize(2 * MargemFolha, 2 * MargemFolha);
    const QSizeF f = m_folha->tamanhoPixels();
    definirZoom(std::min(qreal(std::max(v.width(), 50)) / f.width(), qreal(std::max(v.height(), 50)) / f.height()));
}

void Visualizacao::prepararEmSegundoPlano()
{
    const bool mais = m_doc.prepararMais(FatiaMs);
    atualizarContagem();
    if (!mais || m_falhou)
        m_preparo->stop();
    if (m_doc.paginasConhecidas())
        m_folha->update(); // the page numbers' total is known now
}

void Visualizacao::atualizarContagem()
{
    const int prontas = std::max(1, m_doc.paginasProntas());
    {
        // While the pages are still being laid out the clerk may type any
        // page: going there lays out the pages up to it (or to the last).
        const QSignalBlocker b(m_numero);
        m_numero->setMaximum(m_doc.paginasConhecidas() ? prontas : PaginaMaximaDigitada);
    }
    m_total->setText(m_doc.paginasConhecidas() ? QStringLiteral(" de %1 ").arg(prontas)
                                               : QStringLiteral(" de %1... (preparando) ").arg(prontas));
    const QString falha = m_doc.falha();
    if (!falha.isEmpty() && !m_falhou) {
        m_falhou = true;
        m_preparo->stop();
        // The pages cannot all be laid out: nothing of it is printed, the
        // clerk is told why and the preview closes.
        QTimer::singleShot(0, this, [this, falha] {
            dialogos().erro(falha);
            reject();
        });
    }
}

void Visualizacao::imprimir()
{
    m_preparo->stop();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_doc.paginas(); // the whole document, with its totals
    QGuiApplication::restoreOverrideCursor();
    atualizarContagem();
    if (m_falhou)
        return;
    if (!m_doc.paginasConhecidas()) {
        // Asked while a slice of the layout lets the event loop run: once that
        // slice returns the rest can be laid out.
        QTimer::singleShot(0, this, [this] { imprimir(); });
        return;
    }
    m_folha->update();
    imprimirComDialogo(m_doc, this);
}

Visualizacao* criarVisualizacao(const DocumentoPaginado& doc, QWidget* pai)
{
    return new Visualizacao(doc, pai);
}

void visualizar(const DocumentoPaginado& doc, QWidget* pai)
{
    const ui::RetornoDeJanela volta;
    std::unique_ptr<Visualizacao> dialogo(criarVisualizacao(doc, pai ? pai : volta.janela()));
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
    // The preview lays the pages out as they are shown.
    const RelatorioSobDemanda doc(*this);
    relatorio::visualizar(doc, pai);
}

bool Relatorio::enviar(DestinoImpressao destino, QWidget* pai, const QString& sugestaoPdf)
{
    if (destino == DestinoImpressao::Visualizar) {
        visualizar(pai);
        return true;
    }
    const auto doc = preparar();
    return relatorio::enviar(*doc, destino, pai, sugestaoPdf);
}

} // namespace relatorio
