// Table: the cursor. Rows are kept in a window of pages around where the
// cursor and the grid look; a page is fetched after or before a known row by
// its order key (keyset), or by position only for a far jump.
#include "platform/db/table_p.h"

#include <algorithm>

namespace db {

void Table::Impl::invalidarCache()
{
    janela.clear();
    base.reset();
    janelaInicio = janelaFim = false;
    idxAtual = -1;
    posAtual.reset();
    total.reset();
    passo = PassoInicial;
    lidaNoComando.reset();
}

void Table::Impl::carregarJanelaInicial()
{
    std::vector<Linha> linhas = buscar({}, {}, false, PassoInicial);
    invalidarCache();
    janela.assign(std::make_move_iterator(linhas.begin()), std::make_move_iterator(linhas.end()));
    base = 0;
    janelaInicio = true;
    janelaFim = static_cast<int>(janela.size()) < PassoInicial;
    if (janelaFim)
        total = static_cast<qint64>(janela.size());
    acharAtualNaJanela();
}

void Table::Impl::carregarPrimeira()
{
    carregarJanelaInicial();
    if (janela.empty()) {
        atual.reset();
        bofFlag = eofFlag = true;
    } else {
        atual = janela.front();
        idxAtual = 0;
        posAtual = 0;
        bofFlag = true;
        eofFlag = false;
    }
}

void Table::Impl::garantirPosicionado()
{
    if (!pendente)
        return;
    pendente = false;
    carregarPrimeira();
}

void Table::Impl::acharAtualNaJanela()
{
    idxAtual = -1;
    if (!atual)
        return;
    for (size_t i = 0; i < janela.size(); ++i) {
        if (janela[i].rid == atual->rid) {
            idxAtual = static_cast<int>(i);
            if (base)
                posAtual = *base + idxAtual;
            return;
        }
    }
}

// Keeps the window under its limit, dropping the rows far from `foco`.
void Table::Impl::aparar(int foco)
{
    const int n = static_cast<int>(janela.size());
    if (n <= JanelaMaxima)
        return;
    const int excesso = n - JanelaMaxima;
    if (foco >= n / 2) {
        janela.erase(janela.begin(), janela.begin() + excesso);
        if (base)
            *base += excesso;
        janelaInicio = false;
    } else {
        janela.erase(janela.end() - excesso, janela.end());
        janelaFim = false;
    }
    acharAtualNaJanela();
}

bool Table::Impl::avancarUm()
{
    const int n = static_cast<int>(janela.size());
    if (idxAtual >= 0 && idxAtual + 1 < n) {
        ++idxAtual;
        atual = janela[static_cast<size_t>(idxAtual)];
        if (base)
            posAtual = *base + idxAtual;
        else if (posAtual)
            ++*posAtual;
        return true;
    }
    const bool noFim = idxAtual >= 0 && idxAtual == n - 1;
    if (noFim && janelaFim)
        return false;
    const int pedido = passo;
    std::vector<Linha> linhas = buscarApos(*atual, pedido);
    passo = std::min(passo * 2, static_cast<int>(PassoMaximo));
    if (linhas.empty()) {
        if (noFim) {
            janelaFim = true;
            if (base)
                total = *base + n;
        }
        if (posAtual)
            total = *posAtual + 1;
        return false;
    }
    const std::optional<qint64> posNova = posAtual ? std::optional<qint64>(*posAtual + 1) : std::nullopt;
    if (noFim) {
        for (Linha& l : linhas)
            janela.push_back(std::move(l));
        janelaFim = static_cast<int>(linhas.size()) < pedido;
        idxAtual = n;
    } else {
        const bool fim = static_cast<int>(linhas.size()) < pedido;
        janela.assign(std::make_move_iterator(linhas.begin()), std::make_move_iterator(linhas.end()));
        base = posNova;
        janelaInicio = false;
        janelaFim = fim;
        idxAtual = 0;
    }
    atual = janela[static_cast<size_t>(idxAtual)];
    posAtual = base ? std::optional<qint64>(*base + idxAtual) : posNova;
    if (janelaFim && base)
        total = *base + static_cast<qint64>(janela.size());
    aparar(idxAtual);
    return true;
}

bool Table::Impl::recuarUm()
{
    if (idxAtual > 0) {
        --idxAtual;
        atual = janela[static_cast<size_t>(idxAtual)];
        if (base)
            posAtual = *base + idxAtual;
        else if (posAtual)
            --*posAtual;
        return true;
    }
    const bool noInicio = idxAtual == 0;
    if (noInicio && janelaInicio)
        return false;
    if (posAtual && *posAtual == 0)
        return false;
    const int pedido = passo;
    std::vector<Linha> linhas = buscarAntes(*atual, pedido); // nearest first
    passo = std::min(passo * 2, static_cast<int>(PassoMaximo));
    if (linhas.empty()) {
        if (noInicio) {
            janelaInicio = true;
            base = 0;
        }
        posAtual = 0;
        return false;
    }
    const bool inicio = static_cast<int>(linhas.size()) < pedido;
    const std::optional<qint64> posNova = posAtual ? std::optional<qint64>(*posAtual - 1) : std::nullopt;
    if (noInicio) {
        for (Linha& l : linhas)
            janela.push_front(std::move(l));
        if (base)
            *base -= static_cast<qint64>(linhas.size());
        idxAtual = static_cast<int>(linhas.size()) - 1;
    } else {
        janela.clear();
        for (Linha& l : linhas)
            janela.push_front(std::move(l));
        idxAtual = static_cast<int>(janela.size()) - 1;
        base = posNova ? std::optional<qint64>(*posNova - idxAtual) : std::nullopt;
        janelaFim = false;
    }
    if (inicio) {
        janelaInicio = true;
        base = 0; // the window now starts at the first row
    }
    atual = janela[static_cast<size_t>(idxAtual)];
    posAtual = base ? std::optional<qint64>(*base + idxAtual) : posNova;
    aparar(idxAtual);
    return true;
}

qint64 Table::Impl::posicaoDe(const Linha& l)
{
    QVariantList v;
    const QString cond = antesTodos(l, v);
    return contar(cond, v);
}

void Table::Impl::estabelecerBase()
{
    garantirPosicionado();
    if (base)
        return;
    if (janela.empty()) {
        if (!atual) {
            carregarJanelaInicial();
            return;
        }
        janela.push_back(*atual);
        idxAtual = 0;
    }
    base = posicaoDe(janela.front());
    janelaInicio = *base == 0;
    acharAtualNaJanela();
}

const Linha* Table::Impl::linhaEm(qint64 n)
{
    if (n < 0)
        return nullptr;
    estabelecerBase();
    if (total && n >= *total)
        return nullptr;
    auto dentro = [&]() -> const Linha* {
        if (base && n >= *base && n < *base + static_cast<qint64>(janela.size()))
            return &janela[static_cast<size_t>(n - *base)];
        return nullptr;
    };
    if (const Linha* l = dentro())
        return l;

    const qint64 fimJanela = *base + static_cast<qint64>(janela.size());
    if (n >= fimJanela && !janela.empty() && n - fimJanela < PassoMaximo) {
        if (janelaFim)
            return nullptr;
        const qint64 pedido = std::max<qint64>(passo, n - fimJanela + 1 + passo / 2);
        std::vector<Linha> linhas = buscarApos(janela.back(), pedido);
        const bool fim = static_cast<qint64>(linhas.size()) < pedido;
        for (Linha& l : linhas)
            janela.push_back(std::move(l));
        if (fim) {
            janelaFim = true;
            total = *base + static_cast<qint64>(janela.size());
        }
    } else if (n < *base && !janela.empty() && *base - n < PassoMaximo) {
        const qint64 pedido = std::max<qint64>(passo, *base - n + passo / 2);
        std::vector<Linha> linhas = buscarAntes(janela.front(), pedido);
        const bool inicio = static_cast<qint64>(linhas.size()) < pedido;
        for (Linha& l : linhas)
            janela.push_front(std::move(l));
        *base -= static_cast<qint64>(linhas.size());
        if (inicio) {
            janelaInicio = true;
            if (*base != 0) {
                // Rows changed meanwhile: start again from a position.
                invalidarCache();
                return linhaEm(n);
            }
        }
    } else {
        const qint64 inicio = std::max<qint64>(0, n - passo / 2);
        std::vector<Linha> linhas = buscar({}, {}, false, passo, inicio);
        if (linhas.empty() && inicio > 0) {
            // Past the end: the count tells where the end is.
            invalidarCache();
            total = contar({}, {});
            return nullptr;
        }
        const bool fim = static_cast<int>(linhas.size()) < passo;
        janela.assign(std::make_move_iterator(linhas.begin()), std::make_move_iterator(linhas.end()));
        base = inicio;
        janelaInicio = inicio == 0;
        janelaFim = fim;
        if (fim)
            total = inicio + static_cast<qint64>(janela.size());
    }
    acharAtualNaJanela();
    const Linha* l = dentro();
    if (l)
        aparar(static_cast<int>(n - *base));
    return dentro();
}

void Table::Impl::posicionarEm(const Linha& l)
{
    pendente = false;
    atual = l;
    acharAtualNaJanela();
    if (idxAtual < 0) {
        janela.clear();
        janela.push_back(l);
        base.reset();
        janelaInicio = janelaFim = false;
        idxAtual = 0;
        posAtual.reset();
    }
    bofFlag = eofFlag = false;
}

// ---- Table: navigation --------------------------------------------------------

bool Table::first()
{
    d->exigirAtiva();
    if (!d->verificarNavegacao() || !d->dispararAntes(d->eventos.beforeScroll))
        return false;
    d->pendente = false;
    if (d->janelaInicio && d->base && *d->base == 0 && !d->janela.empty()) {
        d->atual = d->janela.front();
        d->idxAtual = 0;
        d->posAtual = 0;
        d->bofFlag = true;
        d->eofFlag = false;
    } else {
        d->carregarPrimeira();
    }
    emit registroMudou();
    d->dispararDepois(d->eventos.afterScroll);
    return d->atual.has_value();
}

bool Table::last()
{
    d->exigirAtiva();
    if (!d->verificarNavegacao() || !d->dispararAntes(d->eventos.beforeScroll))
        return false;
    d->pendente = false;
    std::vector<Linha> linhas = d->buscar({}, {}, true, d->passo);
    const bool inicio = static_cast<int>(linhas.size()) < d->passo;
    const std::optional<qint64> total = d->total;
    d->invalidarCache();
    for (Linha& l : linhas)
        d->janela.push_front(std::move(l));
    d->janelaFim = true;
    d->janelaInicio = inicio;
    if (inicio)
        d->base = 0;
    else if (total)
        d->base = *total - static_cast<qint64>(d->janela.size());
    if (d->base)
        d->total = *d->base + static_cast<qint64>(d->janela.size());
    if (d->janela.empty()) {
        d->atual.reset();
        d->bofFlag = d->eofFlag = true;
    } else {
        d->idxAtual = static_cast<int>(d->janela.size()) - 1;
        d->atual = d->janela.back();
        if (d->base)
            d->posAtual = *d->base + d->idxAtual;
        d->bofFlag = false;
        d->eofFlag = true;
    }
    emit registroMudou();
    d->dispararDepois(d->eventos.afterScroll);
    return d->atual.has_value();
}

bool Table::next()
{
    d->exigirAtiva();
    if (!d->verificarNavegacao())
        return false;
    d->garantirPosicionado();
    if (!d->atual) {
        d->eofFlag = true;
        return false;
    }
    if (!d->dispararAntes(d->eventos.beforeScroll))
        return false;
    const bool moveu = d->avancarUm();
    if (moveu) {
        d->bofFlag = d->eofFlag = false;
        emit registroMudou();
    } else {
        d->eofFlag = true;
    }
    d->dispararDepois(d->eventos.afterScroll);
    return moveu;
}

bool Table::prior()
{
    d->exigirAtiva();
    if (!d->verificarNavegacao())
        return false;
    d->garantirPosicionado();
    if (!d->atual) {
        d->bofFlag = true;
        return false;
    }
    if (!d->dispararAntes(d->eventos.beforeScroll))
        return false;
    const bool moveu = d->recuarUm();
    if (moveu) {
        d->bofFlag = d->eofFlag = false;
        emit registroMudou();
    } else {
        d->bofFlag = true;
    }
    d->dispararDepois(d->eventos.afterScroll);
    return moveu;
}

bool Table::eof()
{
    d->exigirAtiva();
    d->garantirPosicionado();
    return d->eofFlag;
}

bool Table::bof()
{
    d->exigirAtiva();
    d->garantirPosicionado();
    return d->bofFlag;
}

bool Table::isEmpty()
{
    d->exigirAtiva();
    if (d->estado == Estado::Insercao)
        return false;
    d->garantirPosicionado();
    return !d->atual;
}

qint64 Table::recordCount()
{
    d->exigirAtiva();
    if (!d->total)
        d->total = d->contar({}, {});
    return *d->total;
}

qint64 Table::currentRow()
{
    d->exigirAtiva();
    d->garantirPosicionado();
    if (d->estado == Estado::Insercao && d->anexando)
        return recordCount();
    if (!d->atual)
        return d->estado == Estado::Insercao ? 0 : -1;
    if (!d->posAtual) {
        if (d->idxAtual >= 0 && d->base)
            d->posAtual = *d->base + d->idxAtual;
        else
            d->posAtual = d->posicaoDe(*d->atual);
    }
    return *d->posAtual;
}

qint64 Table::recNo()
{
    return currentRow() + 1;
}

bool Table::moveTo(qint64 linha)
{
    d->exigirAtiva();
    if (!d->verificarNavegacao())
        return false;
    const Linha* l = d->linhaEm(linha);
    if (!l)
        return false;
    const Linha alvo = *l;
    if (!d->dispararAntes(d->eventos.beforeScroll))
        return false;
    d->atual = alvo;
    d->acharAtualNaJanela();
    if (d->idxAtual < 0) {
        d->posicionarEm(alvo);
    } else {
        d->posAtual = linha;
        d->bofFlag = d->eofFlag = false;
    }
    emit registroMudou();
    d->dispararDepois(d->eventos.afterScroll);
    return true;
}

bool Table::locate(const QString& campo, const QVariant& valor, OpcoesLocalizar opcoes)
{
    return locate(QStringList{campo}, QVariantList{valor}, opcoes);
}

bool Table::locate(const QStringList& campos, const QVariantList& valores, OpcoesLocalizar opcoes)
{
    d->exigirAtiva();
    if (campos.size() != valores.size() || campos.isEmpty())
        throw Erro(TipoErro::Estado,
                   QStringLiteral("A busca na tabela %1 precisa de um valor para cada campo.").arg(d->def.tabela));
    QList<Filtro> partes;
    for (int i = 0; i < campos.size(); ++i) {
        const QVariant& v = valores.at(i);
        if (!v.isValid() || v.isNull())
            partes << Filtro::nulo(campos.at(i));
        else if (opcoes.parcial)
            partes << Filtro::comecaCom(campos.at(i), v.toString());
        else
            partes << Filtro::igual(campos.at(i), v);
    }
    const interno::SqlFiltro cond = d->compilar(Filtro::e(partes), opcoes.semCaixa);
    if (!d->verificarNavegacao())
        return false;
    std::vector<Linha> achadas = d->buscar(cond.sql, cond.valores, false, 1);
    if (achadas.empty())
        return false;
    if (!d->dispararAntes(d->eventos.beforeScroll))
        return false;
    d->posicionarEm(achadas.front());
    emit registroMudou();
    d->dispararDepois(d->eventos.afterScroll);
    return true;
}

Marcador Table::bookmark()
{
    d->exigirAtiva();
    d->garantirPosicionado();
    return d->atual ? Marcador{d->atual->rid} : Marcador{};
}

bool Table::gotoBookmark(const Marcador& marcador)
{
    d->exigirAtiva();
    if (!marcador.valido() || !d->verificarNavegacao())
        return false;
    std::optional<Linha> l = d->relerPorRid(marcador.rid, true);
    if (!l)
        return false;
    if (!d->dispararAntes(d->eventos.beforeScroll))
        return false;
    d->posicionarEm(*l);
    emit registroMudou();
    d->dispararDepois(d->eventos.afterScroll);
    return true;
}

QVariant Table::valueAt(qint64 linha, int campo)
{
    d->exigirAtiva();
    if (campo < 0 || campo >= fieldCount())
        return {};
    if (d->estado == Estado::Edicao && linha == currentRow())
        return d->valorCampo(campo);
    const Linha* l = d->linhaEm(linha);
    return l ? l->valores.value(campo) : QVariant();
}

QString Table::displayTextAt(qint64 linha, int campo)
{
    if (campo < 0 || campo >= fieldCount())
        return {};
    return textoExibicao(valueAt(linha, campo), d->def.campos.at(campo));
}

QList<QVariantList> Table::lerColunas(const QList<int>& indices)
{
    d->exigirAtiva();
    QStringList cols{d->tabelaSql + QStringLiteral(".\"nivo_rid\"")};
    for (int i : indices) {
        if (i < 0 || i >= fieldCount())
            throw Erro(TipoErro::CampoInexistente,
                       QStringLiteral("A tabela %1 não tem o campo de número %2.").arg(d->def.tabela).arg(i));
        const DefCampo& c = d->def.campos.at(i);
        cols << (c.tipo == TipoCampo::Lookup ? d->expressaoCampo(c) : d->dialeto().selecao(c, d->expressaoCampo(c)));
    }
    // The table's own filter and order, as its pages read them.
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                            .arg(cols.join(QStringLiteral(", ")), d->tabelaSql, d->onde(QString()), d->ordemAsc);
    Database::Impl& b = d->bd();
    QSqlQuery& c = b.preparado(sql);
    b.executar(c, sql, d->filtroSql.valores, false);
    const qint64 editado = d->estado == Estado::Edicao && d->atual ? d->atual->rid : 0;
    QList<QVariantList> r(indices.size());
    while (c.next()) {
        const qint64 rid = editado ? c.value(0).toLongLong() : 0;
        for (qsizetype k = 0; k < indices.size(); ++k) {
            const int i = indices.at(k);
            r[k] << (editado && rid == editado ? d->valorCampo(i)
                                               : interno::deBanco(c.value(int(k) + 1), d->def.campos.at(i).tipo));
        }
    }
    c.finish();
    return r;
}

} // namespace db
