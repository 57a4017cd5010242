// The data module: the single owner of every table object and query of the
// agency's database. Every screen reads and writes these objects directly
// (dmDados->TblAlugueis->first()).
//
// Creating it runs the creation event: the database name (AliasBanco) is read
// from path.ali, resolved (configuracao_banco.h) and opened; a new database
// gets every table and the seed rows; `Atualiza` comes from the station's own
// file under the program folder whatever the name says; the action log loses
// its rows older than 90 days (failures silent). A private engine directory
// (PRIV) and a helper connection `Desativado` belong to the Paradox engine the
// older installations ran on; nothing here needs them, and they do not exist.
//
// The save rules (dm_regras.h) hang on the table objects' events from the
// moment the module is created: every screen's post and delete goes through
// them. The modules register their own rules at start-up, before the data
// module is created.
//
// When the database cannot be reached (unknown alias, server down, missing
// folder) the data module still exists: its table objects stand on an empty
// read-only stand-in, every one fails to open and is listed by abrirTabelas(),
// and erroConexao() says why. No pointer below is ever null, except TblCampos
// (until the report generator names its table) and SqlCep (while the
// postal-code database is closed).
#pragma once

#include "modelo/cep.h"
#include "modelo/configuracao_banco.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QMetaMethod>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Database;
class Table;
class Query;
} // namespace db

class RegrasGravacao;

// The cash-box chooser (the form `TFrmSelecaoCaixa`), installed by the screens.
class ISelecaoCaixa {
public:
    virtual ~ISelecaoCaixa() = default;
    // Shows a new chooser, modal, with `inicial` preselected (std::nullopt:
    // nothing selected). The box chosen, or std::nullopt when the clerk closed
    // it without choosing.
    virtual std::optional<int> escolher(std::optional<int> inicial) = 0;
};

struct OpcoesDm {
    QString pastaPrograma; // empty: the running program's folder
    QString aliasBanco;    // empty: read from path.ali there (else "Nivo")
    std::optional<configbanco::ArquivosConfiguracao> arquivosConfiguracao; // empty: the standard places
    QDate hoje;                                                            // invalid: today (the log purge)
};

class TdmDados : public QObject {
    Q_OBJECT
public:
    explicit TdmDados(const OpcoesDm& opcoes = {}, QObject* parent = nullptr);
    ~TdmDados() override;

    // Table objects, in declaration order. Each is ordered by its declared
    // index and not open until abrirTabelas().
    db::Table* TblCliente = nullptr;
    db::Table* TblAgenda = nullptr;
    db::Table* TblRecibo = nullptr;
    db::Table* TblTipo = nullptr;
    db::Table* TblStatus = nullptr;
    db::Table* TblModalidade = nullptr;
    db::Table* TblClassificacao = nullptr;
    db::Table* TblImoveis = nullptr;
    db::Table* TblCorretores = nullptr;
    db::Table* TblFotos = nullptr;
    db::Table* TblDados = nullptr;
    db::Table* TblContrato = nullptr;
    db::Table* TblConfiguracoes = nullptr;
    db::Table* TblCaixa = nullptr;
    db::Table* TblAlugueis = nullptr;
    db::Table* TblVideos = nullptr;
    db::Table* TblC_Debitos = nullptr;
    db::Table* TblSeguranca = nullptr;
    db::Table* TblRede = nullptr;
    db::Table* TblLoteamento = nullptr;
    db::Table* TblLotes = nullptr;
    db::Table* TblPromissoria = nullptr;
    db::Table* TblAcesso = nullptr;
    db::Table* TblModelos = nullptr;
    db::Table* TblComissao = nullptr;
    db::Table* TblParcelamento = nullptr;
    db::Table* TblRecibom = nullptr;
    db::Table* TblAtualiza = nullptr;
    db::Table* TblCategoria = nullptr;
    db::Table* TblPlano = nullptr;
    db::Table* TblFornecedores = nullptr;
    db::Table* TblCaixas = nullptr;
    db::Table* TblReajuste = nullptr;
    db::Table* TblAjuda = nullptr;
    db::Table* TblContas = nullptr;
    db::Table* TblCondominios = nullptr;
    db::Table* TblCfgBoletos = nullptr;
    db::Table* TblBoletos = nullptr;
    db::Table* TblFotosLotes = nullptr;
    db::Table* TblVisita = nullptr;
    db::Table* TblFinanciamento = nullptr;
    db::Table* TblLog = nullptr;
    db::Table* TblMatricial = nullptr;
    db::Table* TblMargens = nullptr;
    db::Table* TblMedidasLotes = nullptr;
    db::Table* TblMunicipios = nullptr;
    db::Table* TblRelatorios = nullptr;
    db::Table* TblCampos = nullptr; // see definirTblCampos
    db::Table* TblCfgEmail = nullptr;
    db::Table* TblBackup = nullptr;            // the backup utility's settings
    db::Table* TblMunicipiosIbge = nullptr;    // the IBGE's municipalities (SPED)
    db::Table* TblMovimentosAluguel = nullptr; // what a rent payment or transfer wrote (for the reversal)

