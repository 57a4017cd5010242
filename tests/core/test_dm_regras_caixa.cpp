// The cash book's rule, the protected first records, the bills and the
// promissory notes.
#include "modelo/dm_regras.h"
#include "rentals/contas/contas_gravacao.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;

namespace {

// Drives the cash book, bill and promissory note rules through ordinary table operations, repeated
// for each database backend in the list. A test sets up the surroundings with scoped fakes for
// open screens, fills a record, posts, cancels or removes it, then compares the stored rows, the
// messages shown and the log. Roteiro holds the answers to questions, so an answer has to be
// queued before the post that asks. The fakes act only while they are in scope, which is why their
// lifetimes are part of what is tested.
const QString informeCaixa = QStringLiteral("Informe o caixa a ser lançado");

// Fixture for the cash table. lancar stops before the post, leaving the record in insertion, so
// each test decides whether that post should pass or fail. Its defaults fill in a type but no
// date.
template <typename B>
class DmCaixaTeste : public RegrasTeste<B> {
public:
    // Starts an entry as a poster does: description, value, type, and maybe a box and a date.
    void lancar(std::optional<int> caixa, const QDate& data = {}, std::optional<bool> entrada = true)
    {
        db::Table& c = *this->dm->TblCaixa;
        ASSERT_TRUE(c.append());
        c.campo(QStringLiteral("Descricao")).setAsString(QStringLiteral("Recebimento"));
        c.campo(QStringLiteral("Valor")).setAsCurrency(Currency::fromReais(80));
        // Without a value the field is left untouched rather than set to false, because false is a
        // valid type of its own.
        if (entrada)
            c.campo(QStringLiteral("Entrada")).setAsBoolean(*entrada);
        if (caixa)
            c.campo(QStringLiteral("Caixa")).setAsFloat(*caixa);
        if (data.isValid())
            c.campo(QStringLiteral("Data")).setAsDate(data);
    }
    // Reads one column of the newest entry, the one with the highest code. The column name is
    // placed straight into the SQL text, so it has to be a plain column name.
    QVariant valorDe(const QString& coluna)
    {
        return this->banco().valor(QStringLiteral("SELECT %1 FROM caixa ORDER BY codigo DESC").arg(coluna));
    }
};
TYPED_TEST_SUITE(DmCaixaTeste, Backends, NomesBackends);

TYPED_TEST(DmCaixaTeste, LancamentoTomaDataECaixaDaTela)
{
    nivotest::Roteiro r;
    CaixaFalso tela;
    // The entry is started with box 1 and 1 January; the saved row must hold box 2 and 2 June, so
    // both values are replaced by the screen's and not merely filled in when empty.
    tela.caixaTela = 2;
    this->lancar(1, QDate(2025, 1, 1));
    ASSERT_TRUE(this->dm->TblCaixa->post());
    EXPECT_EQ(this->valorDe(QStringLiteral("data")).toDate(), QDate(2025, 6, 2));
    EXPECT_DOUBLE_EQ(this->valorDe(QStringLiteral("caixa")).toDouble(), 2.0);
    // One post must notify the screen once for each of these; a count of 2 would mean the rule ran
    // twice.
    EXPECT_EQ(tela.planos, 1);
    EXPECT_EQ(tela.fornecedorDesabilitado, 1);
    EXPECT_EQ(tela.saldos, 1);
    const auto log = this->log(QStringLiteral("TblCaixa"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().campo1, QStringLiteral("Recebimento"));
    // The currency value of 80 reais is logged without decimals.
    EXPECT_EQ(log.front().campo2, QStringLiteral("80"));
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(DmCaixaTeste, ComboVazioMantemOCaixaDoLancador)
{
    nivotest::Roteiro r;
    CaixaFalso tela; // the combo shows no box
    // The entry has box 3 and no date. The box is kept because the screen offers none, yet the
    // date still comes from the screen: the two are decided separately.
    this->lancar(3);
    ASSERT_TRUE(this->dm->TblCaixa->post());
    EXPECT_DOUBLE_EQ(this->valorDe(QStringLiteral("caixa")).toDouble(), 3.0);
    EXPECT_EQ(this->valorDe(QStringLiteral("data")).toDate(), tela.dataTela);
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(DmCaixaTeste, SemCaixaNenhumOLancamentoEDescartado)
{
    nivotest::Roteiro r;
    CaixaFalso tela;
    // Neither the entry nor the screen has a box, so there is nothing to fall back on.
    this->lancar(std::nullopt);
    db::Table& c = *this->dm->TblCaixa;
    EXPECT_FALSE(c.post());
    EXPECT_EQ(r.mensagens(), QStringList{informeCaixa});
    // The refused post also cancels the insertion. The table is back to browsing and what was
    // typed is gone, unlike the refusal for a missing type, which keeps the record open.
    EXPECT_EQ(c.state(), db::Estado::Navegacao);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0);
    EXPECT_TRUE(this->log().isEmpty());
    EXPECT_EQ(tela.saldos, 1); // the cancel recomputes the balances
}

// No cash screen fake exists here, so nothing overrides the entry. An empty date becomes the test
// clock's day, a given date such as 4 March stays, and a missing box is still refused.
TYPED_TEST(DmCaixaTeste, SemTelaDeCaixaOLancamentoFicaComOQueTem)
{
    nivotest::Roteiro r;
    db::Table& c = *this->dm->TblCaixa;
    this->lancar(1);
    ASSERT_TRUE(c.post());
    EXPECT_EQ(this->valorDe(QStringLiteral("data")).toDate(), agoraDoTeste.date());
    this->lancar(1, QDate(2025, 3, 4));
    ASSERT_TRUE(c.post());
    EXPECT_EQ(this->valorDe(QStringLiteral("data")).toDate(), QDate(2025, 3, 4));
    this->lancar(std::nullopt);
    EXPECT_FALSE(c.post());
    EXPECT_EQ(r.mensagens(), QStringList{informeCaixa});
    // The two accepted entries remain; the third was dropped without a box.
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 2);
}

TYPED_TEST(DmCaixaTeste, SemEntradaOuSaidaOPostFalhaEORegistroFica)
{
    nivotest::Roteiro r;
    CaixaFalso tela;
    // The screen supplies the box, so the missing type is the only reason left for the post to
    // fail.
    tela.caixaTela = 1;
    this->lancar(std::nullopt, {}, std::nullopt);
    db::Table& c = *this->dm->TblCaixa;
    EXPECT_FALSE(c.post());
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Informe Entrada ou Saída no campo Tipo")});
    // The record stays in insertion with its fields intact, so the clerk can fill in the type and
    // post again without retyping.
    EXPECT_EQ(c.state(), db::Estado::Insercao);
    EXPECT_EQ(c.campo(QStringLiteral("Descricao")).asString(), QStringLiteral("Recebimento"));
    // False marks money going out. It satisfies the rule, which shows that the check is for an
    // empty field and not for a false one.
    c.campo(QStringLiteral("Entrada")).setAsBoolean(false);
    EXPECT_TRUE(c.post());
    EXPECT_FALSE(this->valorDe(QStringLiteral("entrada")).toBool());
}

// Follows the balance counter through a whole cycle: the post brings it to 1, the cancelled edit
// to 2 and the removal to 3.
TYPED_TEST(DmCaixaTeste, CancelamentoEExclusaoRecalculamOsSaldos)
{
    nivotest::Roteiro r;
    CaixaFalso tela;
    tela.caixaTela = 1;
    db::Table& c = *this->dm->TblCaixa;
    // No box is needed here because the screen's box 1 is used.
    this->lancar(std::nullopt);
    ASSERT_TRUE(c.post());
    ASSERT_EQ(tela.saldos, 1);
    ASSERT_TRUE(c.edit());
    ASSERT_TRUE(c.cancel());
    EXPECT_EQ(tela.saldos, 2);
    ASSERT_TRUE(c.remove());
    EXPECT_EQ(tela.saldos, 3);
    const auto log = this->log(QStringLiteral("TblCaixa"));
    // The insertion and the removal are logged, in that order; the cancelled edit leaves no entry.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1].operacao, QStringLiteral("Exclusão"));
}

TYPED_TEST(DmCaixaTeste, CaixaECondominioUmSaoProtegidos)
{
    nivotest::Roteiro r;
    const QString protegido =
        QStringLiteral("Não é permitido excluir esse registro.  Caso prefira, altere a descrição/nome dele");
    for (db::Table* t : {this->dm->TblCaixas, this->dm->TblCondominios}) {
        SCOPED_TRACE(t->objeto().toStdString());
        // Clears the messages of the previous table, so that the comparison below sees exactly one
        // refusal per table.
        r.limparRegistro();
        // Record 1 already exists in both tables before the test writes anything.
        ASSERT_TRUE(t->locate(QStringLiteral("Codigo"), 1));
        EXPECT_FALSE(t->remove());
        EXPECT_EQ(r.mensagens(), QStringList{protegido});
        // Asks the database itself, since the row must survive there and not just in the open
        // table.
        EXPECT_EQ(
            this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE codigo = 1").arg(t->tableName())).toInt(),
            1);
    }
    // A refused removal must not be logged as if it had happened.
    EXPECT_TRUE(this->log().isEmpty());

    r.limparRegistro();
    db::Table& caixas = *this->dm->TblCaixas;
    gravar(caixas, {{"Nome", "Cofre"}});
    // No code was given: the new box receives 2, the next after the protected record. Only code 1
    // is protected, so this one can be removed.
    ASSERT_EQ(caixas.campo(QStringLiteral("Codigo")).asInteger(), 2);
    EXPECT_TRUE(caixas.remove());
    EXPECT_TRUE(r.mensagens().isEmpty());
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixas")), 1);
    const auto log = this->log(QStringLiteral("TblCaixas"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1].operacao, QStringLiteral("Exclusão"));
    // The removal entry still carries the code and name of the row that no longer exists.
    EXPECT_EQ(log[1].referencia, QStringLiteral("2"));
    EXPECT_EQ(log[1].campo1, QStringLiteral("2"));
    EXPECT_EQ(log[1].campo2, QStringLiteral("Cofre"));
}

// ---- Bills ----------------------------------------------------------------------

TYPED_TEST(DmCaixaTeste, ContaTomaADescricaoDaTelaEContaPagaFicaTravada)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    db::Table& t = *d.TblContas;
    {
        // The screen exists only inside this block, so the payment steps further down run without
        // it.
        ContasFalso tela(QStringLiteral("Energia elétrica"));
        // The typed description loses to the text on the screen, while the value is kept.
        gravar(t, {{"Descricao", "digitada"}, {"Valor", QVariant::fromValue(Currency::fromReais(90))}});
        EXPECT_EQ(t.campo(QStringLiteral("Descricao")).asString(), QStringLiteral("Energia elétrica"));
        tela.texto.clear(); // a combo without text leaves the bill's own
        ASSERT_TRUE(t.edit());
        t.campo(QStringLiteral("Descricao")).setAsString(QStringLiteral("Luz"));
        ASSERT_TRUE(t.post());
        EXPECT_EQ(t.campo(QStringLiteral("Descricao")).asString(), QStringLiteral("Luz"));
    }
    // The payment's post goes through.
    {
        // Opens a payment, which lets a single post of the paid bill through. The paid mark itself
        // is set by that post.
        PagandoConta pagando(d);
        ASSERT_TRUE(t.edit());
        t.campo(QStringLiteral("Pago")).setAsBoolean(true);
        EXPECT_TRUE(t.post());
        // That was the one post: a second one within the payment is a change.
        ASSERT_TRUE(t.edit());
        t.campo(QStringLiteral("Valor")).setAsCurrency(Currency::fromReais(95));
        // Refused although the payment object is still alive: the permission was used up by the
        // post before it.
        EXPECT_FALSE(t.post());
    }
    // A single message for the whole test so far, so none of the earlier posts complained.
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Esta conta já foi paga. Não são permitidas alterações")});
    // The edit was dropped.
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    // The 95 was discarded together with the edit, and the field shows the stored 90 again.
    EXPECT_EQ(t.campo(QStringLiteral("Valor")).asCurrency(), Currency::fromReais(90));

    // A payment whose post never happened lets nothing through afterwards.
    r.limparRegistro();
    {
        // Created and destroyed without a post, so its unused permission has to end with the
        // scope.
        PagandoConta pagando(d);
    }
    ASSERT_TRUE(t.edit());
    t.campo(QStringLiteral("Valor")).setAsCurrency(Currency::fromReais(99));
    EXPECT_FALSE(t.post());
    EXPECT_EQ(r.mensagens().size(), 1);
    // The database still holds 90: neither the 95 nor the 99 reached it.
    EXPECT_DOUBLE_EQ(this->banco().valor(QStringLiteral("SELECT valor FROM contas")).toDouble(), 90.0);
}

// ---- Promissory notes -----------------------------------------------------------------

class SeletorFixo : public ISelecaoCaixa {
public:
    explicit SeletorFixo(std::optional<int> caixa) : m_caixa(caixa) {}
    // Gives the same answer whatever box is suggested. An empty answer stands for a chooser closed
    // without a choice.
    std::optional<int> escolher(std::optional<int>) override { return m_caixa; }

private:
    std::optional<int> m_caixa;
};

// Used both to queue the answer and to check that the question was asked.
const QString perguntaCaixa = QStringLiteral("Deseja realizar este lançamento no caixa?");

// A note that becomes paid creates one cash entry, with the chosen box and today's date. Later
// saves of the note, still paid, must not create another.
TYPED_TEST(DmCaixaTeste, NotaQueFicaPagaLancaNoCaixaUmaVezSo)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    // The data module takes ownership of the chooser. Its box 2 differs from the open screen's box
    // 1, so the result tells which of them was used.
    d.definirSelecaoCaixa(std::make_unique<SeletorFixo>(2));
    CaixaFalso telaAberta; // a cash screen showing another day and box
    telaAberta.caixaTela = 1;
    db::Table& n = *d.TblPromissoria;

