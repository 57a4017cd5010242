// Table: insert, edit, post, cancel and delete, with their events.
#include "platform/db/table_p.h"

#include <utility>

namespace db {

namespace {

QVariantList nulos(int n)
{
    QVariantList l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l << QVariant();
    return l;
}

} // namespace

bool Table::insert()
{
    const bool anexar = std::exchange(d->pedidoAnexar, false);
    d->exigirAtiva();
    d->exigirEscrita();
    if (!d->verificarNavegacao())
        return false;
    if (!d->dispararAntes(d->eventos.beforeInsert) || !d->dispararAntes(d->eventos.beforeScroll))
        return false;
    d->garantirPosicionado();
    d->buffer = nulos(fieldCount());
    d->original = d->buffer;
    d->cacheLookup.clear();
    d->modificado = false;
    d->anexando = anexar; // before the signals: a grid asks currentRow() for where the new row shows
    d->estado = Estado::Insercao;
    emit estadoMudou();
    if (d->eventos.onNewRecord) {
        const Eventos::Evento novo = d->eventos.onNewRecord;
        auto desfazer = [this]() {
            d->estado = Estado::Navegacao;
            d->buffer.clear();
            d->original.clear();
            d->modificado = false;
            d->anexando = false;
            emit estadoMudou();
        };
        try {
            novo(*this);
        } catch (const Abortar&) {
            desfazer();
            return false;
        } catch (...) {
            desfazer();
            throw;
        }
    }
    d->modificado = false; // what onNewRecord fills is not the clerk's change
    emit registroMudou();
    d->dispararDepois(d->eventos.afterInsert);
    d->dispararDepois(d->eventos.afterScroll);
    return true;
}

bool Table::append()
{
    d->pedidoAnexar = true;
    return insert();
}

bool Table::edit()
{
    d->exigirAtiva();
    if (d->editando())
        return true;
    d->garantirPosicionado();
    if (!d->atual) {
        if (d->editaVaziaInsere)
            return insert();
        throw Erro(TipoErro::Estado,
                   QStringLiteral("A tabela %1 está vazia: não há registro para alterar.").arg(d->def.tabela));
    }
    d->exigirEscrita();
    if (!d->dispararAntes(d->eventos.beforeEdit))
        return false;
    if (d->estado != Estado::Navegacao || !d->atual)
        return false;
    // Edit what is stored now, not what was read a while ago.
    std::optional<Linha> fresca = d->relerPorRid(d->atual->rid, false);
    if (!fresca) {
        d->invalidarCache();
        emit dadosMudaram();
        throw Erro(TipoErro::RegistroSumiu,
                   QStringLiteral("O registro da tabela %1 foi excluído por outro usuário.").arg(d->def.tabela));
    }
    d->atual = *fresca;
    for (Linha& l : d->janela)
        if (l.rid == fresca->rid)
            l = *fresca;
    d->buffer = fresca->valores;
    d->original = d->buffer;
    d->cacheLookup.clear();
    d->modificado = false;
    d->estado = Estado::Edicao;
    emit estadoMudou();
    emit registroMudou();
    d->dispararDepois(d->eventos.afterEdit);
    return true;
}

bool Table::post()
{
    d->exigirAtiva();
    if (!d->editando())
        return true;
    d->exigirEscrita();
    if (!d->dispararAntes(d->eventos.beforePost))
        return false;
    if (!d->editando())
        return false; // the rule cancelled the edit
    const bool inserindo = d->estado == Estado::Insercao;
    Linha gravada;
    bool noFiltro = true;
    try {
        // A handler of failed posts may let the caller go on: the write then
        // runs apart, so that its failure leaves the caller's transaction
        // usable. A new row on a server that keeps the refusal apart itself
        // needs no savepoint around it (one statement instead of three).
        const bool apartado = inserindo && d->eventos.onPostError && d->insercaoApartada();
        if (d->eventos.onPostError && !apartado)
            d->banco->tentar([&] { gravada = d->gravar(inserindo, &noFiltro); });
        else
            gravada = d->gravar(inserindo, &noFiltro, apartado);
    } catch (const Erro& e) {
        if (d->eventos.onPostError) {
            const auto tratar = d->eventos.onPostError;
            AcaoErro acao = AcaoErro::Falhar;
            try {
                acao = tratar(*this, e);
            } catch (const Abortar&) {
                return false;
            }
            if (acao == AcaoErro::Silenciar)
                return false;
        }
        throw;
    }
    // An edit that keeps the row in place (same order key, still in the
    // filter) keeps the rows read so far: a walk that edits as it goes does
    // not read its pages again.
    const bool noLugar =
        !inserindo && noFiltro && d->atual && d->idxAtual >= 0 && d->idxAtual < static_cast<int>(d->janela.size()) &&
        d->janela[static_cast<size_t>(d->idxAtual)].rid == gravada.rid && d->atual->chave == gravada.chave;
    d->estado = Estado::Navegacao;
    d->atual = gravada;
    d->buffer.clear();
    d->original.clear();
    d->modificado = false;
    d->anexando = false;
    d->pendente = false;
    if (noLugar)
        d->janela[static_cast<size_t>(d->idxAtual)] = gravada;
    else
        d->invalidarCache();
    d->bofFlag = d->eofFlag = false;
    if (d->banco) {
        d->propriaEscrita = true;
        emit d->banco->tabelaAlterada(d->fisico);
        d->propriaEscrita = false;
    }
    // The row as the write returned it stands for a refresh made by the
    // after-event (the save rules' commit) while nothing else runs; a row
    // written under a filter it may not pass is read again as before.
    const bool passaNoFiltro = inserindo ? d->filtroSql.sql.isEmpty() : noFiltro;
    if (passaNoFiltro) {
        d->lidaNoComando = d->bd().comandos;
        d->ridLido = gravada.rid;
    }
    struct Esquecer {
        Impl& d;
        ~Esquecer() { d.lidaNoComando.reset(); }
    } esquecer{*d};
    emit estadoMudou();
    emit registroMudou();
    d->dispararDepois(d->eventos.afterPost);
    return true;
}

bool Table::cancel()
{
    d->exigirAtiva();
    if (!d->editando())
        return true;
    if (!d->dispararAntes(d->eventos.beforeCancel))
        return false;
    d->estado = Estado::Navegacao;
    d->buffer.clear();
    d->original.clear();
    d->modificado = false;
    d->anexando = false;
    emit estadoMudou();
    emit registroMudou();
    d->dispararDepois(d->eventos.afterCancel);
    return true;
}

bool Table::remove()
{
    d->exigirAtiva();
    if (d->estado == Estado::Insercao)
        return cancel();
    d->garantirPosicionado();
    if (!d->atual)
        throw Erro(TipoErro::Estado, QStringLiteral("Não há registro para excluir na tabela %1.").arg(d->def.tabela));
    d->exigirEscrita();
    if (!d->dispararAntes(d->eventos.beforeDelete) || !d->dispararAntes(d->eventos.beforeScroll))
        return false;
    if (!d->atual)
        return false;
    const Linha apagada = *d->atual;
    const bool estavaEditando = d->estado == Estado::Edicao;
    d->apagar(apagada.rid);
    if (estavaEditando) {
        d->estado = Estado::Navegacao;
        d->buffer.clear();
        d->original.clear();
        d->modificado = false;
    }
    d->invalidarCache();
    std::vector<Linha> seguinte = d->buscarApos(apagada, 1);
    bool ultimo = false;
    if (seguinte.empty()) {
        seguinte = d->buscarAntes(apagada, 1);
        ultimo = true;
    }
    if (seguinte.empty()) {
        d->atual.reset();
        d->bofFlag = d->eofFlag = true;
    } else {
        d->posicionarEm(seguinte.front());
        d->eofFlag = ultimo;
    }
    if (d->banco)
        emit d->banco->tabelaAlterada(d->fisico);
    if (estavaEditando)
        emit estadoMudou();
    emit registroMudou();
    d->dispararDepois(d->eventos.afterDelete);
    d->dispararDepois(d->eventos.afterScroll);
    return true;
}

} // namespace db
