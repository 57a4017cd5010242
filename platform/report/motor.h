// Internal: the engine that walks the rows and lays the bands out into pages.
#pragma once

#include "platform/report/relatorio.h"
#include "platform/text/currency.h"

#include <QtCore/QHash>

namespace relatorio {

class Peca;
struct PaginaPreparada;

class Motor {
public:
    explicit Motor(Relatorio& r);
    // The whole report at once.
    std::unique_ptr<RelatorioPreparado> executar();

    // Or a step at a time: iniciar() opens the first page, each avancar() lays
    // out one row (the last one also the closing bands) and says whether rows
    // remain. The pages so far are in paginasFeitas(); every page but the last
    // of them is final while rows remain.
    void iniciar();
    bool avancar();
    bool terminado() const { return m_terminado; }
    const RelatorioPreparado& paginasFeitas() const { return *m_saida; }
    int paginasAbertas() const;

    // What Contexto reads.
    QVariant valor(const QString& campo) const;
    QVariant agregado(const Agregado& a) const;
    int pagina() const { return m_pagina; }
    int copia() const { return m_copia; }
    int linha() const { return m_linha; }
    QDateTime agora() const { return m_agora; }

private:
    struct Acumulador {
        enum class Tipo { Vazio, Moeda, Inteiro, Real } tipo = Tipo::Vazio;
        Currency moeda;
        qint64 inteiro = 0;
        double real = 0;
        qint64 contagem = 0;
    };

    Contexto ctx() const { return Contexto(*this); }
    PaginaPreparada& paginaAtual();

    void abrirPagina();
    void fecharPagina(bool ultima);
    void novaPagina();

    void imprimirBanda(Banda& b, int copiaHerdada = 0);
    void colocar(Banda& b);
    void emitirTudo(std::vector<std::unique_ptr<Peca>>& pecas, const std::vector<qreal>& desloc, qreal topo);

    void acumular();
    void zerarAgregados(const Grupo* g);
    void guardarLinha();

    Relatorio& m_r;
    FonteDados* m_dados;
    std::unique_ptr<RelatorioPreparado> m_saida;
    QDateTime m_agora;
    Fonte m_fonte;

    // Page geometry (report pixels)
    qreal m_xEsq = 0;
    qreal m_topo = 0;
    qreal m_base = 0;   // the bottom margin's top edge
    qreal m_limite = 0; // where bands must end (above the page footer)
    qreal m_y = 0;

    int m_pagina = 0;
    int m_copia = 1;
    int m_linha = 0;
    bool m_noTopo = true; // nothing but headers on this page yet
    bool m_emCabecalhos = false;

    std::vector<Acumulador> m_acumuladores;
    std::vector<bool> m_grupoAberto;
    QHash<QString, QVariant> m_linhaAnterior; // lower-case field -> value
    bool m_usarAnterior = false;
    bool m_guardarLinhas = false;

    // Where the walk over the rows stands between two avancar() calls.
    Banda* m_detalhe = nullptr;
    bool m_haLinha = false;
    bool m_primeira = true;
    bool m_terminado = false;
    std::vector<QVariant> m_chaves;
};

} // namespace relatorio