    r.sim(perguntaCaixa);
    // 45050 centavos are 450.50 reais; the broken amount shows that the cents reach the cash book.
    gravar(n, {{"Valor", QVariant::fromValue(Currency::fromCentavos(45050))}, {"Pago", true}, {"Emitente", "Luís"}});
    const QString codigo = n.campo(QStringLiteral("Codigo")).asString();
    ASSERT_EQ(contar(this->banco(), QStringLiteral("caixa")), 1);
    db::Query q(this->banco(), QStringLiteral("SELECT * FROM caixa"));
    // The query gets the cash table's field definitions before it opens, so the columns are read
    // with the same types as in the table.
    q.setTipos(d.TblCaixa->definicao());
    q.open();
    EXPECT_EQ(q.campo(QStringLiteral("Descricao")).asString(),
              QStringLiteral("Recebimento de promissória - cód. interno ") + codigo);
    EXPECT_EQ(q.campo(QStringLiteral("Valor")).asCurrency(), Currency::fromCentavos(45050));
    EXPECT_TRUE(q.campo(QStringLiteral("Entrada")).asBoolean());
    EXPECT_EQ(q.campo(QStringLiteral("Conta")).asString(), QStringLiteral("Recebimento de promissória"));
    EXPECT_DOUBLE_EQ(q.campo(QStringLiteral("Caixa")).asFloat(), 2.0);        // the box chosen
    EXPECT_EQ(q.campo(QStringLiteral("Data")).asDate(), agoraDoTeste.date()); // today, not the open screen's day
    q.close();
    const auto log = this->log();
    ASSERT_EQ(log.size(), 2);
    // The cash entry is logged ahead of the note that caused it.
    EXPECT_EQ(log[0].tabela, QStringLiteral("TblCaixa"));
    EXPECT_EQ(log[1].tabela, QStringLiteral("TblPromissoria"));

