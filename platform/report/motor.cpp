/*
 * Walks the rows of a report once and lays its bands down the pages, cutting or moving them where
 * a page ends. iniciar() opens the first page; each avancar() then closes and opens the groups
 * that changed, adds the row to the totals and prints the detail band. Every band goes through
 * imprimirBanda() and colocar(), which advance m_y and turn the page when needed. Contexto
 * forwards to the engine, so an expression sees the row, totals, page and copy of the moment it
 * runs, and the order of the steps decides what gets printed.
 */
#include "platform/report/motor.h"
#include "platform/report/documento.h"
#include "platform/report/peca.h"
#include "platform/os/relogio.h"

#include <algorithm>

namespace relatorio {

namespace {
constexpr qreal Folga = 0.01; // rounding slack in pixel comparisons
}

// ---------------------------------------------------------------- Contexto

QVariant Contexto::valor(const QString& campo) const
{
    return m_motor->valor(campo);
}
QVariant Contexto::agregado(const Agregado& a) const
{
    return m_motor->agregado(a);
}
int Contexto::pagina() const
{
    return m_motor->pagina();
}
int Contexto::copia() const
{
    return m_motor->copia();
}
int Contexto::linha() const
{
    return m_motor->linha();
}
QDateTime Contexto::agora() const
{
    return m_motor->agora();
}

// ---------------------------------------------------------------- values

Motor::Motor(Relatorio& r) : m_r(r), m_dados(r.dados()), m_fonte(r.fontePadrao) {}

// While m_usarAnterior is set, the row saved by guardarLinha() answers first. A field it does not
// hold is read from the source's current row.
QVariant Motor::valor(const QString& campo) const
{
    if (m_usarAnterior && !m_linhaAnterior.isEmpty()) {
        const auto it = m_linhaAnterior.constFind(campo.toLower());
        if (it != m_linhaAnterior.constEnd())
            return *it;
    }
    return m_dados ? m_dados->valor(campo) : QVariant();
}

QVariant Motor::agregado(const Agregado& a) const
{
    if (a.m_indice < 0 || size_t(a.m_indice) >= m_acumuladores.size())
        return {};
    const Acumulador& ac = m_acumuladores[size_t(a.m_indice)];
    if (a.tipo() == Agregado::Tipo::Contagem)
        return QVariant::fromValue(ac.contagem);
    switch (ac.tipo) {
    case Acumulador::Tipo::Moeda:
        return QVariant::fromValue(ac.moeda);
    case Acumulador::Tipo::Inteiro:
        return QVariant::fromValue(ac.inteiro);
    case Acumulador::Tipo::Real:
        return QVariant(ac.real);
    case Acumulador::Tipo::Vazio:
        break;
    }
    // A sum that has received no value still gives a zero, as money when the aggregate is marked
    // so.
    return a.m_moeda ? QVariant::fromValue(Currency()) : QVariant::fromValue(qint64(0));
}

// Adds the current row to every aggregate. A sum takes its type from the values it meets and
// widens without losing what it holds: 2 makes it an integer, 0.5 turns it into the real 2.5, and
// a Currency of 1.00 turns it into money, 3.50. Once money, it stays money until it is reset.
void Motor::acumular()
{
    const Contexto c = ctx();
    for (const auto& a : m_r.agregados()) {
        Acumulador& ac = m_acumuladores[size_t(a->m_indice)];
        // Counted before the expression is looked at, so a row whose value is null still counts.
        ++ac.contagem;
        if (a->tipo() != Agregado::Tipo::Soma || !a->m_expressao)
            continue;
        const QVariant v = a->m_expressao(c);
        if (!v.isValid() || v.isNull())
            continue;
        const int t = v.userType();
        const bool ehMoeda = t == qMetaTypeId<Currency>();
        if (ehMoeda || a->m_moeda || ac.tipo == Acumulador::Tipo::Moeda) {
            // Money adds as money; a number joining a sum of money is an amount in reais.
            Currency parcela;
            if (ehMoeda) {
                parcela = v.value<Currency>();
            } else if (v.canConvert<double>()) {
                // Text that is not a plain number gets a second chance as written money; if that
                // fails too, the row adds zero.
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (ok)
                    parcela = Currency::fromDouble(d).value_or(Currency());
                else if (const auto p = Currency::parse(v.toString()))
                    parcela = *p;
            }
            // Carries the running sum over before the type changes; agregado() reads just the
            // field that matches the type.
            if (ac.tipo == Acumulador::Tipo::Inteiro)
                ac.moeda = Currency::fromReais(ac.inteiro);
            else if (ac.tipo == Acumulador::Tipo::Real)
                ac.moeda = Currency::fromDouble(ac.real).value_or(Currency());
            ac.tipo = Acumulador::Tipo::Moeda;
            ac.moeda += parcela;
            continue;
        }
        const bool inteiro = t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
                             t == QMetaType::ULongLong || t == QMetaType::Short || t == QMetaType::UShort;
        if (inteiro && ac.tipo != Acumulador::Tipo::Real) {
            ac.tipo = Acumulador::Tipo::Inteiro;
            ac.inteiro += v.toLongLong();
        } else {
            if (ac.tipo == Acumulador::Tipo::Inteiro)
                ac.real = double(ac.inteiro);
            ac.tipo = Acumulador::Tipo::Real;
            ac.real += v.toDouble();
        }
    }
}

// Aggregates tied to none of the report's groups are not touched by the calls in avancar(), so
// they run over the whole report.
void Motor::zerarAgregados(const Grupo* g)
{
    for (const auto& a : m_r.agregados())
        if (a->grupo() == g)
            m_acumuladores[size_t(a->m_indice)] = Acumulador{};
}

// Copies the row so that footers can read it after the source has moved on; it must run before
// proximo(). At the end of the source the last copy is kept.
void Motor::guardarLinha()
{
    if (!m_guardarLinhas || !m_dados || m_dados->fim())
        return;
    m_linhaAnterior.clear();
    for (const QString& campo : m_dados->campos())
        m_linhaAnterior.insert(campo.toLower(), m_dados->valor(campo));
}

// ---------------------------------------------------------------- pages

PaginaPreparada& Motor::paginaAtual()
{
    // Pages are numbered from 1 but stored from 0, so a page must be open before this is called.
    return m_saida->pagina(m_pagina - 1);
}

// Starts a page and prints its headers. m_emCabecalhos makes colocar() print them without checking
// the room left, so a header cannot open yet another page from inside this method.
void Motor::abrirPagina()
{
    m_saida->novaPagina();
    ++m_pagina;
    m_y = m_topo;
    Banda* rodape = m_r.banda(TipoBanda::RodapePagina);
    // The footer's height is set aside on every page while the footer is visible, even on a last
    // page that will not print it.
    m_limite = m_base - (rodape && rodape->visivel ? rodape->altura : 0);
    m_noTopo = true;

    m_emCabecalhos = true;
    Banda* cabecalho = m_r.banda(TipoBanda::CabecalhoPagina);
    if (cabecalho && (m_pagina > 1 || cabecalho->naPrimeiraPagina))
        imprimirBanda(*cabecalho);
    m_emCabecalhos = false;

    // The title is the report's first content: what follows it on the first page
    // moves to the next page when it does not fit.
    bool titulo = false;
    if (m_pagina == 1)
        if (Banda* t = m_r.banda(TipoBanda::Titulo)) {
            imprimirBanda(*t);
            titulo = true;
        }

    m_emCabecalhos = true;
    if (Banda* colunas = m_r.banda(TipoBanda::CabecalhoColunas))
        imprimirBanda(*colunas);
    const auto& grupos = m_r.grupos();
    // Only groups already open repeat their header, so the flags in m_grupoAberto must be right
    // before a page is turned.
    for (size_t i = 0; i < grupos.size(); ++i)
        if (m_pagina > 1 && grupos[i]->repetirCabecalho && m_grupoAberto[i] && grupos[i]->bandaCabecalho())
            imprimirBanda(*grupos[i]->bandaCabecalho());
    m_emCabecalhos = false;
    m_noTopo = !titulo;
}

// Prints the footer at its fixed place above the bottom margin, wherever the bands ended. It is
// handled as a header so that m_limite, which lies above it, does not push it to another page.
void Motor::fecharPagina(bool ultima)
{
    Banda* rodape = m_r.banda(TipoBanda::RodapePagina);
    if (!rodape || !rodape->visivel || (ultima && !rodape->naUltimaPagina))
        return;
    m_y = m_base - rodape->altura;
    m_emCabecalhos = true;
    imprimirBanda(*rodape);
    m_emCabecalhos = false;
}

void Motor::novaPagina()
{
    // The footer has to come first: abrirPagina() changes m_pagina, and pieces are emitted on the
    // page it points to.
    fecharPagina(false);
    abrirPagina();
}

// ---------------------------------------------------------------- bands

void Motor::imprimirBanda(Banda& b, int copiaHerdada)
{
    if (!b.visivel)
        return;
    const int copiaAntes = m_copia;
    // A child band prints once for each copy of its parent and shares its number: two copies with
    // one child give parent 1, child 1, parent 2, child 2. The child's own copias is ignored, and
    // a band with copias of 0 still prints once.
    const int n = copiaHerdada > 0 ? 1 : std::max(1, b.copias);
    for (int k = 1; k <= n; ++k) {
        m_copia = copiaHerdada > 0 ? copiaHerdada : k;
        // Tested for each copy, so every copy after the first also starts a page. A page that
        // holds nothing but headers is used as it is.
        if (b.novaPaginaAntes && !m_noTopo && !m_emCabecalhos)
            novaPagina();
        if (b.antesDeImprimir && !b.antesDeImprimir(b, ctx()))
            continue;
        // antesDeImprimir receives the band and may have hidden it; this copy's child bands are
        // then skipped as well.
        if (!b.visivel)
            continue;
        colocar(b);
        if (b.depoisDeImprimir)
            b.depoisDeImprimir(b, ctx());
        for (const auto& f : b.filhas())
            imprimirBanda(*f, m_copia);
    }
    // A page turned in the middle of a band prints headers and footers through this same method,
    // so the copy number must be put back for the caller.
    m_copia = copiaAntes;
}

void Motor::emitirTudo(std::vector<std::unique_ptr<Peca>>& pecas, const std::vector<qreal>& desloc, qreal topo)
{
    for (size_t i = 0; i < pecas.size(); ++i) {
        Peca& p = *pecas[i];
        p.emitir(paginaAtual(), QPointF(m_xEsq + p.geometria.left(), topo + p.geometria.top() + desloc[i]), 0,
                 p.altura());
    }
}

// Builds the band's pieces, works out the height they need, and prints them here, on the next
// page, or cut over several. The pieces are built once, before it is known where they will land,
// and are reused on every page.
void Motor::colocar(Banda& b)
{
    const Contexto c = ctx();
    std::vector<std::unique_ptr<Peca>> pecas;
    // Runs parallel to pecas, since elements that do not print leave no piece and the band's own
    // indexes no longer match.
    std::vector<bool> ancoradas;
    for (const auto& e : b.elementos())
        if (e->imprime(c))
            if (auto p = e->instanciar(c, m_fonte)) {
                pecas.push_back(std::move(p));
                ancoradas.push_back(e->ancoradoNaBase);
            }

    // Elements below a growing one move down by its growth; the band grows to
    // hold them all.
    const size_t n = pecas.size();
    std::vector<qreal> desloc(n, 0.0);
    for (size_t j = 0; j < n; ++j) {
        const Peca& p = *pecas[j];
        if (!p.estica())
            continue;
        // Only growth counts: a piece shorter than its box pulls nothing up. Of two pieces side by
        // side growing 20 and 35 pixels, the larger moves what lies below both, by 35.
        const qreal crescimento = p.altura() - p.geometria.height();
        if (crescimento <= 0)
            continue;
        for (size_t i = 0; i < n; ++i)
            if (i != j && pecas[i]->geometria.top() >= p.geometria.bottom() - Folga)
                desloc[i] = std::max(desloc[i], crescimento);
    }
    qreal altura = b.altura;
    for (size_t i = 0; i < n; ++i)
        if (!ancoradas[i])
            altura = std::max(altura, pecas[i]->geometria.top() + desloc[i] + pecas[i]->altura());
    // Anchored pieces do not make the band taller; they follow its bottom edge. A band of 40
    // pixels that grows to 65 moves them down 25.
    for (size_t i = 0; i < n; ++i)
        if (ancoradas[i])
            desloc[i] = altura - b.altura;

    if (m_emCabecalhos || m_y + altura <= m_limite + Folga) {
        emitirTudo(pecas, desloc, m_y);
        m_y += altura;
        if (!m_emCabecalhos)
            m_noTopo = false;
        return;
    }

    // It does not fit. The growing element that can be cut between lines (the
    // tallest) continues on the next pages; without one the band moves whole.
    size_t ip = n;
    // ip stays at n when the band may not be cut or has no piece that can be.
    if (b.podeQuebrar)
        for (size_t i = 0; i < n; ++i)
            if (pecas[i]->fatiavel() && pecas[i]->estica() && (ip == n || pecas[i]->altura() > pecas[ip]->altura()))
                ip = i;
    if (ip == n) {
        // On a page with nothing but headers, turning the page would gain no room, so the band
        // prints where it is.
        if (!m_noTopo) {
            novaPagina();
        }
        emitirTudo(pecas, desloc, m_y); // taller than a page: it runs past the bottom
        m_y += altura;
        m_noTopo = false;
        return;
    }

    Peca& P = *pecas[ip];
    // t and fimP are the top and the end of the cut piece, measured from the band's top after
    // growth.
    const qreal t = P.geometria.top() + desloc[ip];
    const qreal fimP = t + P.altura();
    const qreal xP = m_xEsq + P.geometria.left();
    // Pieces that must wait for the last slice: those anchored to the base and those that start
    // below the cut piece's box.
    auto depois = [&](size_t i) {
        return i != ip && (ancoradas[i] || pecas[i]->geometria.top() >= P.geometria.bottom() - Folga);
    };

    // With the limit at 1000, m_y at 900 and t at 20, 80 pixels are left. If the lines allow a cut
    // at 75, this page takes 0 to 75 and the next goes on from 75.
    qreal espaco = m_limite - m_y - t;
    qreal corte = espaco > 0 ? P.corte(0, espaco) : 0;
    // Not even one line fits here, so the whole band starts on a new page, where it may fit uncut.
    // If not, the room is measured again, because m_y and m_limite belong to the new page.
    if (corte <= Folga && !m_noTopo) {
        novaPagina();
        if (m_y + altura <= m_limite + Folga) {
            emitirTudo(pecas, desloc, m_y);
            m_y += altura;
            m_noTopo = false;
            return;
        }
        espaco = m_limite - m_y - t;
        corte = espaco > 0 ? P.corte(0, espaco) : 0;
    }
    if (corte <= Folga) // a single line taller than the page: cut it where the page ends
        corte = std::max<qreal>(espaco, 1);
    corte = std::min(corte, P.altura());

    // First part: what stands above or beside the growing element, and its first lines.
    for (size_t i = 0; i < n; ++i) {
        if (i == ip || depois(i))
            continue;
        Peca& q = *pecas[i];
        q.emitir(paginaAtual(), QPointF(m_xEsq + q.geometria.left(), m_y + q.geometria.top() + desloc[i]), 0,
                 q.altura());
    }
    P.emitir(paginaAtual(), QPointF(xP, m_y + t), 0, corte);
    m_noTopo = false;

    const qreal cauda = altura - fimP; // below the growing element
    bool temDepois = false;
    for (size_t i = 0; i < n; ++i)
        temDepois = temDepois || depois(i);
    qreal de = corte;
    // The band was too tall for this page, so m_y ends beyond m_limite and the next band finds no
    // room here.
    if (de >= P.altura() - Folga && !temDepois) {
        // All of it fitted; what remains of the band is blank space.
        m_y += altura;
        return;
    }
    // Each turn opens a page and prints one slice from `de` on, at the top of the free area. The
    // loop ends on the page where the rest of the piece fits.
    for (;;) {
        novaPagina();
        const qreal livre = m_limite - m_y;
        const qreal resto = P.altura() - de;
        if (resto <= livre + Folga) {
            if (resto > Folga)
                P.emitir(paginaAtual(), QPointF(xP, m_y), de, P.altura());
            qreal fim = m_y + resto; // where the growing element ends on this page
            // The last slice fits but what follows it does not, so the following pieces go
            // together to one more page and start at its top.
            if (temDepois && resto + cauda > livre + Folga) {
                novaPagina();
                fim = m_y;
            }
            for (size_t i = 0; i < n; ++i) {
                if (!depois(i))
                    continue;
                Peca& q = *pecas[i];
                // Keeps each piece's distance from the end of the cut piece: with fimP at 120, a
                // piece at 130 prints 10 pixels below fim.
                q.emitir(paginaAtual(),
                         QPointF(m_xEsq + q.geometria.left(), fim + q.geometria.top() + desloc[i] - fimP), 0,
                         q.altura());
            }
            m_y = fim + cauda;
            m_noTopo = false;
            return;
        }
        qreal c2 = P.corte(de, de + livre);
        // No line break was found within the page. Taking the whole free height, or at least 1
        // pixel, makes `de` grow on every turn, without which the loop would open pages forever.
        if (c2 <= de + Folga)
            c2 = de + std::max<qreal>(livre, 1);
        P.emitir(paginaAtual(), QPointF(xP, m_y), de, c2);
        m_noTopo = false;
        de = c2;
    }
}

// ---------------------------------------------------------------- the run

std::unique_ptr<RelatorioPreparado> Motor::executar()
{
    iniciar();
    // The work is in the condition: the call that returns false has already printed the last row,
    // if there is one, and the closing bands.
    while (avancar()) {
    }
    // Leaves m_saida null, so paginasFeitas() must not be called after this; paginasAbertas() then
    // gives 0.
    return std::move(m_saida);
}

int Motor::paginasAbertas() const
{
    return m_saida ? m_saida->paginas() : 0;
}

void Motor::iniciar()
{
    // Meant to run once for each Motor, as m_pagina and m_linha are not set back here.
    m_saida = std::make_unique<RelatorioPreparado>(m_r.papel.layout(), m_r.titulo);
    m_agora = m_r.agora.value_or(relogio::agora());
    // The time is taken once and cut to whole seconds, so all pages show the same moment.
    m_agora.setTime(QTime(m_agora.time().hour(), m_agora.time().minute(), m_agora.time().second()));

    const QSizeF folha = m_r.papel.tamanhoPixels();
    const QMarginsF& mm = m_r.papel.margens;
    m_xEsq = mm.left() * PixelsPorMm;
    m_topo = mm.top() * PixelsPorMm;
    m_base = folha.height() - mm.bottom() * PixelsPorMm;

    const auto& grupos = m_r.grupos();
    m_grupoAberto.assign(grupos.size(), false);
    m_acumuladores.assign(m_r.agregados().size(), Acumulador{});
    // Rows are copied only when a group footer or the summary exists to read them back, and when
    // the source names its fields.
    bool temRodapes = m_r.banda(TipoBanda::Resumo) != nullptr;
    for (const auto& g : grupos)
        temRodapes = temRodapes || g->bandaRodape();
    m_guardarLinhas = temRodapes && m_dados && !m_dados->campos().isEmpty();

    if (m_dados)
        m_dados->primeiro();
    // Runs with the source on its first row and the totals sized, because the callback and the
    // first page's headers may read both.
    if (m_r.antesDeImprimir)
        m_r.antesDeImprimir(ctx());
    abrirPagina();

    m_detalhe = m_r.banda(TipoBanda::Detalhe);
    // A report without a source prints its detail band once, as if it had a single row.
    m_haLinha = m_dados ? !m_dados->fim() : true;
    m_primeira = true;
    m_terminado = false;
    m_chaves.assign(grupos.size(), QVariant());
}

bool Motor::avancar()
{
    if (m_terminado)
        return false;
    const auto& grupos = m_r.grupos();
    if (m_haLinha) {
        // Which groups break at this row: the outermost whose value changed, and
        // every group inside it.
        const Contexto c = ctx();
        // The keys are read from the new row before anything prints, and compared with those of
        // the row before.
        std::vector<QVariant> novas(grupos.size());
        for (size_t i = 0; i < grupos.size(); ++i)
            novas[i] = grupos[i]->quebra() ? grupos[i]->quebra()(c) : QVariant();
        // nivel equal to the number of groups means no break. With two groups, a change in the
        // inner key alone gives 1 and a change in the outer key gives 0, which closes both.
        size_t nivel = grupos.size();
        if (m_primeira)
            nivel = 0;
        else
            for (size_t i = 0; i < grupos.size(); ++i)
                if (novas[i] != m_chaves[i]) {
                    nivel = i;
                    break;
                }
        if (!m_primeira && nivel < grupos.size()) {
            // The source already stands on the new group's first row, so the footers read the
            // saved one. The totals still belong to the old group, as they are reset further down.
            // Inner groups close before outer ones.
            m_usarAnterior = true;
            for (size_t i = grupos.size(); i-- > nivel;) {
                if (Banda* r = grupos[i]->bandaRodape())
                    imprimirBanda(*r);
                m_grupoAberto[i] = false;
            }
            m_usarAnterior = false;
        }
        for (size_t i = nivel; i < grupos.size(); ++i) {
            zerarAgregados(grupos[i].get());
            // This break comes before the group is marked open, so the new page may repeat the
            // headers of outer groups but not this one's.
            if (grupos[i]->novaPagina && !m_noTopo)
                novaPagina();
            m_grupoAberto[i] = true;
            if (Banda* h = grupos[i]->bandaCabecalho())
                imprimirBanda(*h);
        }
        m_chaves = std::move(novas);

        ++m_linha;
        // Added before the detail band prints, so a running total shown there includes its own
        // row.
        acumular();
        if (m_detalhe)
            imprimirBanda(*m_detalhe);

        m_primeira = false;
        if (m_dados) {
            guardarLinha();
            m_dados->proximo();
            m_haLinha = !m_dados->fim();
        } else {
            m_haLinha = false;
        }
        // After the last row control falls through, and the closing bands print in this same call.
        if (m_haLinha)
            return true;
    }

    m_usarAnterior = true;
    // m_primeira is still true when the source had no rows: no group was opened, so no group
    // footer prints, though the summary still does.
    if (!m_primeira)
        for (size_t i = grupos.size(); i-- > 0;) {
            if (Banda* r = grupos[i]->bandaRodape())
                imprimirBanda(*r);
            m_grupoAberto[i] = false;
        }
    if (Banda* resumo = m_r.banda(TipoBanda::Resumo))
        imprimirBanda(*resumo);
    // Cleared before the page closes, so the last page footer reads the source itself and not the
    // saved row.
    m_usarAnterior = false;
    fecharPagina(true);
    m_terminado = true;
    return false;
}

} // namespace relatorio
