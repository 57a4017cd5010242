// Data-aware controls bound to a table: they show the current record, put it
// into edit state on the first keystroke, write what converts, refuse with a
// Portuguese message what does not (the record keeps its values), follow
// cancel and moves; the lookup combo stores the key of the name chosen; the
// navigator obeys its before-action.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/navegador.h"
#include "platform/ui/vinculo_campo.h"
#include "tests/platform/ui/banco_ui.h"

#include <QtGui/QTextCursor>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace uiteste;

namespace {

class ControlesTeste : public SqliteTeste {
public:
    void SetUp() override
    {
        SqliteTeste::SetUp();
        criarTabelas(db());
        db::Transacao tx(db());
        db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"), {QStringLiteral("Ana Souza")});
        db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"), {QStringLiteral("Bruno Lima")});
        db().executar(QStringLiteral("INSERT INTO pessoas (nome, dtnasc, limite, porcentagem, corretor, ativo) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("Pessoa Um"), QDate(1980, 12, 17),
                       QVariant::fromValue(Currency::fromCentavos(123456)), 12.5, 2, false});
        db().executar(QStringLiteral("INSERT INTO pessoas (nome) VALUES (?)"), {QStringLiteral("Pessoa Dois")});
        tx.confirmar();
        tabela = std::make_unique<db::Table>(db(), pessoas());
        tabela->open();
        fonte = std::make_unique<ui::FonteDados>(*tabela);
        janela = std::make_unique<QWidget>();
        new QVBoxLayout(janela.get());
    }
    void TearDown() override
    {
        janela.reset();
        fonte.reset();
        tabela.reset();
        SqliteTeste::TearDown();
    }
    template <typename W>
    W* adicionar(W* w)
    {
        janela->layout()->addWidget(w);
        return w;
    }
    void mostrar()
    {
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    // Types over whatever the control holds.
    static void redigitar(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
        QTest::keyClicks(e, texto);
    }
    db::Field& campo(const char* nome) { return tabela->campo(QString::fromLatin1(nome)); }

    std::unique_ptr<db::Table> tabela;
    std::unique_ptr<ui::FonteDados> fonte;
    std::unique_ptr<QWidget> janela;
};

TEST_F(ControlesTeste, EditDadosEditaAoDigitarESegueORegistro)
{
    auto* nome = adicionar(new ui::EditDados(*fonte, QStringLiteral("Nome")));
    EXPECT_EQ(nome->text(), QStringLiteral("Pessoa Um"));
    EXPECT_EQ(nome->maxLength(), 30);
    EXPECT_FALSE(nome->isReadOnly());

    redigitar(nome, QStringLiteral("Maria"));
    EXPECT_EQ(tabela->state(), db::Estado::Edicao);
    EXPECT_EQ(campo("Nome").asString(), QStringLiteral("Maria"));
    // The column's size stops the typing.
    QTest::keyClicks(nome, QString(40, QLatin1Char('x')));
    EXPECT_EQ(nome->text().size(), 30);
    EXPECT_EQ(campo("Nome").asString().size(), 30);

    // Cancel shows the stored value again; a move shows the other record.
    ASSERT_TRUE(tabela->cancel());
    EXPECT_EQ(nome->text(), QStringLiteral("Pessoa Um"));
    ASSERT_TRUE(tabela->next());
    EXPECT_EQ(nome->text(), QStringLiteral("Pessoa Dois"));
    // A change the data module makes shows too.
    ASSERT_TRUE(tabela->edit());
    campo("Nome").setAsString(QStringLiteral("Pela Regra"));
    EXPECT_EQ(nome->text(), QStringLiteral("Pela Regra"));
    ASSERT_TRUE(tabela->cancel());

    // Without auto edit: read-only until the screen edits.
    fonte->setAutoEdit(false);
    EXPECT_TRUE(nome->isReadOnly());
    ASSERT_TRUE(tabela->edit());
    EXPECT_FALSE(nome->isReadOnly());
    ASSERT_TRUE(tabela->cancel());
    fonte->setAutoEdit(true);

    // A read-only table (the read-only user): nothing typed gets in.
    fonte->setSomenteLeitura(true);
    EXPECT_TRUE(nome->isReadOnly());
    fonte->setSomenteLeitura(false);
    EXPECT_FALSE(nome->isReadOnly());
    tabela->setReadOnly(true);
    fonte->reavaliarPermissao();
    EXPECT_TRUE(nome->isReadOnly());
    QTest::keyClicks(nome, QStringLiteral("abc"));
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(nome->text(), QStringLiteral("Pessoa Dois"));

    // A field the table does not have.
    EXPECT_THROW(ui::EditDados(*fonte, QStringLiteral("NaoExiste")), db::Erro);
}

TEST_F(ControlesTeste, EditNumeroComVirgulaERecusaDeTextoQueNaoENumero)
{
    auto* limite = adicionar(new ui::EditNumero(*fonte, QStringLiteral("Limite")));
    auto* porcentagem = adicionar(new ui::EditNumero(*fonte, QStringLiteral("Porcentagem")));
    auto* nome = adicionar(new ui::EditDados(*fonte, QStringLiteral("Nome")));
    mostrar();
    nome->setFocus();
    EXPECT_EQ(limite->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(limite->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(porcentagem->text(), QStringLiteral("12,5"));
    porcentagem->setCasas(2);
    EXPECT_EQ(porcentagem->text(), QStringLiteral("12,50"));

    // Focused: the edit text; typed with thousands and a comma.
    limite->setFocus();
    EXPECT_EQ(limite->text(), QStringLiteral("1234,56"));
    redigitar(limite, QStringLiteral("1.500,5"));
    EXPECT_EQ(campo("Limite").asCurrency(), Currency::fromCentavos(150050));
    nome->setFocus();
    EXPECT_EQ(limite->text(), QStringLiteral("1.500,50"));

    // Not a number: refused at the commit, the field keeps what it had.
    nivotest::Roteiro roteiro;
    limite->setFocus();
    redigitar(limite, QStringLiteral("12a"));
    EXPECT_TRUE(limite->vinculo().pendente());
    EXPECT_EQ(campo("Limite").asCurrency(), Currency::fromCentavos(150050));
    EXPECT_FALSE(fonte->salvar());
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("\"12a\" não é um valor válido para o campo Limite.")});
    EXPECT_EQ(tabela->state(), db::Estado::Edicao);
    EXPECT_EQ(limite->text(), QStringLiteral("12a"));
    EXPECT_TRUE(limite->hasFocus());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT limite FROM pessoas WHERE codigo = 1")).toDouble(), 1234.56);
    // Leaving the control says it too.
    roteiro.limparRegistro();
    nome->setFocus();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("\"12a\" não é um valor válido para o campo Limite.")});

