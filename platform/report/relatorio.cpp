#include "platform/report/relatorio.h"
#include "platform/report/documento.h"
#include "platform/report/motor.h"
#include "platform/report/saida.h"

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

bool Relatorio::gerarPdf(const QString& caminho, QString* erro)
{
    const auto doc = preparar();
    return relatorio::gerarPdf(*doc, caminho, erro);
}

} // namespace relatorio
