// A small record screen driven as a clerk drives it, on SQLite and PostgreSQL:
// the toolbar's "Novo", typing into the bound controls, "Salvar", "Cancelar"
// and "Excluir" with their scripted confirmations, "Atualizar", "Pesquisar",
// "Sair"; the status texts, the buttons enabled by the table's state, the
// screen's own steps, a save rule's silent veto and its error, bad input.
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "tests/platform/ui/banco_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace uiteste;
using ui::BarraRegistro;
using ui::BotaoBarra;

namespace {

// The people screen of this test: a toolbar and one control per field.
class TelaPessoas : public QWidget {
public:
    // The controls take this widget as parent, so Qt deletes them with the screen and the raw
    // pointers below need no cleanup. The controls for the record's fields all share `ds`, the one
    // data source built on `pessoas`; only the combo also reads from `corretores`.
    TelaPessoas(db::Table& pessoas, db::Table& corretores) : ds(pessoas)
    {
        auto* coluna = new QVBoxLayout(this);
        barra = new BarraRegistro(ds, this);
        coluna->addWidget(barra);
        auto* form = new QFormLayout;
        coluna->addLayout(form);
        nome = new ui::EditDados(ds, QStringLiteral("Nome"), this);
        cep = new ui::EditMascara(ds, QStringLiteral("Cep"), this);
        nascimento = new ui::EditData(ds, QStringLiteral("DtNasc"), this);
        limite = new ui::EditNumero(ds, QStringLiteral("Limite"), this);
        proprietario =
            new ui::CaixaMarcarDados(ds, QStringLiteral("Proprietario"), QStringLiteral("Proprietário"), this);
        corretor = new ui::ComboLookup(this);
        // Two tables meet in this combo: the list comes from `corretores`, keyed by Codigo and
        // showing Corretor, while the chosen key goes into the person's own Corretor field. That
        // is why the saved column later holds the number 1 and not a broker's name.
        corretor->setLista(corretores, QStringLiteral("Codigo"), QStringLiteral("Corretor"));
        corretor->ligar(&ds, QStringLiteral("Corretor"));
        obs = new ui::MemoDados(ds, QStringLiteral("Obs"), this);
        form->addRow(QStringLiteral("Nome"), nome);
        form->addRow(QStringLiteral("Cep"), cep);
        form->addRow(QStringLiteral("Nascimento"), nascimento);
        form->addRow(QStringLiteral("Limite"), limite);
        form->addRow(QString(), proprietario);
        form->addRow(QStringLiteral("Corretor"), corretor);
        form->addRow(QStringLiteral("Observações"), obs);
        // Runs after the toolbar's "Novo", so the clerk can type the name at once; the first test
        // checks this focus.
        barra->ganchos().depoisNovo = [this] { nome->setFocus(); };
    }

