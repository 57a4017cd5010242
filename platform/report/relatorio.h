// The banded report: a page setup, bands, groups with their break, sums and
// counts, fed by a FonteDados (or printed once without one). preparar() lays it
// out into pages once; the prepared pages go to the preview, the printer or a
// PDF (saida.h) and are the same pages in each. A short guide is in
// platform/report/README.md.
#pragma once

#include "platform/report/banda.h"
#include "platform/report/fonte_dados.h"

#include <QtCore/QMarginsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>

class QPrinter;
class QWidget;
enum class DestinoImpressao;

namespace relatorio {

class RelatorioPreparado;
class Grupo;

struct Papel {
    QPageSize tamanho = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margens{10, 10, 10, 10}; // millimetres: left, top, right, bottom

    // A sheet of any size (continuous forms), in millimetres.
    static Papel personalizado(double larguraMm, double alturaMm);
    // The sheet as oriented, in report pixels.
    QSizeF tamanhoPixels() const;
    QPageLayout layout() const;
};

// A sum or a count over the detail rows, of the whole report or of one group
// (reset when the group starts). Every row counts, printed or not.
class Agregado {
public:
    enum class Tipo { Soma, Contagem };
    // Sums as money (Currency): numbers are taken as amounts in reais.
    Agregado& moeda()
    {
        m_moeda = true;
        return *this;
    }

    Tipo tipo() const { return m_tipo; }
    const Grupo* grupo() const { return m_grupo; }

private:
    friend class Relatorio;
    friend class Motor;
    Agregado(Tipo t, Expressao e, const Grupo* g, int i) : m_tipo(t), m_expressao(std::move(e)), m_grupo(g), m_indice(i)
    {}
    Tipo m_tipo;
    Expressao m_expressao;
    const Grupo* m_grupo;
    int m_indice;
    bool m_moeda = false;
};

// A group: its header prints when the break value changes (and before the
// first row), its footer after the group's last row.
class Grupo {
public:
    explicit Grupo(Expressao quebra) : m_quebra(std::move(quebra)) {}
    Banda& cabecalho(qreal altura);
    Banda& rodape(qreal altura);
    bool novaPagina = false;       // each group starts on a new page
    bool repetirCabecalho = false; // the header again at the top of each page of the group

    Banda* bandaCabecalho() const { return m_cabecalho.get(); }
    Banda* bandaRodape() const { return m_rodape.get(); }
    const Expressao& quebra() const { return m_quebra; }

private:
    Expressao m_quebra;
    std::unique_ptr<Banda> m_cabecalho;
    std::unique_ptr<Banda> m_rodape;
};

class Relatorio {
public:
    Relatorio();
    ~Relatorio();
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    Papel papel;
    Fonte fontePadrao;
    QString titulo; // the preview's caption and the PDF's title
    // The moment printed by date-and-time fields; now when not set.
    std::optional<QDateTime> agora;
    // Before the pages are laid out (totals kept by the layout start here).
    std::function<void(const Contexto&)> antesDeImprimir;

    // The rows (not owned, or owned). Without a source the detail prints once.
    void definirDados(FonteDados* dados);
    void definirDados(std::unique_ptr<FonteDados> dados);

    // The report's bands, created at the first call (the height is updated).
    Banda& bandaTitulo(qreal altura);
    Banda& cabecalhoPagina(qreal altura);
    Banda& cabecalhoColunas(qreal altura);
    Banda& detalhe(qreal altura);
    Banda& resumo(qreal altura);
    Banda& rodapePagina(qreal altura);
    Banda* banda(TipoBanda tipo) const;

    // Groups, outermost first.
    Grupo& grupo(const QString& campoQuebra);
    Grupo& grupo(Expressao quebra);
    const std::vector<std::unique_ptr<Grupo>>& grupos() const { return m_grupos; }

    // Sums and counts; `grupo` null is the whole report.
    Agregado& soma(const QString& campo, const Grupo* grupo = nullptr);
    Agregado& soma(Expressao valor, const Grupo* grupo = nullptr);
    Agregado& contagem(const Grupo* grupo = nullptr);
    const std::vector<std::unique_ptr<Agregado>>& agregados() const { return m_agregados; }

    // Lays the report out into pages (runs the band events).
    std::unique_ptr<RelatorioPreparado> preparar();

    // Prepare and send: a PDF file (false and the reason on failure), a
    // printer, the modal preview, or where the clerk chose.
    bool gerarPdf(const QString& caminho, QString* erro = nullptr);
    // Printer, preview and the clerk's destination: defined on the widgets side
    // (platform/ui/impressao.cpp), so only programs with screens call them.
    bool imprimir(QPrinter& impressora); // false when nothing could be printed
    void visualizar(QWidget* pai = nullptr);
    bool enviar(DestinoImpressao destino, QWidget* pai = nullptr, const QString& sugestaoPdf = {});

    FonteDados* dados() const { return m_dados; }

private:
    Banda& bandaUnica(TipoBanda tipo, qreal altura);

    FonteDados* m_dados = nullptr;
    std::unique_ptr<FonteDados> m_dadosProprios;
    std::vector<std::unique_ptr<Banda>> m_bandas;
    std::vector<std::unique_ptr<Grupo>> m_grupos;
    std::vector<std::unique_ptr<Agregado>> m_agregados;
};

} // namespace relatorio