    // Queries, with the SQL they hold before a screen sets its own; not open.
    db::Query* SqlGeral = nullptr;
    db::Query* SqlGeral2 = nullptr;
    db::Query* SqlFotos = nullptr;
    db::Query* SqlPesquisa = nullptr;
    db::Query* SqlImoveis = nullptr;
    db::Query* SqlVideos = nullptr;
    db::Query* SqlLotes = nullptr;
    db::Query* SqlSuporte = nullptr;
    db::Query* SqlCaixa = nullptr;
    db::Query* SqlImprimeImoveis = nullptr;
    db::Query* SqlFotosLotes = nullptr;
    db::Query* SqlImporta = nullptr;
    db::Query* SqlVisita = nullptr;
    db::Query* SqlPotencial = nullptr;
    db::Query* SqlRelatorio = nullptr;
    // On the postal-code cache; nullptr while it is closed (conectarCep).
    db::Query* SqlCep = nullptr;

    // The database name of the run and what it resolved to.
    QString AliasBanco() const;
    QString pastaPrograma() const;
    bool conectado() const;      // the agency's database is open
    QString erroConexao() const; // why not (Portuguese), empty when open
    bool bancoCriado() const;    // this run created it (first start)
    // The connection of the table objects (the stand-in when not conectado()),
    // the station's own one of `TblAtualiza`, and the postal-code cache.
    db::Database& banco() const;
    db::Database& bancoLocal() const;
    db::Database* bancoCep() const;

    // Opens every table object in the start-up order; the display names of
    // those that failed, in that order (empty: all open). The start-up turns
    // them into its message.
    QStringList abrirTabelas();
    // By table object or query name, ignoring case; nullptr when unknown.
    db::Table* tabela(const QString& objeto) const;
    db::Query* consulta(const QString& nome) const;
    // Points `TblCampos` at a table of the data model (closed). Throws
    // db::Erro for an unknown table.
    db::Table& definirTblCampos(const QString& tabela);

    // Builds or refreshes the postal-code cache and opens it (start-up step);
    // false, silently, when the Access file is missing or unreadable.
    bool conectarCep();
    std::optional<cep::Endereco> buscarCep(const QString& cepDigitado) const;

    // The shared routines (dm_banco.h): packing one table, the lot map's grid
    // size, the next "highest code + 1" inside the saving transaction.
    void CompactaTabela(db::Table& tabela);
    int TotalLotesMaiorQuadra(const QString& loteamento);
    double proximoCodigo(const QString& tabela);

    // The cash-box chooser: the box chosen, std::nullopt when the clerk closed
    // it without choosing (never box -1). Throws std::logic_error while no
    // chooser is installed.
    std::optional<int> SelecionaCaixa(std::optional<int> caixa);
    std::optional<int> SelecionaNovoCaixa();
    void definirSelecaoCaixa(std::unique_ptr<ISelecaoCaixa> selecao);

    // The save rules on the table objects' events (dm_regras.h): the general
    // rules and the rows every module registered, installed when the data
    // module is created; the modules keep their flags there.
    RegrasGravacao& regras() const;
    // Whether something listens to one of this object's signals (a rule
    // computes what only a listener needs).
    bool conectadoAoSinal(const QMetaMethod& sinal) const { return isSignalConnected(sinal); }

    // After a post. Every post is on disk when it returns (or commits with
    // the transaction it belongs to), so nothing is left to flush: the table
    // is re-read, except while filtered, where a re-read would move the
    // cursor off a posted row that left the filter. Throws db::Erro.
    void Commit(db::Table& tabela);
    // Appends one action-log row for the current record of `dataset`: the
    // user (NomeUsuario), today, the time, the table object's name, the
    // operation ("Salvar", "Exclusão"), `referencia`, and two descriptive
    // texts (textosDescritivos). Failures are ignored: the log never stops
    // the work it records.
    void Log(db::Table& dataset, const QString& operacao, const QString& referencia);
    // The same with the texts given (a row the rules change by statement).
    void Log(const QString& objeto, const QString& operacao, const QString& referencia, const QString& campo1,
             const QString& campo2);
    // The read-only switch, called by the login: applies SomenteLeitura to
    // every table object and query of the data module, the action log
    // included. It fails closed: the connections themselves refuse writes
    // first, so a table whose own switch could not be set is refused all the
    // same.
    void Leitura();

    // The clock of the rules and the log: the suite's one clock
    // (platform/os/relogio.h). definirRelogio puts a stand-in in force while
    // the data module lives (tests set their own); an empty one removes it.
    void definirRelogio(std::function<QDateTime()> relogio);
    QDateTime agora() const;

signals:
    // TblImoveis moved to another property (the start-up attaches the
    // property screen here): the screen first shows its tenant, owner and
    // guarantor controls, then hides the owner and guarantor ones when
    // `partesVisiveis` is false (an exclusive broker on another broker's
    // property). Computed only while something is connected.
    void TblImoveisAfterScroll(bool partesVisiveis);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The data module of the run (the latest created).
extern TdmDados* dmDados;