    // Saving the paid note again asks nothing and posts nothing.
    ASSERT_TRUE(n.edit());
    n.campo(QStringLiteral("Emitente")).setAsString(QStringLiteral("Luís Alves"));
    ASSERT_TRUE(n.post());
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 1);
    // The record of texts was never cleared, so one question in total means the second save asked
    // nothing.
    EXPECT_EQ(r.textos(), QStringList{perguntaCaixa});
}

// The question depends on the change from unpaid to paid, not on the paid value alone. Answering
// no still saves the note as paid and only leaves the cash book alone.
TYPED_TEST(DmCaixaTeste, NotaPagaNumaEdicaoPerguntaENaoLancaComNao)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    d.definirSelecaoCaixa(std::make_unique<SeletorFixo>(1));
    db::Table& n = *d.TblPromissoria;
    gravar(n, {{"Valor", QVariant::fromValue(Currency::fromReais(300))}, {"Pago", false}});
    // Saving an unpaid note asks nothing.
    EXPECT_TRUE(r.textos().isEmpty());
    r.nao(perguntaCaixa);
    ASSERT_TRUE(n.edit());
    n.campo(QStringLiteral("Pago")).setAsBoolean(true);
    ASSERT_TRUE(n.post());
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0);
    // Unpaid and paid again: it becomes paid again, so it asks again.
    ASSERT_TRUE(n.edit());
    n.campo(QStringLiteral("Pago")).setAsBoolean(false);
    ASSERT_TRUE(n.post());
    r.sim(perguntaCaixa);
    ASSERT_TRUE(n.edit());
    n.campo(QStringLiteral("Pago")).setAsBoolean(true);
    ASSERT_TRUE(n.post());
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 1);
}

