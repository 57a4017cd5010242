// Table: construction, fields, opening, order, filter and the field values.
#include "platform/db/table_p.h"

#include "platform/db/nomes.h"

namespace db {

Table::Table(Database& banco, const DefTabela& def, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->banco = &banco;
    d->def = def;
    d->fisico = nomeFisico(def.tabela);
    d->tabelaSql = identificador(def.tabela);
    for (int i = 0; i < def.campos.size(); ++i) {
        const DefCampo& c = def.campos.at(i);
        d->campos.push_back(std::make_unique<Field>(*d, i, c));
        const QString chave = c.nome.toLower();
        if (!d->porNome.contains(chave))
            d->porNome.insert(chave, i);
        if (c.tipo == TipoCampo::Lookup)
            d->tabelasLookup << nomeFisico(c.lookupTabela);
    }
    connect(&banco, &Database::tabelaAlterada, this, [this](const QString& t) { d->aoAlterarTabela(t); });
    connect(&banco, &Database::fechando, this, [this]() { d->fecharSilencioso(); });
}

Table::~Table() = default;

Database& Table::banco() const
{
    if (!d->banco)
        throw Erro(TipoErro::Conexao, QStringLiteral("A conexão da tabela %1 foi fechada.").arg(d->def.tabela));
    return *d->banco;
}

const DefTabela& Table::definicao() const
{
    return d->def;
}
QString Table::tableName() const
{
    return d->def.tabela;
}
QString Table::objeto() const
{
    return d->def.objeto;
}
int Table::fieldCount() const
{
    return static_cast<int>(d->campos.size());
}
Eventos& Table::eventos()
{
    return d->eventos;
}
Estado Table::state() const
{
    return d->estado;
}
bool Table::modified() const
{
    return d->modificado;
}
bool Table::active() const
{
    return d->estado != Estado::Inativo;
}
void Table::setReadOnly(bool ligado)
{
    d->somenteLeitura = ligado;
}
bool Table::readOnly() const
{
    return d->somenteLeitura;
}
void Table::setEditaVaziaInsere(bool ligado)
{
    d->editaVaziaInsere = ligado;
}
QString Table::indexName() const
{
    return d->indice;
}
QString Table::filter() const
{
    return d->filtroTexto;
}
bool Table::filtered() const
{
    return d->filtrado;
}

Field& Table::field(int indice)
{
    if (indice < 0 || indice >= fieldCount())
        throw Erro(TipoErro::CampoInexistente,
                   QStringLiteral("A tabela %1 não tem o campo número %2.").arg(d->def.tabela).arg(indice));
    return *d->campos[static_cast<size_t>(indice)];
}

Field* Table::findField(const QString& nome)
{
    const auto it = d->porNome.constFind(nome.trimmed().toLower());
    return it == d->porNome.constEnd() ? nullptr : d->campos[static_cast<size_t>(it.value())].get();
}

Field& Table::campo(const QString& nome)
{
    if (Field* f = findField(nome))
        return *f;
    throw Erro(TipoErro::CampoInexistente, QStringLiteral("A tabela %1 não tem o campo %2.").arg(d->def.tabela, nome));
}

void Table::open()
{
    if (active())
        return;
    Database& b = banco();
    const QStringList fisicas = b.colunas(d->def.tabela);
    if (fisicas.isEmpty())
        throw Erro(TipoErro::Comando, QStringLiteral("A tabela %1 não existe no banco de dados.").arg(d->def.tabela));
    if (!fisicas.contains(QLatin1String(ColunaRid)))
        throw Erro(TipoErro::Comando, QStringLiteral("A tabela %1 não tem a coluna de identificação %2.")
                                          .arg(d->def.tabela, QLatin1String(ColunaRid)));
    for (const DefCampo& c : d->def.campos) {
        if (c.tipo != TipoCampo::Lookup && !fisicas.contains(nomeFisico(c.nome)))
            throw Erro(TipoErro::CampoInexistente,
                       QStringLiteral("A tabela %1 não tem a coluna %2 no banco de dados.").arg(d->def.tabela, c.nome));
    }
    d->montarSelecao();
    d->montarOrdem();
    d->filtroSql = {};
    if (d->filtrado) {
        const Filtro f = d->filtroEstruturado ? *d->filtroEstruturado : Filtro::analisar(d->filtroTexto);
        d->filtroSql = d->compilar(f, d->def.filtroSemCaixa);
    }
    d->invalidarCache();
    d->atual.reset();
    d->pendente = true;
    d->bofFlag = d->eofFlag = true;
    d->estado = Estado::Navegacao;
    emit estadoMudou();
    emit dadosMudaram();
}

void Table::close()
{
    if (!active())
        return;
    d->fecharSilencioso();
    emit estadoMudou();
    emit dadosMudaram();
}

void Table::setIndexName(const QString& indice)
{
    if (!indice.isEmpty()) {
        bool achou = false;
        for (const DefIndice& i : d->def.indices)
            achou = achou || i.nome.compare(indice, Qt::CaseInsensitive) == 0;
        if (!achou)
            throw Erro(TipoErro::CampoInexistente,
                       QStringLiteral("A tabela %1 não tem o índice %2.").arg(d->def.tabela, indice));
    }
    if (!active()) {
        d->indice = indice;
        return;
    }
    if (!d->verificarNavegacao())
        return;
    d->indice = indice;
    d->montarOrdem();
    d->invalidarCache();
    if (d->atual) {
        // Same record, new order: its order key is read again.
        if (auto l = d->relerPorRid(d->atual->rid, true))
            d->atual = l;
        else
            d->pendente = true;
    }
    emit dadosMudaram();
    emit registroMudou();
}

// Applies a new filter setting, all or nothing.
void Table::Impl::aplicarFiltro(const QString& texto, bool ligado, const std::optional<Filtro>& estruturado)
{
    const bool ativa = estado != Estado::Inativo;
    interno::SqlFiltro novo;
    if (ligado && ativa) {
        const Filtro f = estruturado ? *estruturado : Filtro::analisar(texto);
        novo = compilar(f, def.filtroSemCaixa);
    } else if (ligado && !estruturado) {
        Filtro::analisar(texto); // syntax checked now; names when the table opens
    }
    if (ativa && !verificarNavegacao())
        return;
    filtroTexto = texto;
    filtrado = ligado;
    filtroEstruturado = estruturado;
    if (!ativa)
        return;
    filtroSql = novo;
    invalidarCache();
    atual.reset();
    pendente = true;
    emit q->dadosMudaram();
    emit q->registroMudou();
}

void Table::setFilter(const QString& texto)
{
    if (texto == d->filtroTexto && !d->filtroEstruturado)
        return;
    d->aplicarFiltro(texto, d->filtrado, std::nullopt);
}

void Table::setFiltered(bool ligado)
{
    if (ligado == d->filtrado)
        return;
    d->aplicarFiltro(d->filtroTexto, ligado, d->filtroEstruturado);
}

void Table::setFiltro(const Filtro& filtro)
{
    d->aplicarFiltro(filtro.descrever(), true, filtro);
}

void Table::limparFiltro()
{
    d->aplicarFiltro(QString(), false, std::nullopt);
}

void Table::refresh()
{
    d->exigirAtiva();
    if (!d->verificarNavegacao())
        return;
    // Right after this table's own post, while nothing else has run on the
    // connection, the current row is the one the write returned: there is
    // nothing newer to read for it.
    const bool recemGravada = d->atual && !d->pendente && d->lidaNoComando &&
                              *d->lidaNoComando == d->bd().comandos && d->atual->rid == d->ridLido;
    d->invalidarCache();
    if (d->atual && !d->pendente) {
        if (recemGravada) {
            // kept as returned
        } else if (auto l = d->relerPorRid(d->atual->rid, true)) {
            d->atual = l;
        } else {
            auto seguintes = d->buscarApos(*d->atual, 1);
            if (seguintes.empty())
                seguintes = d->buscarAntes(*d->atual, 1);
            if (seguintes.empty()) {
                d->atual.reset();
                d->bofFlag = d->eofFlag = true;
            } else {
                d->atual = seguintes.front();
            }
        }
    } else {
        d->pendente = true;
    }
    emit dadosMudaram();
    emit registroMudou();
}

// ---- Impl: field values -------------------------------------------------------

Database::Impl& Table::Impl::bd() const
{
    if (!banco)
        throw Erro(TipoErro::Conexao, QStringLiteral("A conexão da tabela %1 foi fechada.").arg(def.tabela));
    return banco->impl();
}

void Table::Impl::exigirAtiva() const
{
    if (estado == Estado::Inativo)
        throw Erro(TipoErro::Estado, QStringLiteral("A tabela %1 está fechada.").arg(def.tabela));
}

void Table::Impl::exigirEscrita() const
{
    if (somenteLeitura)
        throw Erro(TipoErro::SomenteLeitura,
                   QStringLiteral("A tabela %1 está aberta somente para leitura: nenhuma alteração é permitida.")
                       .arg(def.tabela));
    if (!banco)
        throw Erro(TipoErro::Conexao, QStringLiteral("A conexão da tabela %1 foi fechada.").arg(def.tabela));
    banco->exigirEscrita();
}

QVariant Table::Impl::valorCampo(int i) const
{
    exigirAtiva();
    if (editando()) {
        if (def.campos.at(i).tipo == TipoCampo::Lookup)
            return valorLookup(i);
        return buffer.value(i);
    }
    const_cast<Impl*>(this)->garantirPosicionado();
    return atual ? atual->valores.value(i) : QVariant();
}

QVariant Table::Impl::valorAntigoCampo(int i) const
{
    exigirAtiva();
    if (editando() && def.campos.at(i).tipo != TipoCampo::Lookup)
        return original.value(i);
    if (editando())
        return atual && estado == Estado::Edicao ? atual->valores.value(i) : QVariant();
    return valorCampo(i);
}

void Table::Impl::definirCampo(int i, const QVariant& valor)
{
    exigirAtiva();
    if (!editando())
        throw Erro(TipoErro::Estado,
                   QStringLiteral("A tabela %1 não está em edição: use Novo ou Alterar antes de mudar o campo %2.")
                       .arg(def.tabela, def.campos.at(i).nome));
    buffer[i] = valor;
    modificado = true;
    emit q->campoMudou(i);
}

bool Table::Impl::campoSomenteLeitura(int i) const
{
    const TipoCampo t = def.campos.at(i).tipo;
    return t == TipoCampo::AutoInc || t == TipoCampo::Lookup;
}

bool Table::Impl::dispararAntes(const Eventos::Evento& ev)
{
    if (!ev)
        return true;
    const Eventos::Evento copia = ev; // the handler may replace itself
    try {
        copia(*q);
    } catch (const Abortar&) {
        return false;
    }
    return true;
}

void Table::Impl::dispararDepois(const Eventos::Evento& ev)
{
    if (!ev)
        return;
    const Eventos::Evento copia = ev;
    try {
        copia(*q);
    } catch (const Abortar&) {
        // A veto after the fact has nothing left to stop: the change stands.
    }
}

bool Table::Impl::verificarNavegacao()
{
    if (!editando())
        return true;
    return modificado ? q->post() : q->cancel();
}

void Table::Impl::fecharSilencioso()
{
    estado = Estado::Inativo;
    invalidarCache();
    atual.reset();
    pendente = false;
    buffer.clear();
    original.clear();
    modificado = false;
    anexando = false;
    cacheLookup.clear();
    filtroSql = {};
}

void Table::Impl::aoAlterarTabela(const QString& tabela)
{
    if (estado == Estado::Inativo)
        return;
    if (!tabela.isEmpty() && tabela != fisico && !tabelasLookup.contains(tabela))
        return;
    if (!propriaEscrita)
        invalidarCache();
    cacheLookup.clear();
    emit q->dadosMudaram();
}

} // namespace db