    // Built on the table passed to the constructor, which therefore has to outlive the screen.
    ui::FonteDados ds;
    BarraRegistro* barra;
    ui::EditDados* nome;
    ui::EditMascara* cep;
    ui::EditData* nascimento;
    ui::EditNumero* limite;
    ui::CaixaMarcarDados* proprietario;
    ui::ComboLookup* corretor;
    ui::MemoDados* obs;
};

// Owns both tables and the screen for one test, and offers clerk-like actions plus direct reads
// from the database. Since the base class depends on B, inherited members have to be reached
// through `this->`.
template <typename B>
class TelaRegistroTeste : public BancoTeste<B> {
public:
    void SetUp() override
    {
        BancoTeste<B>::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // the connection is used.
        if (this->IsSkipped())
            return;
        criarTabelas(this->db());
        // The order of these two inserts matters: the first test presses Down once in the combo
        // and expects broker code 1 to be saved, which is Ana Souza.
        this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"),
                            {QStringLiteral("Ana Souza")});
        this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"),
                            {QStringLiteral("Bruno Lima")});
        // The namespace has to be spelled out, because inside this class the plain names `pessoas`
        // and `corretores` mean the members, which hide the functions.
        pessoas = std::make_unique<db::Table>(this->db(), uiteste::pessoas());
        corretores = std::make_unique<db::Table>(this->db(), uiteste::corretores());
        pessoas->open();
        corretores->open();
        tela = std::make_unique<TelaPessoas>(*pessoas, *corretores);
        tela->show();
        // The focus checks and the typing need an active window. If it does not become active, the
        // fatal assertion here keeps the test body from running.
        QApplication::setActiveWindow(tela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override
    {
        // The screen goes first because its controls are bound to the tables, and the tables go
        // before the base tears down the connection they were built on. After a skipped SetUp the
        // pointers are null and reset does nothing.
        tela.reset();
        pessoas.reset();
        corretores.reset();
        BancoTeste<B>::TearDown();
    }

    void clicar(BotaoBarra b) { QTest::mouseClick(tela->barra->botao(b), Qt::LeftButton); }
    bool habilitado(BotaoBarra b) { return tela->barra->botao(b)->isEnabled(); }
    QString status() { return tela->barra->status(); }
    // Counts with SQL and not through the open table, so a record still being inserted on the
    // screen is not counted.
    int linhas() { return this->db().valor(QStringLiteral("SELECT COUNT(*) FROM pessoas")).toInt(); }
    // The column name is pasted into the SQL, since a parameter can stand only for a value; the
    // person's name is bound. With no matching row the result is an invalid QVariant, which the
    // delete check relies on.
    QVariant noBanco(const char* coluna, const QString& nome)
    {
        return this->db().valor(QStringLiteral("SELECT %1 FROM pessoas WHERE nome = ?").arg(QLatin1String(coluna)),
                                {nome});
    }
    // Replaces the content of a line edit but only adds to other widgets, such as the memo. An
    // empty `texto` leaves a line edit cleared.
    static void digitar(QWidget* w, const QString& texto)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->selectAll();
            // Deletes with a real key press because QLineEdit::clear() does not count as a user
            // edit and sends no textEdited signal.
            QTest::keyClick(e, Qt::Key_Delete);
            // In a masked edit the typed digits go in from the cursor, so it has to stand at the
            // first place: 01310100 then fills the mask as 01.310-100.
            e->setCursorPosition(0);
        }
        teclar(w, texto);
    }
    // The clerk fills a whole record.
    void preencher(const QString& nome)
    {
        digitar(tela->nome, nome);
        digitar(tela->cep, QStringLiteral("01310100"));
        digitar(tela->nascimento, QStringLiteral("17121980"));
        digitar(tela->limite, QStringLiteral("1.500,5"));
        tela->proprietario->setFocus();
        QTest::keyClick(tela->proprietario, Qt::Key_Space);
        tela->corretor->setFocus();
        QTest::keyClick(tela->corretor, Qt::Key_Down); // from none to the first broker
        digitar(tela->obs, QStringLiteral("Cliente desde 2001"));
    }

    // The screen is declared after the tables, so even without TearDown it would be destroyed
    // before them.
    std::unique_ptr<db::Table> pessoas, corretores;
    std::unique_ptr<TelaPessoas> tela;
};

// Runs each test below once per backend, so the expected values have to hold on both.
TYPED_TEST_SUITE(TelaRegistroTeste, Backends, NomesBackends);

