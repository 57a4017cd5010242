// Openers: how one part of the program opens another's form without knowing
// it. The main window's buttons, the settings form's buttons for other
// modules' screens, the information panel's double clicks and any screen
// that opens another go through an opener; each module fills in its openers
// and adds its main-window buttons once at start-up (its registration unit),
// so the shell never includes a module's header.
//
// Every opener checks the module's level (Permissao) before the form is
// built: a refused user gets "Sem permissões para acessar este recurso" and
// no form is made, so it never reads a row. Allowed, a new form is built each
// time, gets the caller's window as parent (it should be a window of its own,
// Qt::Window), opens centred on it, modal or not as the opener says, and is
// freed when it closes. The form's constructor makes its global (FrmCaixa)
// name the new instance.
//
// An opener whose screen is not part of the program yet is simply absent:
// its buttons stay disabled and a caller gets Resultado::Indisponivel (and
// shows nothing).
//
// Two kinds:
//   - named, without parameters (the buttons):
//       aberturas::registrar({"Caixa", "Caixa", Exibicao::Janela,
//                             [](QWidget* pai) { return new TFrmCaixa(pai); }});
//       aberturas::registrarBotao({"Image8", "Caixa", Painel::Modulos, 30, "Caixa", QStyle::SP_DialogSaveButton});
//   - typed, with the parameters the form needs, declared below and filled
//     in by the module that owns the form:
//       aberturas::abrirControleAluguel.preencher("Aluguéis", Exibicao::Modal,
//           [](QWidget* pai, int imovel) { return new TFrmAlugueis(pai, imovel); });
//       aberturas::abrirControleAluguel(this, codigoImovel);   // the caller
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class QWidget;

namespace aberturas {

// Modal: the caller's window waits until the form closes; Janela: both stay usable.
enum class Exibicao { Modal, Janela };
enum class Resultado { Aberto, Recusado, Indisponivel };

using Fabrica = std::function<QWidget*(QWidget* pai)>;

struct Abertura {
    QString nome;   // how buttons and callers name it ("Caixa")
    QString modulo; // the module whose level Permissao checks ("Caixa")
    Exibicao exibicao = Exibicao::Janela;
    Fabrica criar; // a new form each call
    // The form of this opener already open, if any: brought to the front
    // instead of building a second one (the cash screen: two of them would
    // share one cash cursor, and an entry typed on one would take the other's
    // date and box). None: a new form each call.
    std::function<QWidget*()> aberta;
};

// Adds an opener, replacing one of the same name.
void registrar(Abertura abertura);
// Makes an opener absent again.
void retirar(const QString& nome);
bool disponivel(const QString& nome);
// The opener of that name; nullptr when absent.
const Abertura* achar(const QString& nome);
// The names of the openers registered, in registration order.
QStringList nomes();
// Checks the level, builds and shows the form (see above), or brings the
// opener's open form to the front. Indisponivel for an absent opener, or when
// the factory built nothing.
Resultado abrir(const QString& nome, QWidget* pai);

// The named openers the shell itself calls: the settings form's buttons for
// screens of other modules. These screens have no level of their own: the
// module that fills one in names the module whose level it checks.
namespace nome {
inline const QString Corretores = QStringLiteral("Corretores");              // TFrmCorretores
inline const QString PlanoDeContas = QStringLiteral("Plano de Contas");      // TFrmPlano
inline const QString Fornecedores = QStringLiteral("Fornecedores");          // TFrmFornecedores
inline const QString MargensMatricial = QStringLiteral("Margens Matricial"); // TFrmMatricial
} // namespace nome

// ---- The main window's buttons ---------------------------------------------

enum class Painel { Modulos, Ferramentas };

struct Botao {
    QString botao;   // the button's object name ("Image8")
    QString legenda; // its caption ("Caixa")
    Painel painel = Painel::Modulos;
    int ordem = 0;    // place in its panel, smaller first
    QString abertura; // the named opener it runs; disabled while absent
    int icone = -1;   // QStyle::StandardPixmap of its picture; -1: a plain file
};

// Adds a button, replacing one of the same object name.
void registrarBotao(Botao botao);
void retirarBotao(const QString& botao);
// The buttons by panel, then by order.
QList<Botao> botoes();

// ---- Typed openers ----------------------------------------------------------

namespace detalhe {

Resultado abrirFormulario(const QString& modulo, Exibicao exibicao, QWidget* pai, const Fabrica& criar);

class BaseTipada {
public:
    explicit BaseTipada(QString nome);
    virtual ~BaseTipada();
    BaseTipada(const BaseTipada&) = delete;
    BaseTipada& operator=(const BaseTipada&) = delete;

