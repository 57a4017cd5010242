#include "updater/plano.h"

#include "updater/referencia.h"

#include "platform/db/definicao.h"
#include "platform/db/nomes.h"

namespace migrel {

namespace {

// The tables in the order the older update steps first reach them: widening of
// the rents' description, the four index rebuilds, the people's phones, the
// added columns, the seed rows.
const char* const OrdemDosPassos[] = {
    "alugueis",  "fornecedores",  "parcelamento", "contas",     "clientes",      "agenda",
    "imoveis",   "configuracoes", "lotes_",       "recibo",     "caixa",         "contrato",
    "cfgboleto", "promissoria",   "corretores",   "loteamento", "financiamento", "security",
    "modelos",   "boletos",       "nivel",        "matricial",
};

} // namespace

QString nomeDeclarado(const db::DefTabela& def, const QString& fisico)
{
    for (const db::DefCampo& c : def.campos)
        if (db::nomeFisico(c.nome) == fisico)
            return c.nome;
    for (const db::DefCampo& c : def.colunasExtras)
        if (db::nomeFisico(c.nome) == fisico)
            return c.nome;
    return fisico;
}

QString nomeExibidoIndice(const db::DefTabela& def, const QString& fisico)
{
    for (const db::DefIndice& i : def.indices)
        if (db::nomeIndice(def.tabela, i.nome) == fisico)
            return i.nome;
    const QString prefixo = db::nomeFisico(def.tabela) + QStringLiteral("__");
    return fisico.startsWith(prefixo) ? fisico.mid(prefixo.size()) : fisico;
}

QList<const db::DefTabela*> ordemDasTabelas()
{
    QList<const db::DefTabela*> todas = tabelasDoBanco();
    QList<const db::DefTabela*> r;
    for (const char* nome : OrdemDosPassos) {
        for (const db::DefTabela* t : todas)
            if (db::nomeFisico(t->tabela) == QLatin1String(nome) && !r.contains(t))
                r << t;
    }
    for (const db::DefTabela* t : todas)
        if (!r.contains(t))
            r << t;
    return r;
}

PlanoTabela planejarTabela(const db::DefTabela& def, const Estrutura& atual, const Estrutura& nova)
{
    PlanoTabela p;
    p.def = &def;
    const QString nome = db::nomeFisico(def.tabela);
    const auto n = nova.constFind(nome);
    if (n == nova.constEnd())
        return p;
    const auto a = atual.constFind(nome);
    if (a == atual.constEnd()) {
        p.criar = true;
        return p;
    }
    for (const db::EstruturaColuna& c : n->colunas) {
        const db::EstruturaColuna* existente = a->coluna(c.nome);
        if (!existente) {
            p.colunasNovas << nomeDeclarado(def, c.nome);
            continue;
        }
        if (existente->tipo == c.tipo)
            continue;
        const int largura = db::larguraTexto(existente->tipo);
        if (largura > 0 && db::larguraTexto(c.tipo) > 0 && largura > db::larguraTexto(c.tipo)) {
            p.colunasMaisLargas << nomeDeclarado(def, c.nome);
            continue;
        }
        p.tipos.append({nomeDeclarado(def, c.nome), existente->tipo, c.tipo});
    }
    for (const db::EstruturaIndice& i : n->indices) {
        const db::EstruturaIndice* existente = a->indice(i.nome);
        if (!existente)
            p.indicesNovos << i.nome;
        else if (!(existente->definicao == i.definicao && existente->unico == i.unico))
            p.indicesRefeitos << i.nome;
    }
    for (const QString& g : n->gatilhos)
        if (!a->gatilhos.contains(g))
            p.gatilhosNovos << g;
    return p;
}

QList<PlanoTabela> planejar(const Estrutura& atual, const Estrutura& nova)
{
    QList<PlanoTabela> r;
    for (const db::DefTabela* t : ordemDasTabelas()) {
        PlanoTabela p = planejarTabela(*t, atual, nova);
        if (!p.vazio() || !p.colunasMaisLargas.isEmpty())
            r << p;
    }
    return r;
}

} // namespace migrel