TYPED_TEST(TelaRegistroTeste, NovoDigitarSalvarCancelarExcluir)
{
    // Answers for the dialogs are queued here before the click that raises the question, and what
    // was asked is kept for the checks at the end.
    nivotest::Roteiro roteiro;
    // An empty table: only "Novo", "Atualizar", "Pesquisar" and "Sair".
    EXPECT_EQ(this->status(), QStringLiteral("Insira os dados"));
    EXPECT_TRUE(this->habilitado(BotaoBarra::Novo));
    EXPECT_FALSE(this->habilitado(BotaoBarra::Salvar));
    EXPECT_FALSE(this->habilitado(BotaoBarra::Cancelar));
    EXPECT_FALSE(this->habilitado(BotaoBarra::Excluir));
    EXPECT_TRUE(this->habilitado(BotaoBarra::Sair));
    for (BotaoBarra b : {BotaoBarra::Novo, BotaoBarra::Salvar, BotaoBarra::Cancelar, BotaoBarra::Excluir,
                         BotaoBarra::Atualizar, BotaoBarra::Pesquisar, BotaoBarra::Sair})
        EXPECT_EQ(this->tela->barra->botao(b)->text(), BarraRegistro::legenda(b));

    // "Novo", typing, "Salvar".
    this->clicar(BotaoBarra::Novo);
    // The status text is the same for an empty table and for a new record, so the table's state is
    // what proves that "Novo" worked.
    EXPECT_EQ(this->pessoas->state(), db::Estado::Insercao);
    EXPECT_EQ(this->status(), QStringLiteral("Insira os dados"));
    EXPECT_TRUE(this->tela->nome->hasFocus());
    EXPECT_FALSE(this->habilitado(BotaoBarra::Novo));
    EXPECT_TRUE(this->habilitado(BotaoBarra::Salvar));
    EXPECT_TRUE(this->habilitado(BotaoBarra::Cancelar));
    this->preencher(QStringLiteral("João da Silva"));
    this->clicar(BotaoBarra::Salvar);
    EXPECT_EQ(this->status(), QStringLiteral("Registro Salvo"));
    EXPECT_EQ(this->pessoas->state(), db::Estado::Navegacao);
    // Fatal, because the column checks that follow read this one row.
    ASSERT_EQ(this->linhas(), 1);
    const QString joao = QStringLiteral("João da Silva");
    // The CEP is stored with its punctuation, though only the digits were typed.
    EXPECT_EQ(this->noBanco("cep", joao).toString(), QStringLiteral("01.310-100"));
    // The date is typed as day, month, year: 17121980 becomes 17 December 1980.
    EXPECT_EQ(this->noBanco("dtnasc", joao).toDate(), QDate(1980, 12, 17));
    // The point groups thousands and the comma marks decimals, so "1.500,5" is 1500.5. After the
    // save the control shows it with two decimals, as "1.500,50".
    EXPECT_DOUBLE_EQ(this->noBanco("limite", joao).toDouble(), 1500.5);
    EXPECT_TRUE(this->noBanco("proprietario", joao).toBool());
    EXPECT_EQ(this->noBanco("corretor", joao).toInt(), 1);
    EXPECT_EQ(this->noBanco("obs", joao).toString(), QStringLiteral("Cliente desde 2001"));
    EXPECT_EQ(this->tela->limite->text(), QStringLiteral("1.500,50"));
    EXPECT_TRUE(this->habilitado(BotaoBarra::Excluir));
    // Neither "Novo" nor a successful "Salvar" may open a dialog.
    EXPECT_TRUE(roteiro.textos().isEmpty());

    // Typing puts the record into edit state; "Cancelar" asks, and only OK cancels.
    this->digitar(this->tela->nome, QStringLiteral("Nome Errado"));
    EXPECT_EQ(this->pessoas->state(), db::Estado::Edicao);
    EXPECT_TRUE(this->habilitado(BotaoBarra::Cancelar));
    // The first answer refuses: the record stays in edit state and the status is still the one
    // from the last save.
    roteiro.cancelar(QStringLiteral("Posso cancelar este registro?"));
    this->clicar(BotaoBarra::Cancelar);
    EXPECT_EQ(this->pessoas->state(), db::Estado::Edicao);
    EXPECT_EQ(this->status(), QStringLiteral("Registro Salvo"));
    roteiro.ok(QStringLiteral("Posso cancelar este registro?"));
    this->clicar(BotaoBarra::Cancelar);
    EXPECT_EQ(this->pessoas->state(), db::Estado::Navegacao);
    EXPECT_EQ(this->status(), QStringLiteral("Registro Cancelado"));
    // The control is back to the stored name, and the row is still found under that name, so "Nome
    // Errado" was never written.
    EXPECT_EQ(this->tela->nome->text(), joao);
    EXPECT_EQ(this->noBanco("nome", joao).toString(), joao);

    // A second person, then "Excluir" asks, and only OK deletes.
    this->clicar(BotaoBarra::Novo);
    this->preencher(QStringLiteral("Maria Souza"));
    this->clicar(BotaoBarra::Salvar);
    ASSERT_EQ(this->linhas(), 2);
    // After the save the screen stays on the new record, so the "Excluir" clicks below act on
    // Maria and not on João.
    EXPECT_EQ(this->tela->nome->text(), QStringLiteral("Maria Souza"));
    roteiro.cancelar(QStringLiteral("Posso excluir este registro?"));
    this->clicar(BotaoBarra::Excluir);
    EXPECT_EQ(this->linhas(), 2);
    EXPECT_EQ(this->status(), QStringLiteral("Registro Salvo"));
    roteiro.ok(QStringLiteral("Posso excluir este registro?"));
    this->clicar(BotaoBarra::Excluir);
    EXPECT_EQ(this->linhas(), 1);
    // An invalid value means that no row carries this name. The screen then falls back to the
    // remaining record, João.
    EXPECT_FALSE(this->noBanco("nome", QStringLiteral("Maria Souza")).isValid());
    EXPECT_EQ(this->status(), QStringLiteral("Registro Excluído"));
    EXPECT_EQ(this->tela->nome->text(), joao);

    // The whole dialog history in order: two cancel questions, then two delete questions. A
    // question asked twice or left out would change this list.
    EXPECT_EQ(
        roteiro.textos(),
        (QStringList{QStringLiteral("Posso cancelar este registro?"), QStringLiteral("Posso cancelar este registro?"),
                     QStringLiteral("Posso excluir este registro?"), QStringLiteral("Posso excluir este registro?")}));
    EXPECT_EQ(roteiro.registro().at(0).tipo, QStringLiteral("okCancelar"));
    EXPECT_EQ(roteiro.registro().at(3).resposta, QStringLiteral("OK"));

    // "Atualizar" sees another station's change; "Pesquisar" runs the screen's search.
    this->db().executar(QStringLiteral("UPDATE pessoas SET nome = ?"), {QStringLiteral("João Alterado")});
    this->clicar(BotaoBarra::Atualizar);
    EXPECT_EQ(this->status(), QStringLiteral("Base atualizada"));
    EXPECT_EQ(this->tela->nome->text(), QStringLiteral("João Alterado"));
    int pesquisas = 0;
    // The hook holds a reference to a local counter, so it may only fire while this test body
    // runs.
    this->tela->barra->ganchos().pesquisar = [&] { ++pesquisas; };
    this->clicar(BotaoBarra::Pesquisar);
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(this->status(), QStringLiteral("Pesquisa Ativa"));

    // "Sair" closes the screen.
    this->clicar(BotaoBarra::Sair);
    // The screen is closed but not destroyed. The fixture's unique_ptr still owns it, so the
    // widget must not delete itself on close.
    EXPECT_FALSE(this->tela->isVisible());
}

