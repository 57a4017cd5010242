#include "modelo/dm.h"

#include "modelo/dm_banco.h"
#include "modelo/dm_p.h"
#include "modelo/dm_regras.h"
#include "modelo/esquema.h"
#include "modelo/esquema_consultas.h"
#include "modelo/esquema_ordem.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/os/programa.h"
#include "platform/os/relogio.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <stdexcept>
#include <vector>

TdmDados* dmDados = nullptr;

namespace {

struct MembroTabela {
    const char* objeto;
    db::Table* TdmDados::*membro;
};

// Every table object with a table of its own (TblCampos has none).
const MembroTabela membrosTabela[] = {
    {"TblCliente", &TdmDados::TblCliente},
    {"TblAgenda", &TdmDados::TblAgenda},
    {"TblRecibo", &TdmDados::TblRecibo},
    {"TblTipo", &TdmDados::TblTipo},
    {"TblStatus", &TdmDados::TblStatus},
    {"TblModalidade", &TdmDados::TblModalidade},
    {"TblClassificacao", &TdmDados::TblClassificacao},
    {"TblImoveis", &TdmDados::TblImoveis},
    {"TblCorretores", &TdmDados::TblCorretores},
    {"TblFotos", &TdmDados::TblFotos},
    {"TblDados", &TdmDados::TblDados},
    {"TblContrato", &TdmDados::TblContrato},
    {"TblConfiguracoes", &TdmDados::TblConfiguracoes},
    {"TblCaixa", &TdmDados::TblCaixa},
    {"TblAlugueis", &TdmDados::TblAlugueis},
    {"TblVideos", &TdmDados::TblVideos},
    {"TblC_Debitos", &TdmDados::TblC_Debitos},
    {"TblSeguranca", &TdmDados::TblSeguranca},
    {"TblRede", &TdmDados::TblRede},
    {"TblLoteamento", &TdmDados::TblLoteamento},
    {"TblLotes", &TdmDados::TblLotes},
    {"TblPromissoria", &TdmDados::TblPromissoria},
    {"TblAcesso", &TdmDados::TblAcesso},
    {"TblModelos", &TdmDados::TblModelos},
    {"TblComissao", &TdmDados::TblComissao},
    {"TblParcelamento", &TdmDados::TblParcelamento},
    {"TblRecibom", &TdmDados::TblRecibom},
    {"TblAtualiza", &TdmDados::TblAtualiza},
    {"TblCategoria", &TdmDados::TblCategoria},
    {"TblPlano", &TdmDados::TblPlano},
    {"TblFornecedores", &TdmDados::TblFornecedores},
    {"TblCaixas", &TdmDados::TblCaixas},
    {"TblReajuste", &TdmDados::TblReajuste},
    {"TblAjuda", &TdmDados::TblAjuda},
    {"TblContas", &TdmDados::TblContas},
    {"TblCondominios", &TdmDados::TblCondominios},
    {"TblCfgBoletos", &TdmDados::TblCfgBoletos},
    {"TblBoletos", &TdmDados::TblBoletos},
    {"TblFotosLotes", &TdmDados::TblFotosLotes},
    {"TblVisita", &TdmDados::TblVisita},
    {"TblFinanciamento", &TdmDados::TblFinanciamento},
    {"TblLog", &TdmDados::TblLog},
    {"TblMatricial", &TdmDados::TblMatricial},
    {"TblMargens", &TdmDados::TblMargens},
    {"TblMedidasLotes", &TdmDados::TblMedidasLotes},
    {"TblMunicipios", &TdmDados::TblMunicipios},
    {"TblRelatorios", &TdmDados::TblRelatorios},
    {"TblCfgEmail", &TdmDados::TblCfgEmail},
    {"TblBackup", &TdmDados::TblBackup},
    {"TblMunicipiosIbge", &TdmDados::TblMunicipiosIbge},
    {"TblMovimentosAluguel", &TdmDados::TblMovimentosAluguel},
};

struct MembroConsulta {
    const char* nome;
    db::Query* TdmDados::*membro;
};

const MembroConsulta membrosConsulta[] = {
    {"SqlGeral", &TdmDados::SqlGeral},           {"SqlGeral2", &TdmDados::SqlGeral2},
    {"SqlFotos", &TdmDados::SqlFotos},           {"SqlPesquisa", &TdmDados::SqlPesquisa},
    {"SqlImoveis", &TdmDados::SqlImoveis},       {"SqlVideos", &TdmDados::SqlVideos},
    {"SqlLotes", &TdmDados::SqlLotes},           {"SqlSuporte", &TdmDados::SqlSuporte},
    {"SqlCaixa", &TdmDados::SqlCaixa},           {"SqlImprimeImoveis", &TdmDados::SqlImprimeImoveis},
    {"SqlFotosLotes", &TdmDados::SqlFotosLotes}, {"SqlImporta", &TdmDados::SqlImporta},
    {"SqlVisita", &TdmDados::SqlVisita},         {"SqlPotencial", &TdmDados::SqlPotencial},
    {"SqlRelatorio", &TdmDados::SqlRelatorio},
};

// The table a "SELECT * FROM x" query reads, whose field types it takes.
const db::DefTabela* tabelaDaConsulta(const esquema::DefConsulta& c)
{
    // The cash screen replaces these two texts before any use.
    if (c.nome == QLatin1String("SqlSuporte") || c.nome == QLatin1String("SqlCaixa"))
        return nullptr;
    static const QRegularExpression re(QStringLiteral("^SELECT \\* FROM (\\w+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(c.sql.trimmed());
    return m.hasMatch() ? esquema::porTabela(m.captured(1)) : nullptr;
}

} // namespace

TdmDados::TdmDados(const OpcoesDm& opcoes, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("dmDados"));
    d->pastaPrograma = opcoes.pastaPrograma.isEmpty() ? programa::DiretoriodoExecutavel() : opcoes.pastaPrograma;
    d->alias = opcoes.aliasBanco.isEmpty() ? programa::lerAliasBanco(d->pastaPrograma) : opcoes.aliasBanco;
    const QDate hoje = opcoes.hoje.isValid() ? opcoes.hoje : relogio::hoje();

    try {
        d->local = configbanco::resolver(d->alias, d->pastaPrograma,
                                         opcoes.arquivosConfiguracao.value_or(configbanco::arquivosPadrao()));
        auto aberto = dmbanco::abrir(*d->local);
        d->banco = std::move(aberto.banco);
        d->criado = aberto.criado;
    } catch (const configbanco::ErroConfiguracao& e) {
        d->erro = e.mensagem();
        logerros::registrarErro(e.mensagem());
    } catch (const db::Erro& e) {
        d->erro = dmbanco::motivoAbertura(e);
        d->banco.reset();
        // The reason as the clerk reads it, then on a row of its own the
        // server's or the file's own text, which never holds a password.
        logerros::registrarErro(d->erro);
        if (!e.detalhe().isEmpty())
            logerros::registrarErro(e.detalhe());
    }
    try {
        d->bancoLocal = dmbanco::abrirLocal(d->pastaPrograma);
    } catch (const db::Erro&) {
        // `TblAtualiza` fails to open and is listed by abrirTabelas().
    }

    for (const MembroTabela& m : membrosTabela) {
        const db::DefTabela* def = esquema::porObjeto(QString::fromLatin1(m.objeto));
        Q_ASSERT(def);
        db::Database& banco = dmbanco::ehTabelaLocal(*def) ? d->doPrograma() : d->principal();
        auto t = std::make_unique<db::Table>(banco, *def);
        t->setObjectName(def->objeto);
        if (!def->ordem.isEmpty())
            t->setIndexName(def->ordem);
        this->*(m.membro) = t.get();
        d->tabelas.push_back(std::move(t));
    }
    for (const MembroConsulta& m : membrosConsulta) {
        const esquema::DefConsulta* def = esquema::consulta(QString::fromLatin1(m.nome));
        Q_ASSERT(def);
        auto q = std::make_unique<db::Query>(d->principal(), def->sql);
        q->setObjectName(def->nome);
        for (const db::DefCampo& c : def->campos)
            q->setTipo(c.nome, c);
        if (const db::DefTabela* t = tabelaDaConsulta(*def))
            q->setTipos(*t);
        this->*(m.membro) = q.get();
        d->consultas.push_back(std::move(q));
    }

    // The action log keeps 90 days; the purge fails silently.
    if (d->banco)
        dmbanco::limparLog(*d->banco, hoje);

    d->regras = std::make_unique<RegrasGravacao>(*this);
    d->regras->instalar();

    dmDados = this;
}

TdmDados::~TdmDados()
{
    if (dmDados == this)
        dmDados = nullptr;
    // No rule runs while the module is taken apart.
    for (const auto& t : d->tabelas)
        t->eventos() = {};
}

RegrasGravacao& TdmDados::regras() const
{
    return *d->regras;
}

QString TdmDados::AliasBanco() const
{
    return d->alias;
}
QString TdmDados::pastaPrograma() const
{
    return d->pastaPrograma;
}
bool TdmDados::conectado() const
{
    return d->banco != nullptr;
}
QString TdmDados::erroConexao() const
{
    return d->erro;
}
bool TdmDados::bancoCriado() const
{
    return d->criado;
}
db::Database& TdmDados::banco() const
{
    return d->principal();
}
db::Database& TdmDados::bancoLocal() const
{
    return d->doPrograma();
}
db::Database* TdmDados::bancoCep() const
{
    return d->cep.get();
}

QStringList TdmDados::abrirTabelas()
{
    QStringList falhas;
    for (const esquema::AberturaTabela& a : esquema::ordemAbertura()) {
        db::Table* t = tabela(a.objeto);
        try {
            if (!t)
                throw std::logic_error("tabela sem objeto");
            t->open();
        } catch (...) {
            falhas << a.nomeExibido;
        }
    }
    return falhas;
}

db::Table* TdmDados::tabela(const QString& objeto) const
{
    for (const auto& t : d->tabelas)
        if (t->objeto().compare(objeto, Qt::CaseInsensitive) == 0)
            return t.get();
    if (d->campos && objeto.compare(QLatin1String("TblCampos"), Qt::CaseInsensitive) == 0)
        return d->campos.get();
    return nullptr;
}

db::Query* TdmDados::consulta(const QString& nome) const
{
    for (const auto& q : d->consultas)
        if (q->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return q.get();
    if (d->sqlCep && nome.compare(QLatin1String("SqlCep"), Qt::CaseInsensitive) == 0)
        return d->sqlCep.get();
    return nullptr;
}

db::Table& TdmDados::definirTblCampos(const QString& tabela)
{
    const db::DefTabela* def = esquema::porTabela(tabela);
    if (!def)
        throw db::Erro(db::TipoErro::Comando,
                       QStringLiteral("A tabela %1 não faz parte do banco de dados.").arg(tabela));
    TblCampos = nullptr;
    d->campos.reset();
    db::DefTabela copia = *def;
    copia.objeto = QStringLiteral("TblCampos");
    d->campos = std::make_unique<db::Table>(dmbanco::ehTabelaLocal(*def) ? d->doPrograma() : d->principal(), copia);
    d->campos->setObjectName(QStringLiteral("TblCampos"));
    d->campos->setReadOnly(d->somenteLeitura);
    TblCampos = d->campos.get();
    return *TblCampos;
}

bool TdmDados::conectarCep()
{
    SqlCep = nullptr;
    d->sqlCep.reset();
    QString erro;
    d->cep = cep::abrirDoPrograma(d->pastaPrograma, &erro);
    if (!d->cep) {
        // An agency without the file simply has no look-up; a file that is
        // there and could not be read (damaged) is said in the error log.
        if (QFileInfo::exists(cep::arquivoMdb(d->pastaPrograma)))
            logerros::registrarErro(erro);
        return false;
    }
    d->sqlCep = std::make_unique<db::Query>(*d->cep);
    d->sqlCep->setObjectName(QStringLiteral("SqlCep"));
    SqlCep = d->sqlCep.get();
    return true;
}

std::optional<cep::Endereco> TdmDados::buscarCep(const QString& cepDigitado) const
{
    if (!d->cep)
        return std::nullopt;
    return cep::buscar(*d->cep, cepDigitado);
}

void TdmDados::CompactaTabela(db::Table& tabela)
{
    dmbanco::CompactaTabela(tabela);
}

int TdmDados::TotalLotesMaiorQuadra(const QString& loteamento)
{
    return dmbanco::totalLotesMaiorQuadra(d->principal(), loteamento);
}

double TdmDados::proximoCodigo(const QString& tabela)
{
    return dmbanco::proximoCodigo(d->principal(), tabela);
}

std::optional<int> TdmDados::SelecionaCaixa(std::optional<int> caixa)
{
    if (!d->selecaoCaixa)
        throw std::logic_error("TdmDados::SelecionaCaixa: nenhum seletor de caixa instalado");
    return d->selecaoCaixa->escolher(caixa);
}

std::optional<int> TdmDados::SelecionaNovoCaixa()
{
    return SelecionaCaixa(std::nullopt);
}

void TdmDados::definirSelecaoCaixa(std::unique_ptr<ISelecaoCaixa> selecao)
{
    d->selecaoCaixa = std::move(selecao);
}