    // Mended, it saves; emptied, it is null.
    limite->setFocus();
    redigitar(limite, QStringLiteral("99"));
    ASSERT_TRUE(fonte->salvar());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT limite FROM pessoas WHERE codigo = 1")).toDouble(), 99.0);
    redigitar(porcentagem, QString());
    ASSERT_TRUE(fonte->salvar());
    EXPECT_TRUE(campo("Porcentagem").isNull());
}

TEST_F(ControlesTeste, EditDataRecusaOQueNaoEData)
{
    auto* nasc = adicionar(new ui::EditData(*fonte, QStringLiteral("DtNasc")));
    EXPECT_EQ(nasc->displayText(), QStringLiteral("17/12/1980"));
    nivotest::Roteiro roteiro;

    redigitar(nasc, QStringLiteral("31021990"));
    EXPECT_EQ(nasc->displayText(), QStringLiteral("31/02/1990"));
    EXPECT_FALSE(fonte->gravarControles());
    EXPECT_EQ(campo("DtNasc").asDate(), QDate(1980, 12, 17));
    redigitar(nasc, QStringLiteral("1205"));
    EXPECT_FALSE(fonte->salvar());
    EXPECT_EQ(roteiro.mensagens(),
              (QStringList{QStringLiteral("\"31/02/1990\" não é uma data válida para o campo DtNasc."),
                           QStringLiteral("\"12/05/\" não é uma data válida para o campo DtNasc.")}));
    EXPECT_EQ(campo("DtNasc").asDate(), QDate(1980, 12, 17));

    redigitar(nasc, QStringLiteral("01022003"));
    ASSERT_TRUE(fonte->salvar());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT dtnasc FROM pessoas WHERE codigo = 1")).toDate(), QDate(2003, 2, 1));
    // Every position cleared: no date.
    redigitar(nasc, QString());
    ASSERT_TRUE(fonte->salvar());
    EXPECT_TRUE(campo("DtNasc").isNull());
    EXPECT_EQ(nasc->displayText(), QStringLiteral("__/__/____"));
}