    const QString& nome() const { return m_nome; }
    const QString& modulo() const { return m_modulo; }
    virtual bool disponivel() const = 0;
    virtual void esvaziar() = 0;
    // Opens with every parameter empty (0, ""): the level check does not
    // depend on them (the openers' test).
    virtual Resultado abrirSemParametros(QWidget* pai) = 0;

protected:
    QString m_modulo;
    Exibicao m_exibicao = Exibicao::Janela;

private:
    QString m_nome;
};

} // namespace detalhe

template <typename... Args>
class Tipada : public detalhe::BaseTipada {
public:
    using FabricaTipada = std::function<QWidget*(QWidget* pai, Args... args)>;

    explicit Tipada(QString nome) : BaseTipada(std::move(nome)) {}

    // The module that owns the form, at start-up.
    void preencher(QString modulo, Exibicao exibicao, FabricaTipada criar)
    {
        m_modulo = std::move(modulo);
        m_exibicao = exibicao;
        m_criar = std::move(criar);
    }
    void esvaziar() override { m_criar = nullptr; }
    bool disponivel() const override { return static_cast<bool>(m_criar); }
    explicit operator bool() const { return disponivel(); }

    Resultado operator()(QWidget* pai, Args... args) const
    {
        if (!m_criar)
            return Resultado::Indisponivel;
        return detalhe::abrirFormulario(m_modulo, m_exibicao, pai, [&](QWidget* p) { return m_criar(p, args...); });
    }
    Resultado abrirSemParametros(QWidget* pai) override { return (*this)(pai, Args{}...); }

private:
    FabricaTipada m_criar;
};

// Every typed opener, filled or not.
QList<detalhe::BaseTipada*> tipadas();

// The rent ledger on a property (TFrmAlugueis): the information panel's
// double click on a late rent, the billing settlement.
extern Tipada<int> abrirControleAluguel;
// The instalment ledger on a lot (TFrmParcelamento): loteamento, quadra,
// lote; the information panel's double click on a late lot, the billing
// settlement.
extern Tipada<int, QString, int> abrirParcelamento;
// The lot register on one lot (TFrmLotes): loteamento, quadra, lote; the lot
// map's double click and the people register's lots.
extern Tipada<int, QString, int> abrirLote;
// The lot register on a new lot of a subdivision with its buyer set
// (TFrmLotes): loteamento, cliente; the people register's "add a lot".
extern Tipada<int, int> abrirNovoLote;

// Printing an automatic receipt right after a money operation wrote its row
// (the rent payment, the transfer to the owner, the instalment payment): the
// receipt's Codigo (recibos::gravarRecibo gives it) and the cheque sentence
// the caller wrote for both copies (empty: the cheque lines stay empty). It
// asks "Confirme a data do recibo" and sends the receipt where the clerk
// chooses. The receipts module fills it in at start-up; while it is absent the
// call shows nothing and gives false.
using ImpressaoRecibo = std::function<bool(QWidget* pai, qint64 codigo, const QString& cheque)>;
void registrarImpressaoRecibo(ImpressaoRecibo impressao);
bool imprimirRecibo(QWidget* pai, qint64 codigo, const QString& cheque = {});

// Slips issued from a ledger: the rent ledger's "Gerar Boleto" and "Gerar
// Boletos", the instalment ledger's "Gerar Boleto". The ledger names its rows
// (rents or instalments, in the grid's order); the collection module asks the
// account ("Escolha o Cedente") and each late row's charges, writes the slips,
// has the ledger show its rows again (`recarregar`) once every question was
// answered, tells the clerk how it went (`sucesso` when every row got its
// slip) and opens the billing form on them. The collection module fills it
// in at start-up; while it is absent the call shows nothing and gives false.
enum class LivroBoletos { Alugueis, Parcelas };
struct PedidoBoletos {
    LivroBoletos livro = LivroBoletos::Alugueis;
    QList<qint64> codigos;
    QString sucesso;
    std::function<void()> recarregar;
};
using EmissaoBoletos = std::function<void(QWidget* pai, const PedidoBoletos& pedido)>;
void registrarEmissaoBoletos(EmissaoBoletos emissao);
bool emitirBoletos(QWidget* pai, const PedidoBoletos& pedido);

// The property screen (TFrmImoveis) on a property: the people screen's "Abrir
// registro", the matching lists, the enlarged search result.
extern Tipada<int> abrirImovel;
// The people screen (TFrmClientes) on a person: the "..." buttons beside the
// property's owner, client and guarantor, the potential-client list. 0: the
// screen as the main window opens it.
extern Tipada<int> abrirClientes;
// The property finder (TFrmLocalizar): the chosen property's code goes to the
// function given (the rent ledger loads it).
extern Tipada<std::function<void(int)>> abrirLocalizar;

} // namespace aberturas

namespace aberturas::nome {
// The report generator (TFrmRelatorios), opened from the report form.
inline const QString GeradorRelatorios = QStringLiteral("Gerador de Relatórios");
} // namespace aberturas::nome