// The cash entry may fail without undoing the note: the clerk is warned and the note stays saved.
// No cash screen is open, so no box can come from there.
TYPED_TEST(DmCaixaTeste, FalhaNoLancamentoDaNotaAvisaEANotaFicaGravada)
{
    TdmDados& d = *this->dm;
    db::Table& n = *d.TblPromissoria;
    struct Caso {
        const char* nome;
        // Whether a chooser is installed. With one that returns nothing, the cash rule complains
        // about the box before the general error; with none, only the general error appears.
        bool seletor;
        QStringList mensagens;
    };
    const Caso casos[] = {
        // The clerk closed the chooser: no box anywhere.
        {"sem escolha", true, {informeCaixa, QStringLiteral("Erro ao lançar no caixa")}},
        {"sem seletor", false, {QStringLiteral("Erro ao lançar no caixa")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh script per case, so messages of the first case don't count in the second.
        nivotest::Roteiro r;
        d.definirSelecaoCaixa(c.seletor ? std::make_unique<SeletorFixo>(std::nullopt) : nullptr);
        r.sim(perguntaCaixa);
        gravar(n, {{"Valor", QVariant::fromValue(Currency::fromReais(10))}, {"Pago", true}});
        EXPECT_EQ(r.mensagens(), c.mensagens);
        // The failed entry must not leave the cash table in insertion, or it would get in the way
        // of the next one.
        EXPECT_EQ(d.TblCaixa->state(), db::Estado::Navegacao);
    }
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0);
    // One note per case, both saved despite the errors.
    EXPECT_EQ(contar(this->banco(), QStringLiteral("promissoria")), 2);
}

} // namespace