TYPED_TEST(TelaRegistroTeste, PassosDaTelaVetoEErroDasRegras)
{
    nivotest::Roteiro roteiro;
    // The screen fills the key field before the post.
    this->tela->barra->ganchos().antesSalvar = [this] {
        if (this->pessoas->campo(QStringLiteral("Obs")).isNull())
            this->pessoas->campo(QStringLiteral("Obs")).setAsString(QStringLiteral("preenchido pela tela"));
    };
    this->clicar(BotaoBarra::Novo);
    this->digitar(this->tela->nome, QStringLiteral("Carlos"));
    this->clicar(BotaoBarra::Salvar);
    EXPECT_EQ(this->noBanco("obs", QStringLiteral("Carlos")).toString(), QStringLiteral("preenchido pela tela"));
    EXPECT_EQ(this->tela->obs->toPlainText(), QStringLiteral("preenchido pela tela"));

    // A save rule's silent veto: no message, no status, the record as typed.
    this->pessoas->eventos().beforePost = [](db::Table& t) {
        if (t.campo(QStringLiteral("Nome")).asString() == QLatin1String("Vetado"))
            db::abortar();
        if (t.campo(QStringLiteral("Nome")).asString().isEmpty())
            throw db::Erro(db::TipoErro::ValorInvalido, QStringLiteral("Informe o nome do cliente."));
    };
    this->clicar(BotaoBarra::Novo);
    this->digitar(this->tela->nome, QStringLiteral("Vetado"));
    this->clicar(BotaoBarra::Salvar);
    // The insert is still open and the only stored row is Carlos, so the veto lost neither the
    // typed text nor the earlier record.
    EXPECT_EQ(this->pessoas->state(), db::Estado::Insercao);
    EXPECT_EQ(this->status(), QStringLiteral("Insira os dados"));
    EXPECT_EQ(this->tela->nome->text(), QStringLiteral("Vetado"));
    EXPECT_EQ(this->linhas(), 1);
    EXPECT_TRUE(roteiro.textos().isEmpty());

    // Its error: the message, and the record stays as typed.
    this->digitar(this->tela->nome, QString());
    this->clicar(BotaoBarra::Salvar);
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Informe o nome do cliente.")});
    EXPECT_EQ(this->pessoas->state(), db::Estado::Insercao);
    EXPECT_EQ(this->status(), QStringLiteral("Insira os dados"));
    EXPECT_EQ(this->linhas(), 1);

    // A screen without the cancel question.
    this->tela->barra->ganchos().confirmarCancelar = nullptr;
    this->clicar(BotaoBarra::Cancelar);
    EXPECT_EQ(this->pessoas->state(), db::Estado::Navegacao);
    EXPECT_EQ(this->status(), QStringLiteral("Registro Cancelado"));
}