TEST(EditDataSolta, EntradaDeFiltro)
{
    ui::EditData de;
    EXPECT_TRUE(de.vazia());
    EXPECT_EQ(de.displayText(), QStringLiteral("__/__/____"));
    EXPECT_FALSE(de.data().isValid());
    QTest::keyClicks(&de, QStringLiteral("17122026"));
    EXPECT_FALSE(de.vazia());
    EXPECT_EQ(de.data(), QDate(2026, 12, 17));
    EXPECT_EQ(de.valor(), QVariant(QStringLiteral("17/12/2026")));
    de.setData(QDate(2024, 2, 29));
    EXPECT_EQ(de.displayText(), QStringLiteral("29/02/2024"));
    de.setData({});
    EXPECT_TRUE(de.vazia());
    de.setCursorPosition(0);
    QTest::keyClicks(&de, QStringLiteral("310226"));
    EXPECT_FALSE(de.vazia());
    EXPECT_FALSE(de.data().isValid()); // typed, but not a date
}

TEST_F(ControlesTeste, CaixaDeMarcarEMemo)
{
    auto* ativo = adicionar(new ui::CaixaMarcarDados(*fonte, QStringLiteral("Ativo"), QStringLiteral("Ativo")));
    auto* obs = adicionar(new ui::MemoDados(*fonte, QStringLiteral("Obs")));
    auto* memoNome = adicionar(new ui::MemoDados(*fonte, QStringLiteral("Nome")));
    mostrar();
    EXPECT_FALSE(ativo->isChecked());
    ativo->setFocus();
    QTest::keyClick(ativo, Qt::Key_Space);
    EXPECT_EQ(tabela->state(), db::Estado::Edicao);
    EXPECT_TRUE(campo("Ativo").asBoolean());

    QTest::keyClicks(obs, QStringLiteral("Linha 1"));
    QTest::keyClick(obs, Qt::Key_Return);
    QTest::keyClicks(obs, QStringLiteral("Linha 2"));
    EXPECT_EQ(campo("Obs").asString(), QStringLiteral("Linha 1\nLinha 2"));
    ASSERT_TRUE(fonte->salvar());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT obs FROM pessoas WHERE codigo = 1")).toString(),
              QStringLiteral("Linha 1\nLinha 2"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT ativo FROM pessoas WHERE codigo = 1")).toBool(), true);

    // A memo on a String(30): the typing stops at 30 characters, as in a line
    // edit, so nothing is cut or refused when it is saved.
    nivotest::Roteiro roteiro;
    memoNome->selectAll();
    QTest::keyClicks(memoNome, QString(31, QLatin1Char('y')));
    EXPECT_EQ(memoNome->toPlainText(), QString(30, QLatin1Char('y')));
    EXPECT_EQ(campo("Nome").asString(), QString(30, QLatin1Char('y')));
    // Typed in the middle, the text at the end stays and the keystroke is left out.
    memoNome->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memoNome, QStringLiteral("z"));
    EXPECT_EQ(memoNome->toPlainText(), QString(30, QLatin1Char('y')));
    EXPECT_FALSE(memoNome->vinculo().pendente());
    ASSERT_TRUE(fonte->salvar());
    EXPECT_TRUE(roteiro.mensagens().isEmpty()) << roteiro.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT nome FROM pessoas WHERE codigo = 1")).toString(),
              QString(30, QLatin1Char('y')));
}

