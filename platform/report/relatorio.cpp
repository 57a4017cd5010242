#include "platform/report/relatorio.h"
#include "platform/report/documento.h"
#include "platform/report/motor.h"
#include "platform/report/saida.h"

#include <QtCore/QElapsedTimer>
#include <algorithm>
#include <limits>

namespace relatorio {

Papel Papel::personalizado(double larguraMm, double alturaMm)
{
    Papel p;
    p.tamanho = QPageSize(QSizeF(larguraMm, alturaMm), QPageSize::Millimeter, QStringLiteral("Personalizado"),
                          QPageSize::ExactMatch);
    return p;
}

QSizeF Papel::tamanhoPixels() const
{
    QSizeF mm = tamanho.size(QPageSize::Millimeter);
    if (orientacao == QPageLayout::Landscape)
        mm.transpose();
    return mm * PixelsPorMm;
}

QPageLayout Papel::layout() const
{
    QPageLayout l(tamanho, orientacao, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    l.setMode(QPageLayout::FullPageMode);
    return l;
}

Banda& Grupo::cabecalho(qreal altura)
{
    if (!m_cabecalho)
        m_cabecalho = std::make_unique<Banda>(TipoBanda::CabecalhoGrupo, altura);
    m_cabecalho->altura = altura;
    return *m_cabecalho;
}

Banda& Grupo::rodape(qreal altura)
{
    if (!m_rodape)
        m_rodape = std::make_unique<Banda>(TipoBanda::RodapeGrupo, altura);
    m_rodape->altura = altura;
    return *m_rodape;
}

Relatorio::Relatorio() = default;
Relatorio::~Relatorio() = default;

void Relatorio::definirDados(FonteDados* dados)
{
    m_dadosProprios.reset();
    m_dados = dados;
}

void Relatorio::definirDados(std::unique_ptr<FonteDados> dados)
{
    m_dadosProprios = std::move(dados);
    m_dados = m_dadosProprios.get();
}

Banda& Relatorio::bandaUnica(TipoBanda tipo, qreal altura)
{
    for (auto& b : m_bandas)
        if (b->tipo() == tipo) {
            b->altura = altura;
            return *b;
        }
    m_bandas.push_back(std::make_unique<Banda>(tipo, altura));
    return *m_bandas.back();
}

Banda& Relatorio::bandaTitulo(qreal altura)
{
    return bandaUnica(TipoBanda::Titulo, altura);
}
Banda& Relatorio::cabecalhoPagina(qreal altura)
{
    return bandaUnica(TipoBanda::CabecalhoPagina, altura);
}
Banda& Relatorio::cabecalhoColunas(qreal altura)
{
    return bandaUnica(TipoBanda::CabecalhoColunas, altura);
}
Banda& Relatorio::detalhe(qreal altura)
{
    return bandaUnica(TipoBanda::Detalhe, altura);
}
Banda& Relatorio::resumo(qreal altura)
{
    return bandaUnica(TipoBanda::Resumo, altura);
}
Banda& Relatorio::rodapePagina(qreal altura)
{
    return bandaUnica(TipoBanda::RodapePagina, altura);
}

Banda* Relatorio::banda(TipoBanda tipo) const
{
    for (const auto& b : m_bandas)
        if (b->tipo() == tipo)
            return b.get();
    return nullptr;
}

Grupo& Relatorio::grupo(const QString& campoQuebra)
{
    return grupo([campoQuebra](const Contexto& c) { return c.valor(campoQuebra); });
}

Grupo& Relatorio::grupo(Expressao quebra)
{
    m_grupos.push_back(std::make_unique<Grupo>(std::move(quebra)));
    return *m_grupos.back();
}

Agregado& Relatorio::soma(const QString& campo, const Grupo* g)
{
    return soma([campo](const Contexto& c) { return c.valor(campo); }, g);
}

Agregado& Relatorio::soma(Expressao valor, const Grupo* g)
{
    m_agregados.push_back(
        std::unique_ptr<Agregado>(new Agregado(Agregado::Tipo::Soma, std::move(valor), g, int(m_agregados.size()))));
    return *m_agregados.back();
}

Agregado& Relatorio::contagem(const Grupo* g)
{
    m_agregados.push_back(
        std::unique_ptr<Agregado>(new Agregado(Agregado::Tipo::Contagem, Expressao{}, g, int(m_agregados.size()))));
    return *m_agregados.back();
}

std::unique_ptr<RelatorioPreparado> Relatorio::preparar()
{
    Motor m(*this);
    return m.executar();
}

// ---------------------------------------------------------------- laid out on demand

RelatorioSobDemanda::RelatorioSobDemanda(Relatorio& r)
    : m_titulo(r.titulo), m_layout(r.papel.layout()), m_motor(std::make_unique<Motor>(r))
{
    m_motor->iniciar();
}

RelatorioSobDemanda::~RelatorioSobDemanda() = default;

QPageLayout RelatorioSobDemanda::layoutPagina() const
{
    return m_layout;
}

QString RelatorioSobDemanda::titulo() const
{
    return m_titulo;
}

bool RelatorioSobDemanda::avancar() const
{
    // A row's events may let the event loop run (the listing's cancel button):
    // a paint asking for a page meanwhile gets what is there, the layout is
    // not entered twice.
    if (m_ocupado || m_falha || m_motor->terminado())
        return false;
    m_ocupado = true;
    bool mais = false;
    try {
        mais = m_motor->avancar();
    } catch (...) {
        m_falha = std::current_exception();
    }
    m_ocupado = false;
    return mais;
}

bool RelatorioSobDemanda::paginasConhecidas() const
{
    return m_motor->terminado();
}

int RelatorioSobDemanda::paginasProntas() const
{
    // The last page open is final only when the report has ended.
    const int abertas = m_motor->paginasAbertas();
    return m_motor->terminado() ? abertas : std::max(0, abertas - 1);
}

bool RelatorioSobDemanda::prepararAte(int indice) const
{
    if (m_ocupado)
        return indice >= 0 && indice < paginasProntas();
    while (indice >= paginasProntas() && avancar()) {
    }
    return indice >= 0 && indice < paginasProntas();
}

bool RelatorioSobDemanda::prepararMais(int ms) const
{
    if (m_ocupado) // called again from inside a row's events: the outer call goes on
        return true;
    QElapsedTimer t;
    t.start();
    bool mais = true;
    while (mais && t.elapsed() < ms)
        mais = avancar();
    return mais;
}

int RelatorioSobDemanda::paginas() const
{
    prepararAte(std::numeric_limits<int>::max() - 1);
    return paginasProntas();
}

void RelatorioSobDemanda::pintarPagina(QPainter& p, int indice) const
{
    if (!prepararAte(indice))
        return;
    m_motor->paginasFeitas().pintarPagina(p, indice, m_motor->terminado() ? m_motor->paginasAbertas() : 0);
}

QString RelatorioSobDemanda::falha() const
{
    if (!m_falha)
        return {};
    if (mensagemDaFalha)
        return mensagemDaFalha(m_falha);
    QString detalhe;
    try {
        std::rethrow_exception(m_falha);
    } catch (const std::exception& e) {
        detalhe = QString::fromUtf8(e.what());
    } catch (...) {
        // A failure of no known kind carries no text: the general message stands alone.
    }
    return QStringLiteral("Não foi possível preparar as páginas do relatório.") +
           (detalhe.isEmpty() ? QString() : QStringLiteral("\n\n") + detalhe);
}

void RelatorioSobDemanda::lancarFalha() const
{
    if (m_falha)
        std::rethrow_exception(m_falha);
}

bool Relatorio::gerarPdf(const QString& caminho, QString* erro)
{
    const auto doc = preparar();
    return relatorio::gerarPdf(*doc, caminho, erro);
}

} // namespace relatorio