TYPED_TEST(TelaRegistroTeste, EntradaRuimNaoGravaNada)
{
    nivotest::Roteiro roteiro;
    this->clicar(BotaoBarra::Novo);
    this->digitar(this->tela->nome, QStringLiteral("Paula"));
    // The digits fit the date mask but name 31 February, a day that does not exist, so the value
    // can only be refused when it is read as a date.
    this->digitar(this->tela->nascimento, QStringLiteral("31021980"));
    this->clicar(BotaoBarra::Salvar);
    this->digitar(this->tela->nascimento, QStringLiteral("17121980"));
    this->digitar(this->tela->limite, QStringLiteral("mil reais"));
    this->clicar(BotaoBarra::Salvar);
    // Both refusals are checked together, in the order they came. The messages use the field's
    // label, "Nascimento", and not its column name DtNasc.
    EXPECT_EQ(roteiro.mensagens(),
              (QStringList{QStringLiteral("\"31/02/1980\" não é uma data válida para o campo \"Nascimento\"."),
                           QStringLiteral("\"mil reais\" não é um valor válido para o campo \"Limite\".")}));
    EXPECT_EQ(this->linhas(), 0);
    EXPECT_EQ(this->pessoas->state(), db::Estado::Insercao);
    EXPECT_EQ(this->status(), QStringLiteral("Insira os dados"));
    // The focus is on the control with the bad value, ready for the clerk to mend it.
    EXPECT_TRUE(this->tela->limite->hasFocus());

    // Mended, it saves.
    this->digitar(this->tela->limite, QStringLiteral("1000"));
    this->clicar(BotaoBarra::Salvar);
    EXPECT_EQ(this->status(), QStringLiteral("Registro Salvo"));
    EXPECT_EQ(this->linhas(), 1);

    // The read-only user switch: the connection refuses every write.
    this->db().setSomenteLeitura(true);
    // The switch is set on the connection, so the data source is told to look at the permission
    // again before buttons and controls are checked. "Atualizar" stays enabled because it only
    // reads.
    this->tela->ds.reavaliarPermissao();
    EXPECT_FALSE(this->habilitado(BotaoBarra::Novo));
    EXPECT_FALSE(this->habilitado(BotaoBarra::Excluir));
    EXPECT_TRUE(this->habilitado(BotaoBarra::Atualizar));
    EXPECT_TRUE(this->tela->nome->isReadOnly());
    // Put back so that the fixture's teardown runs on a writable connection.
    this->db().setSomenteLeitura(false);
}

} // namespace