TEST_F(ControlesTeste, ComboLookupGuardaOCodigoDoNomeEscolhido)
{
    db::Table corretores(db(), uiteste::corretores());
    corretores.open();
    auto* combo = adicionar(new ui::ComboLookup);
    combo->setLista(corretores, QStringLiteral("Codigo"), QStringLiteral("Corretor"));
    combo->ligar(fonte.get(), QStringLiteral("Corretor"));
    auto* nomeCorretor = adicionar(new ui::EditDados(*fonte, QStringLiteral("CorretorNome")));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bruno Lima"));
    EXPECT_EQ(nomeCorretor->text(), QStringLiteral("Bruno Lima"));
    EXPECT_TRUE(nomeCorretor->isReadOnly());

    QTest::keyClick(combo, Qt::Key_Up); // the clerk picks "Ana Souza"
    EXPECT_EQ(tabela->state(), db::Estado::Edicao);
    EXPECT_EQ(campo("Corretor").asInteger(), 1);
    EXPECT_EQ(nomeCorretor->text(), QStringLiteral("Ana Souza"));
    ASSERT_TRUE(fonte->salvar());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT corretor FROM pessoas WHERE codigo = 1")).toInt(), 1);

    // A record without a broker shows none; a new broker joins the list.
    ASSERT_TRUE(tabela->next());
    EXPECT_EQ(combo->currentIndex(), -1);
    // The list is read again whole: the combo gets the new rows at once, not
    // announced one by one (slow for a list of thousands of people).
    QSignalSpy linhaALinha(combo->model(), &QAbstractItemModel::rowsInserted);
    ASSERT_TRUE(corretores.append());
    corretores.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Carla Dias"));
    ASSERT_TRUE(corretores.post());
    EXPECT_EQ(linhaALinha.count(), 0);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Carla Dias"));
    EXPECT_EQ(combo->currentIndex(), -1);
    // The list reads the two columns it shows and keeps, in one statement,
    // not the list table's rows whole.
    QStringList comandos;
    db().setRastreio([&comandos](const QString& sql) { comandos << sql; });
    combo->recarregarLista();
    db().setRastreio(nullptr);
    ASSERT_EQ(comandos.size(), 1);
    EXPECT_TRUE(comandos.front().startsWith(QLatin1String("SELECT \"corretores\".\"nivo_rid\", "
                                                          "\"corretores\".\"codigo\", \"corretores\".\"corretor\" "
                                                          "FROM \"corretores\"")))
        << comandos.front().toStdString();
    EXPECT_EQ(combo->count(), 3);
    // Typing a name's first letters picks it, as the clerk does.
    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("Ca"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Carla Dias"));
    EXPECT_EQ(campo("Corretor").asInteger(), 3);
    tabela->cancel();

    // Unbound: a chooser.
    ui::ComboLookup escolha;
    escolha.setLista(corretores, QStringLiteral("Codigo"), QStringLiteral("Corretor"));
    QSignalSpy escolhida(&escolha, &ui::ComboLookup::chaveEscolhida);
    escolha.setValorChave(2);
    EXPECT_EQ(escolha.currentText(), QStringLiteral("Bruno Lima"));
    QTest::keyClick(&escolha, Qt::Key_Down);
    ASSERT_EQ(escolhida.count(), 1);
    EXPECT_EQ(escolhida.first().at(0).toInt(), 3);
    EXPECT_EQ(escolha.valorChave().toInt(), 3);
    EXPECT_EQ(corretores.state(), db::Estado::Navegacao);
    EXPECT_TRUE(ui::ComboLookup::mesmaChave(2.0, 2));
    EXPECT_FALSE(ui::ComboLookup::mesmaChave(QVariant(), 0));
}

TEST_F(ControlesTeste, NavegadorComVetoAntesDaAcao)
{
    ui::Navegador nav(*fonte);
    auto habilitado = [&](ui::BotaoNavegador b) { return nav.botao(b)->isEnabled(); };
    EXPECT_EQ(nav.botao(ui::BotaoNavegador::Proximo)->toolTip(), QStringLiteral("Próximo"));
    EXPECT_EQ(nav.botao(ui::BotaoNavegador::Atualizar)->toolTip(), QStringLiteral("Atualizar"));
    EXPECT_FALSE(habilitado(ui::BotaoNavegador::Primeiro));
    EXPECT_TRUE(habilitado(ui::BotaoNavegador::Proximo));
    EXPECT_FALSE(habilitado(ui::BotaoNavegador::Salvar));
    EXPECT_TRUE(habilitado(ui::BotaoNavegador::Editar));

    // A screen's before-action refuses the move.
    QList<ui::BotaoNavegador> pedidos;
    nav.antesDaAcao = [&](ui::BotaoNavegador b) {
        pedidos << b;
        return b != ui::BotaoNavegador::Ultimo;
    };
    EXPECT_FALSE(nav.clicar(ui::BotaoNavegador::Ultimo));
    EXPECT_EQ(tabela->currentRow(), 0);
    QTest::mouseClick(nav.botao(ui::BotaoNavegador::Proximo), Qt::LeftButton);
    EXPECT_EQ(tabela->currentRow(), 1);
    EXPECT_EQ(pedidos, (QList<ui::BotaoNavegador>{ui::BotaoNavegador::Ultimo, ui::BotaoNavegador::Proximo}));
    EXPECT_TRUE(habilitado(ui::BotaoNavegador::Primeiro));
    EXPECT_FALSE(habilitado(ui::BotaoNavegador::Ultimo));

    // The usual guard: save the record being edited before moving?
    nav.antesDaAcao = ui::perguntarSalvar(*fonte);
    auto* nome = new ui::EditDados(*fonte, QStringLiteral("Nome"), janela.get());
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Segunda"));
    EXPECT_TRUE(habilitado(ui::BotaoNavegador::Salvar));
    EXPECT_TRUE(habilitado(ui::BotaoNavegador::Cancelar));
    {
        nivotest::Roteiro roteiro;
        roteiro.cancelar(QStringLiteral("Deseja salvar o registro atual?"));
        EXPECT_FALSE(nav.clicar(ui::BotaoNavegador::Primeiro));
        EXPECT_EQ(tabela->state(), db::Estado::Edicao);
        EXPECT_EQ(tabela->currentRow(), 1);
    }
    {
        nivotest::Roteiro roteiro;
        roteiro.nao(QStringLiteral("Deseja salvar o registro atual?"));
        EXPECT_TRUE(nav.clicar(ui::BotaoNavegador::Primeiro));
        EXPECT_EQ(tabela->currentRow(), 0);
        EXPECT_EQ(db().valor(QStringLiteral("SELECT nome FROM pessoas WHERE codigo = 2")).toString(),
                  QStringLiteral("Pessoa Dois"));
    }
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Primeira"));
    {
        nivotest::Roteiro roteiro;
        roteiro.sim(QStringLiteral("Deseja salvar o registro atual?"));
        EXPECT_TRUE(nav.clicar(ui::BotaoNavegador::Proximo));
        EXPECT_EQ(tabela->currentRow(), 1);
        EXPECT_EQ(db().valor(QStringLiteral("SELECT nome FROM pessoas WHERE codigo = 1")).toString(),
                  QStringLiteral("Primeira"));
    }

    // Delete with the screen's question.
    nav.setConfirmarExclusao(QStringLiteral("Confirma a exclusão do registro"));
    {
        nivotest::Roteiro roteiro;
        roteiro.nao(QStringLiteral("Confirma a exclusão do registro"));
        EXPECT_FALSE(nav.clicar(ui::BotaoNavegador::Excluir));
        roteiro.sim(QStringLiteral("Confirma a exclusão do registro"));
        EXPECT_TRUE(nav.clicar(ui::BotaoNavegador::Excluir));
    }
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM pessoas")).toInt(), 1);
    // Insert and cancel through the buttons.
    EXPECT_TRUE(nav.clicar(ui::BotaoNavegador::Inserir));
    EXPECT_EQ(tabela->state(), db::Estado::Insercao);
    EXPECT_TRUE(nav.clicar(ui::BotaoNavegador::Cancelar));
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    tabela->setReadOnly(true);
    fonte->reavaliarPermissao();
    EXPECT_FALSE(habilitado(ui::BotaoNavegador::Inserir));
    EXPECT_FALSE(habilitado(ui::BotaoNavegador::Excluir));
}

} // namespace
