// Editing through a Table: events, the silent veto, nested posts, bad input,
// failed posts and rolled-back operations.
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/platform/db/banco_teste.h"

#include <QtTest/QSignalSpy>
#include <algorithm>

using namespace dbteste;
using db::Estado;

namespace {

// Runs the same editing scenarios once per backend type, against six tables that SetUp creates in
// that backend's database. The scenarios drive db::Table through insert, edit, post, cancel and
// navigation. They then compare three views of the result: the table's state and fields in memory,
// what its event handlers saw, and what direct SQL or a second Table finds in the database. The
// later scenarios also record the SQL a connection sends, so they pin down how many statements a
// post or refresh costs as well as its outcome.
template <typename B>
class EdicaoTeste : public BancoTeste<B> {
public:
    void SetUp() override
    {
        BancoTeste<B>::SetUp();
        // A skip raised inside the base SetUp returns from that function alone. Without this check
        // the tables would be created even though the backend was skipped.
        if (this->IsSkipped())
            return;
        for (const auto& def : {alugueis(), cDebitos(), imoveis(), corretores(), clientes(), configuracoes()})
            criar(this->db(), def);
    }
    // Asks the database itself, so the result does not depend on what a Table holds in memory. The
    // name goes into the SQL text as it is: pass the stored name, such as c_debitos, and not the
    // title used in messages.
    qint64 contar(const char* tabela)
    {
        return this->db().valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(tabela))).toLongLong();
    }
};
// Must come before the first TYPED_TEST of the suite. The fixture is a template, so inherited
// members are reached through this-> in the test bodies.
TYPED_TEST_SUITE(EdicaoTeste, Backends, NomesBackends);

// Records every event of a table by name.
void registrarEventos(db::Table& t, QStringList& log)
{
    auto& e = t.eventos();
    // Two levels of lambda: reg runs now and returns the handler that runs later. nome is copied
    // into the inner one because reg's own parameter is gone by then; the text it points to is a
    // literal and stays valid.
    auto reg = [&log](const char* nome) { return [&log, nome](db::Table&) { log << QString::fromUtf8(nome); }; };
    e.beforeInsert = reg("beforeInsert");
    e.afterInsert = reg("afterInsert");
    e.onNewRecord = reg("onNewRecord");
    e.beforeEdit = reg("beforeEdit");
    e.afterEdit = reg("afterEdit");
    e.beforePost = reg("beforePost");
    e.afterPost = reg("afterPost");
    e.beforeCancel = reg("beforeCancel");
    e.afterCancel = reg("afterCancel");
    e.beforeDelete = reg("beforeDelete");
    e.afterDelete = reg("afterDelete");
    e.beforeScroll = reg("beforeScroll");
    e.afterScroll = reg("afterScroll");
}

// The lists are compared whole, so an extra, lost or swapped event fails as surely as a wrong one.
// The log is cleared between steps to let each expectation cover a single operation.
TYPED_TEST(EdicaoTeste, OrdemDosEventos)
{
    db::Table t(this->db(), corretores());
    QStringList log;
    registrarEventos(t, log);
    t.open();
    EXPECT_TRUE(log.isEmpty()); // opening fires nothing

    t.insert();
    // An insert moves off the current row, so the scroll pair is interleaved with the insert pair.
    // onNewRecord comes after both "before" events and ahead of afterInsert, which therefore sees
    // the defaults already filled in.
    EXPECT_EQ(log, (QStringList{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll"}));
    log.clear();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Ana"));
    t.post();
    EXPECT_EQ(log, (QStringList{"beforePost", "afterPost"}));
    log.clear();
    t.edit();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Ana Maria"));
    t.cancel();
    EXPECT_EQ(log, (QStringList{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel"}));
    log.clear();
    // Navigating with pending changes posts them first.
    t.edit();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Ana Maria"));
    t.first();
    // The table has one row, so first() ends where it began, yet the scroll pair still fires. It
    // comes after the post pair: the pending edit is saved before the move starts.
    EXPECT_EQ(log, (QStringList{"beforeEdit", "afterEdit", "beforePost", "afterPost", "beforeScroll", "afterScroll"}));
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("Ana Maria"));
    log.clear();
    t.remove();
    // The scroll pair overlaps the delete pair here, as removing a row changes the current one.
    // beforeDelete comes first, so a veto there stops the removal before a scroll is announced.
    EXPECT_EQ(log, (QStringList{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    EXPECT_TRUE(t.isEmpty());
}

// A veto is not an error: db::abortar() in beforePost makes post() return false, with nothing
// written and afterPost not called. The vetar flag lets one handler refuse and later accept the
// same record.
TYPED_TEST(EdicaoTeste, VetoSilenciosoNoPostMantemEstadoEAlteracoes)
{
    db::Table t(this->db(), corretores());
    bool vetar = true;
    int depois = 0;
    t.eventos().beforePost = [&](db::Table&) {
        if (vetar)
            db::abortar();
    };
    t.eventos().afterPost = [&](db::Table&) { ++depois; };
    t.open();
    t.insert();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Ana"));
    EXPECT_FALSE(t.post()); // no exception, no message
    EXPECT_EQ(t.state(), Estado::Insercao);
    EXPECT_TRUE(t.modified());
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("Ana"));
    EXPECT_EQ(this->contar("corretores"), 0);
    EXPECT_EQ(depois, 0);

    // The same in edit state, and through a navigation that would post.
    vetar = false;
    // The record vetoed above goes through without being typed again, which shows that the refusal
    // left it complete.
    ASSERT_TRUE(t.post());
    vetar = true;
    t.edit();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Bia"));
    EXPECT_FALSE(t.post());
    // next() has to post the pending edit before it can move. The post is vetoed, so the move is
    // given up too and next() reports false.
    EXPECT_FALSE(t.next());
    EXPECT_EQ(t.state(), Estado::Edicao);
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("Bia"));
    // While the edit is pending the field has two values: the typed Bia through asString() and the
    // stored Ana through oldValue().
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).oldValue().toString(), QStringLiteral("Ana"));
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT corretor FROM corretores")).toString(), QStringLiteral("Ana"));
}

// Separates the two ways a handler can stop an operation. db::abortar() becomes a false return,
// while an ordinary exception reaches the caller; in both cases the table ends in navigation
// state.
TYPED_TEST(EdicaoTeste, VetoNaExclusaoENaInsercao)
{
    db::Table t(this->db(), corretores());
    t.open();
    t.insert();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Ana"));
    t.post();
    t.eventos().beforeDelete = [](db::Table&) { db::abortar(); };
    EXPECT_FALSE(t.remove());
    EXPECT_EQ(this->contar("corretores"), 1);
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("Ana"));

    t.eventos().beforeInsert = [](db::Table&) { db::abortar(); };
    EXPECT_FALSE(t.insert());
    EXPECT_EQ(t.state(), Estado::Navegacao);

    // Another exception propagates and leaves the table as it was.
    t.eventos().beforeInsert = [](db::Table&) { throw std::runtime_error("falha"); };
    EXPECT_THROW(t.insert(), std::runtime_error);
    EXPECT_EQ(t.state(), Estado::Navegacao);
    // The throwing beforeInsert has to go first, since it runs before onNewRecord and would hide
    // it.
    t.eventos().beforeInsert = nullptr;
    t.eventos().onNewRecord = [](db::Table&) { throw std::runtime_error("falha"); };
    // By the time onNewRecord runs the insert is already under way, past beforeInsert and
    // beforeScroll. The table must undo that half-made insert to be back in navigation state.
    EXPECT_THROW(t.insert(), std::runtime_error);
    EXPECT_EQ(t.state(), Estado::Navegacao);
}

// The manual-rent rule: inside the after-post of a rent, insert and post the
// agency's share row, edit and post the same rent again, then edit and post
// the share row a second time.
template <typename T>
void regraDoAluguelManual(T* teste, bool emTransacao, bool confirmar)
{
    // Shared body of the three nested-post tests. emTransacao wraps the rent's post in an outer
    // transaction and confirmar chooses whether it is committed. An ASSERT that fails in here ends
    // this function, not the test that called it.
    db::Database& banco = teste->db();
    // The 10 per cent set here and the 1.500,00 rent below give the share of 150 checked at the
    // end. The row is written before the outer transaction starts, so a rollback does not remove
    // it.
    banco.executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco, porcentagem) VALUES (7, 'Rua A', 10)"));
    db::Table aluguel(banco, alugueis());
    db::Table debito(banco, cDebitos());
    db::Table imovel(banco, imoveis());
    aluguel.open();
    debito.open();
    imovel.open();

    // Tells the user's own post from the one the rule makes itself. It is true for the first
    // afterPost of the rent and false for the nested one.
    bool insercaoManual = true;
    int postsAluguel = 0, postsDebito = 0;
    debito.eventos().afterPost = [&](db::Table&) { ++postsDebito; };
    aluguel.eventos().afterPost = [&](db::Table& a) {
        ++postsAluguel;
        if (!insercaoManual)
            return;
        // Must be cleared before a.post() below. That post fires this same handler again, and with
        // the flag still set it would insert a second share row and post the rent again, without
        // end.
        insercaoManual = false;
        debito.insert();
        // Copies typed values and not text, so the due date and the numbers do not pass through a
        // display format.
        for (const char* c : {"Imovel", "Mes", "Ano", "Vencimento"})
            debito.campo(QString::fromUtf8(c)).setValue(a.campo(QString::fromUtf8(c)).value());
        debito.campo(QStringLiteral("Descricao")).setAsString(QStringLiteral("Comissão da Imobiliária"));
        debito.campo(QStringLiteral("Credito")).setAsBoolean(true);
        // A failed ASSERT here returns from the handler alone; the outer post goes on, and the
        // counters and row checks below then report the difference.
        ASSERT_TRUE(debito.post());
        a.edit();
        // Codigo was not filled in by this code. It can be read as soon as the share row is
        // posted, which is why that row has to be saved before the rent can link to it.
        a.campo(QStringLiteral("Cod_CDebito")).setAsInteger(debito.campo(QStringLiteral("Codigo")).asInteger());
        ASSERT_TRUE(a.post()); // runs this rule again, with the flag clear
        // With the filter on, imovel stands on the rent's property (Codigo = 7), so Porcentagem
        // reads 10. The value is taken before the filter is removed, because removing it may bring
        // other rows back.
        imovel.setFilter(QStringLiteral("Codigo = ") + a.campo(QStringLiteral("Imovel")).asString());
        imovel.setFiltered(true);
        const double porcentagem = imovel.campo(QStringLiteral("Porcentagem")).asFloat();
        imovel.setFiltered(false);
        // debito still stands on the share row inserted above, so this edits that row and adds no
        // new one.
        debito.edit();
        // 1.500,00 times 10 / 100 gives 150,00. Pagar is read from the rent after its second post.
        debito.campo(QStringLiteral("Valor"))
            .setAsCurrency(a.campo(QStringLiteral("Pagar")).asCurrency().vezes(porcentagem / 100.0L));
        ASSERT_TRUE(debito.post());
    };

    // Held in an optional so that the transaction can be left out, and ended at a chosen point,
    // without a scope of its own around the steps below.
    std::optional<db::Transacao> tx;
    if (emTransacao)
        tx.emplace(banco);
    aluguel.insert();
    aluguel.campo(QStringLiteral("Imovel")).setAsFloat(7);
    aluguel.campo(QStringLiteral("Mes")).setAsString(QStringLiteral("Dezembro"));
    aluguel.campo(QStringLiteral("Ano")).setAsFloat(2026);
    aluguel.campo(QStringLiteral("Vencimento")).setAsDate(QDate(2026, 12, 10));
    // Text is read in the Brazilian form, with a point for thousands and a comma for decimals:
    // this is 1500.
    aluguel.campo(QStringLiteral("Pagar")).setAsString(QStringLiteral("1.500,00"));
    ASSERT_TRUE(aluguel.post());
    if (tx && confirmar)
        tx->confirmar();
    // Destroying a transaction that was not confirmed rolls it back. This has to happen before the
    // counts below, which would otherwise run inside it and still see its rows.
    tx.reset();

    // Two posts of the rent: the user's and the nested one. Two of the share row: the insert and
    // the edit that sets Valor. The handlers run before the transaction ends, so the counts are
    // the same when it is rolled back.
    EXPECT_EQ(postsAluguel, 2);
    EXPECT_EQ(postsDebito, 2);
    EXPECT_EQ(aluguel.state(), Estado::Navegacao);
    EXPECT_EQ(debito.state(), Estado::Navegacao);
    if (emTransacao && !confirmar) {
        EXPECT_EQ(teste->contar("alugueis"), 0);
        EXPECT_EQ(teste->contar("c_debitos"), 0);
        return;
    }
    // One share row of Pagar x Porcentagem / 100, linked from the rent.
    EXPECT_EQ(teste->contar("alugueis"), 1);
    EXPECT_EQ(teste->contar("c_debitos"), 1);
    // The count above is 1, so a SELECT without a condition can return no other row.
    const int codDebito = banco.valor(QStringLiteral("SELECT codigo FROM c_debitos")).toInt();
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT cod_cdebito FROM alugueis")).toInt(), codDebito);
    EXPECT_EQ(aluguel.campo(QStringLiteral("Cod_CDebito")).asInteger(), codDebito);
    // A newly opened Table shows what was saved; debito could still be showing values from its own
    // editing.
    db::Table conferir(banco, cDebitos());
    conferir.open();
    EXPECT_EQ(conferir.campo(QStringLiteral("Valor")).asCurrency(), Currency::fromReais(150));
    EXPECT_EQ(conferir.campo(QStringLiteral("Descricao")).asString(), QStringLiteral("Comissão da Imobiliária"));
    EXPECT_EQ(conferir.campo(QStringLiteral("Vencimento")).asDate(), QDate(2026, 12, 10));
    EXPECT_TRUE(conferir.campo(QStringLiteral("Credito")).asBoolean());
}

// No outer transaction: the nested posts must work on their own.
TYPED_TEST(EdicaoTeste, PostsAninhadosDaRegraDoAluguelManual)
{
    regraDoAluguelManual(this, false, false);
}

// The nested posts join a transaction that is already open, and the two rows must outlive its
// commit.
TYPED_TEST(EdicaoTeste, PostsAninhadosDentroDeUmaTransacaoConfirmada)
{
    regraDoAluguelManual(this, true, true);
}

// The posts succeed one by one and report success, yet neither row may remain once the outer
// transaction is dropped.
TYPED_TEST(EdicaoTeste, PostsAninhadosDentroDeUmaTransacaoDesfeita)
{
    regraDoAluguelManual(this, true, false);
}

// Writing to a read-only table is an error with a message for the user, unlike a veto, which is a
// quiet false.
TYPED_TEST(EdicaoTeste, TabelaSomenteLeitura)
{
    this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES ('Ana')"));
    db::Table t(this->db(), corretores());
    t.setReadOnly(true);
    t.open();
    // The braces deduce one common type, so the four methods must share a signature and have no
    // overloads. One added with other parameters, or an overload of one listed, stops this from
    // compiling.
    for (auto op : {&db::Table::insert, &db::Table::edit, &db::Table::remove, &db::Table::append}) {
        try {
            (t.*op)();
            ADD_FAILURE() << "a tabela somente leitura aceitou uma alteração";
        } catch (const db::Erro& e) {
            EXPECT_EQ(e.tipo(), db::TipoErro::SomenteLeitura);
            EXPECT_EQ(
                e.mensagem(),
                QStringLiteral("A tabela Corretores está aberta somente para leitura: nenhuma alteração é permitida."));
        }
        // Checked after each attempt, so a method that changes state before it refuses is caught
        // at once and cannot affect the next one.
        EXPECT_EQ(t.state(), Estado::Navegacao);
    }
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("Ana"));
    // Takes effect on the open table, with no need to close and reopen it.
    t.setReadOnly(false);
    EXPECT_TRUE(t.edit());
}

// A refused value must leave the earlier one in place. Valid values are therefore set first, then
// bad ones are tried on the same fields, and the first values are read back.
TYPED_TEST(EdicaoTeste, EntradaRuimRecusadaSemMudarNada)
{
    db::Table t(this->db(), clientes());
    t.open();
    t.insert();
    t.campo(QStringLiteral("Codigo")).setAsFloat(1);
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Ana"));
    // The day comes first: this is 1 February 1990, as the QDate(1990, 2, 1) below confirms.
    t.campo(QStringLiteral("DtNasc")).setAsString(QStringLiteral("01/02/1990"));
    try {
        // One character over the limit of 80. Without a second argument the text is refused, not
        // shortened.
        t.campo(QStringLiteral("Nome")).setAsString(QString(81, QLatin1Char('x')));
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::TextoLongo);
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("excede o tamanho do campo Nome (80 caracteres)")));
    }
    // The form is right but February has no day 30, so the date itself is checked and is not
    // rolled on into March.
    EXPECT_THROW(t.campo(QStringLiteral("DtNasc")).setAsString(QStringLiteral("30/02/1990")), db::Erro);
    EXPECT_THROW(t.campo(QStringLiteral("Codigo")).setAsString(QStringLiteral("doze")), db::Erro);
    EXPECT_EQ(t.state(), Estado::Insercao);
    EXPECT_EQ(t.campo(QStringLiteral("Nome")).asString(), QStringLiteral("Ana"));
    EXPECT_EQ(t.campo(QStringLiteral("DtNasc")).asDate(), QDate(1990, 2, 1));
    EXPECT_EQ(this->contar("clientes"), 0);
    // Where a rule says the text is cut, it is cut.
    t.campo(QStringLiteral("Nome")).setAsString(QString(81, QLatin1Char('x')), db::Excesso::Cortar);
    // 81 characters went in and 80 remain: with db::Excesso::Cortar the extra one is dropped
    // without an error.
    EXPECT_EQ(t.campo(QStringLiteral("Nome")).asString().size(), 80);
    ASSERT_TRUE(t.post());
    // Setting outside edit state, or a read-only field, is refused.
    EXPECT_THROW(t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Bia")), db::Erro);
    // This table is in insert state, where setting a field is normally allowed, so the refusal of
    // Codigo comes from the field being read-only. The throw above came from the table's state.
    db::Table c(this->db(), corretores());
    c.open();
    c.insert();
    EXPECT_THROW(c.campo(QStringLiteral("Codigo")).setAsInteger(5), db::Erro);
    EXPECT_THROW(t.campo(QStringLiteral("NaoExiste")), db::Erro);
    // The two look-ups treat an unknown name differently: campo() throws, findField() returns null
    // for the caller to test.
    EXPECT_EQ(t.findField(QStringLiteral("naoexiste")), nullptr);
}

TYPED_TEST(EdicaoTeste, ValoresDeCadaTipoIdaEVolta)
{
    // Raw units are ten-thousandths: 123456789 is 12.345,6789 and -50000 is -5. The list covers
    // both signs, zero, the smallest step on either side of it and a value of fifteen digits.
    const QList<qint64> dinheiro = {123456789, -1, 1, 0, 999999999999999, -50000, 3};
    db::Table t(this->db(), clientes());
    t.open();
    for (int i = 0; i < dinheiro.size(); ++i) {
        t.append();
        t.campo(QStringLiteral("Codigo")).setAsInteger(i + 1);
        t.campo(QStringLiteral("Limite")).setAsCurrency(Currency::fromRaw(dinheiro.at(i)));
        ASSERT_TRUE(t.post());
    }
    // Still on the last row appended, code 7, whose Limite is raw 3. The checks on the other types
    // further down read that same row.
    t.edit();
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Zé D'Ávila"));
    // A yes/no field also accepts its display text; it is read back below both as true and as
    // "Sim".
    t.campo(QStringLiteral("Proprietário")).setAsString(QStringLiteral("Sim"));
    t.campo(QStringLiteral("DtNasc")).setAsDate(QDate(1985, 2, 28));
    t.campo(QStringLiteral("Hora")).setAsTime(QTime(23, 59, 58));
    // In time zones that put the clock forward on this date, as in much of the United States,
    // 02:30 does not exist locally. The value must come back with the same date and time.
    t.campo(QStringLiteral("Cadastro")).setAsDateTime(QDateTime(QDate(2026, 3, 8), QTime(2, 30, 0)));
    t.campo(QStringLiteral("Corretor")).setAsInteger(-7);
    // The length is given because the data begins with a zero byte, which would otherwise end it
    // at once. The five bytes also include a quote and a backslash, which SQL text would have to
    // escape.
    t.campo(QStringLiteral("Foto")).setAsBytes(QByteArray("\x00\x01\xff'\\", 5));
    ASSERT_TRUE(t.post());

    // A second Table loads its rows from the database, so the comparison covers writing and
    // reading and not the first table's memory.
    db::Table r(this->db(), clientes());
    r.open();
    for (int i = 0; i < dinheiro.size(); ++i) {
        // Code i + 1 belongs to the amount at position i. The last pass leaves r on code 7, the
        // row that the checks after the loop need.
        ASSERT_TRUE(r.locate(QStringLiteral("Codigo"), i + 1));
        EXPECT_EQ(r.campo(QStringLiteral("Limite")).asCurrency().raw(), dinheiro.at(i));
    }
    EXPECT_EQ(r.campo(QStringLiteral("Nome")).asString(), QStringLiteral("Zé D'Ávila"));
    EXPECT_TRUE(r.campo(QStringLiteral("Proprietário")).asBoolean());
    EXPECT_EQ(r.campo(QStringLiteral("Proprietário")).displayText(), QStringLiteral("Sim"));
    EXPECT_EQ(r.campo(QStringLiteral("DtNasc")).displayText(), QStringLiteral("28/02/1985"));
    EXPECT_EQ(r.campo(QStringLiteral("Hora")).asTime(), QTime(23, 59, 58));
    EXPECT_EQ(r.campo(QStringLiteral("Cadastro")).asDateTime(), QDateTime(QDate(2026, 3, 8), QTime(2, 30, 0)));
    EXPECT_EQ(r.campo(QStringLiteral("Corretor")).asInteger(), -7);
    EXPECT_EQ(r.campo(QStringLiteral("Foto")).asBytes(), QByteArray("\x00\x01\xff'\\", 5));
    // Raw 3 is 0,0003, which two decimals show as 0,00 although the full value is stored.
    EXPECT_EQ(r.campo(QStringLiteral("Limite")).displayText(), QStringLiteral("0,00"));
    // The money column on disk is exact to four decimals (rounded on the way in).
    EXPECT_EQ(this->db()
                  .valor(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE limite = ?"),
                         {QVariant::fromValue(Currency::fromRaw(123456789))})
                  .toInt(),
              1);
}

// A field set to zero and a field that was not set must stay different in the database and when
// read back.
TYPED_TEST(EdicaoTeste, NuloDiferenteDeZeroEDoTextoVazio)
{
    db::Table t(this->db(), configuracoes());
    t.open();
    t.insert();
    t.campo(QStringLiteral("Multa")).setAsFloat(0);
    t.campo(QStringLiteral("Texto")).setAsString(QString(""));
    ASSERT_TRUE(t.post());
    t.insert();
    // Nothing was filled in, yet an explicit post() still writes the row. Moving away from an
    // untouched new record would drop it instead.
    ASSERT_TRUE(t.post()); // all null
    db::Table r(this->db(), configuracoes());
    r.open();
    EXPECT_FALSE(r.campo(QStringLiteral("Multa")).isNull());
    EXPECT_FALSE(r.campo(QStringLiteral("Texto")).isNull());
    EXPECT_TRUE(r.campo(QStringLiteral("Juros")).isNull());
    // A null amount reads as zero, so the value alone cannot tell the two apart; code that cares
    // must call isNull().
    EXPECT_EQ(r.campo(QStringLiteral("Juros")).asCurrency(), Currency());
    r.next();
    EXPECT_TRUE(r.campo(QStringLiteral("Multa")).isNull());
    EXPECT_TRUE(r.campo(QStringLiteral("Texto")).isNull());
    // SQL confirms it for the two rows: the second alone has a null texto, and the first alone has
    // a multa equal to 0, as a null does not match a comparison.
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE texto IS NULL")).toInt(), 1);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE multa = 0")).toInt(), 1);
}

// The new record repeats code 1, so the database refuses it. What matters is that nothing typed is
// lost and that the same record can be corrected and posted.
TYPED_TEST(EdicaoTeste, PostQueFalhaFicaEmEdicaoComAsAlteracoes)
{
    this->db().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (1, 'Ana')"));
    db::Table t(this->db(), clientes());
    int erros = 0;
    // Runs before post() returns, and its answer decides how the failure ends: Falhar lets the
    // error reach the caller, Silenciar turns it into a false return.
    t.eventos().onPostError = [&](db::Table&, const db::Erro& e) {
        ++erros;
        EXPECT_EQ(e.tipo(), db::TipoErro::ChaveDuplicada);
        return db::AcaoErro::Falhar;
    };
    t.open();
    t.insert();
    t.campo(QStringLiteral("Codigo")).setAsInteger(1);
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Bia"));
    try {
        t.post();
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::ChaveDuplicada);
        EXPECT_FALSE(e.detalhe().isEmpty()); // the backend's text, for the error log
    }
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(t.state(), Estado::Insercao);
    EXPECT_EQ(t.campo(QStringLiteral("Nome")).asString(), QStringLiteral("Bia"));
    // The handler may drop the error silently; then the clerk fixes the code.
    t.eventos().onPostError = [](db::Table&, const db::Erro&) { return db::AcaoErro::Silenciar; };
    // The code is still 1, so the database refuses it again; this time there is no exception, only
    // false.
    EXPECT_FALSE(t.post());
    t.campo(QStringLiteral("Codigo")).setAsInteger(2);
    EXPECT_TRUE(t.post());
    // Ana from the direct SQL and Bia from the corrected record; the two refused attempts left no
    // rows behind.
    EXPECT_EQ(this->contar("clientes"), 2);
}

TYPED_TEST(EdicaoTeste, OperacaoDeVariasLinhasDesfeitaPorInteiro)
{
    db::Table t(this->db(), clientes());
    t.open();
    // The fourth post throws, so confirmar() is not reached and tx is destroyed while the
    // exception leaves the lambda. That rolls back the three rows whose posts had succeeded.
    auto operacao = [&]() {
        db::Transacao tx(this->db());
        for (int codigo : {1, 2, 3, 2}) { // the second 2 fails
            t.append();
            t.campo(QStringLiteral("Codigo")).setAsInteger(codigo);
            t.post();
        }
        tx.confirmar();
    };
    EXPECT_THROW(operacao(), db::Erro);
    // The table is still inserting the refused record. It is cancelled first, so that the refresh
    // has no pending record to deal with.
    t.cancel();
    EXPECT_EQ(this->contar("clientes"), 0);
    // The rollback happened in the database, after the table had already taken in three rows.
    // Reading again brings its record count down to 0.
    t.refresh();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_TRUE(t.isEmpty());
}

// With no row to edit, edit() starts an insert by default. Turning setEditaVaziaInsere off makes
// the same call an error.
TYPED_TEST(EdicaoTeste, EditarTabelaVaziaInsere)
{
    db::Table t(this->db(), configuracoes());
    t.open();
    EXPECT_TRUE(t.edit());
    EXPECT_EQ(t.state(), Estado::Insercao);
    // Leaves the insert state, so that the next edit() again meets an empty table in navigation.
    t.cancel();
    t.setEditaVaziaInsere(false);
    EXPECT_THROW(t.edit(), db::Erro);
}

// Values set by onNewRecord are defaults, not the user's changes: modified() stays false, and
// navigation drops the record where it would have posted a changed one.
TYPED_TEST(EdicaoTeste, NovoRegistroIntocadoECanceladoAoNavegar)
{
    this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES ('Ana')"));
    db::Table t(this->db(), corretores());
    t.eventos().onNewRecord = [](db::Table& x) {
        x.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("(novo)"));
    };
    t.open();
    t.insert();
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("(novo)"));
    EXPECT_FALSE(t.modified());
    t.first(); // nothing typed: the new record is dropped
    EXPECT_EQ(this->contar("corretores"), 1);
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("Ana"));
}

TYPED_TEST(EdicaoTeste, CampoDeConsultaAOutraTabela)
{
    // The brokers take codes 1 (Ana) and 2 (Bia) in this order, and the rest of the test depends
    // on it. Property 1 starts with Bia, property 2 with no broker.
    this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES ('Ana'), ('Bia')"));
    this->db().executar(QStringLiteral("INSERT INTO imoveis (codigo, corretor) VALUES (1, 2), (2, NULL)"));
    db::Table t(this->db(), imoveis());
    t.open();
    EXPECT_EQ(t.campo(QStringLiteral("CorretorNome")).asString(), QStringLiteral("Bia"));
    EXPECT_TRUE(t.campo(QStringLiteral("CorretorNome")).somenteLeitura());
    t.edit();
    t.campo(QStringLiteral("Corretor")).setAsInteger(1);
    // The look-up follows the code being edited, before the post: it goes from Bia to Ana as soon
    // as Corretor becomes 1.
    EXPECT_EQ(t.campo(QStringLiteral("CorretorNome")).asString(), QStringLiteral("Ana"));
    t.post();
    EXPECT_EQ(t.campo(QStringLiteral("CorretorNome")).asString(), QStringLiteral("Ana"));
    t.next();
    EXPECT_TRUE(t.campo(QStringLiteral("CorretorNome")).isNull());
    // Lookups work in filters too.
    t.setFilter(QStringLiteral("CorretorNome = 'Ana'"));
    t.setFiltered(true);
    // Property 1 now has Ana as its broker. Property 2 has none, so its look-up is null and does
    // not match.
    EXPECT_EQ(t.recordCount(), 1);
    // A change in the other table shows at once.
    this->db().executar(QStringLiteral("UPDATE corretores SET corretor = 'Ana Lúcia' WHERE codigo = 1"));
    // The table stays on property 1, the single row the filter had left, so the next line reads
    // that row's broker under the new name.
    t.setFiltered(false);
    EXPECT_EQ(t.campo(QStringLiteral("CorretorNome")).asString(), QStringLiteral("Ana Lúcia"));
}

TYPED_TEST(EdicaoTeste, SinaisParaAGrade)
{
    db::Table t(this->db(), corretores());
    // The spies are attached before open(), so the signals sent while opening are counted too.
    QSignalSpy estado(&t, &db::Table::estadoMudou);
    QSignalSpy dados(&t, &db::Table::dadosMudaram);
    QSignalSpy registro(&t, &db::Table::registroMudou);
    QSignalSpy campo(&t, &db::Table::campoMudou);
    t.open();
    // At least one, not an exact number: a view needs to be told, and an extra signal does no harm
    // to it.
    EXPECT_GE(estado.count(), 1);
    t.insert();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Ana"));
    ASSERT_EQ(campo.count(), 1);
    EXPECT_EQ(campo.at(0).at(0).toInt(), 1);
    const int antes = dados.count();
    t.post();
    EXPECT_GT(dados.count(), antes);
    EXPECT_GE(registro.count(), 1);
    // Another Table on the same table of the connection learns of the change.
    db::Table outra(this->db(), corretores());
    outra.open();
    EXPECT_EQ(outra.recordCount(), 1);
    // Created after outra was opened, so its own opening does not count; what arrives from here on
    // comes from the post made through t.
    QSignalSpy dadosOutra(&outra, &db::Table::dadosMudaram);
    t.append();
    t.campo(QStringLiteral("Corretor")).setAsString(QStringLiteral("Bia"));
    t.post();
    EXPECT_GE(dadosOutra.count(), 1);
    // outra was not refreshed by hand, yet it already holds the second row.
    EXPECT_EQ(outra.recordCount(), 2);
}

} // namespace

namespace {

// A commit that fails (a deferred constraint checked only at commit) is a
// failed post: the record stays in its state with the clerk's changes.
TYPED_TEST(EdicaoTeste, CommitQueFalhaEUmPostQueFalha)
{
    db::Database& banco = this->db();
    if (this->pg()) {
        banco.executar(QStringLiteral("CREATE TABLE pais (id INTEGER PRIMARY KEY)"));
        banco.executar(
            QStringLiteral("CREATE TABLE filhos (nivo_rid BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                           "pai INTEGER REFERENCES pais(id) DEFERRABLE INITIALLY DEFERRED)"));
    } else {
        banco.executar(QStringLiteral("PRAGMA foreign_keys = ON"));
        banco.executar(QStringLiteral("CREATE TABLE pais (id INTEGER PRIMARY KEY)"));
        banco.executar(QStringLiteral("CREATE TABLE filhos (nivo_rid INTEGER PRIMARY KEY AUTOINCREMENT, "
                                      "pai INTEGER REFERENCES pais(id) DEFERRABLE INITIALLY DEFERRED)"));
    }
    db::DefTabela def;
    def.tabela = QStringLiteral("Filhos");
    // The definition lists Pai alone; nivo_rid exists in the database table but is not one of the
    // fields.
    def.campos = {campo(QStringLiteral("Pai"), db::TipoCampo::Integer)};
    db::Table t(banco, def);
    int erros = 0;
    t.eventos().onPostError = [&](db::Table&, const db::Erro&) {
        ++erros;
        return db::AcaoErro::Falhar;
    };
    t.open();
    t.insert();
    // There is no parent 99. As the constraint is deferred, the insert itself succeeds and the
    // refusal comes with the commit at the end of the post.
    t.campo(QStringLiteral("Pai")).setAsInteger(99);
    try {
        t.post();
        FAIL() << "o commit falhou e o post foi dado como feito";
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::Gravacao);
    }
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(t.state(), Estado::Insercao);
    EXPECT_EQ(t.campo(QStringLiteral("Pai")).asInteger(), 99);
    // SQLite keeps a transaction open when its commit fails on a deferred constraint, so the post
    // has to roll it back itself. A level left above 0 would make the next post a nested one that
    // commits nothing.
    EXPECT_EQ(banco.nivelTransacao(), 0);
    EXPECT_EQ(this->contar("filhos"), 0);
    // Fixed, the same record posts.
    banco.executar(QStringLiteral("INSERT INTO pais (id) VALUES (99)"));
    EXPECT_TRUE(t.post());
    EXPECT_EQ(this->contar("filhos"), 1);
}

// A post hands back the row as the database stored it (its look-up, its
// date and time) and, where the insert returns it, without reading it again;
// the save rules' commit in the after-event then reads nothing while nothing
// else has run. A refresh after the post, or after another statement, reads
// again: what another station changed shows.
TYPED_TEST(EdicaoTeste, PostDevolveALinhaGravadaEOCommitDoAfterPostNaoRele)
{
    db::Database& b = this->db();
    b.executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"), {QStringLiteral("Bruno Lima")});
    const int bruno = b.valor(QStringLiteral("SELECT codigo FROM corretores")).toInt();
    QStringList comandos;
    // Counts the recorded statements that begin with SELECT and name the table in double quotes.
    // The direct queries in these tests write the name without quotes, so they do not match.
    const auto leituras = [&comandos](const char* tabela) {
        const QString de = QStringLiteral("FROM \"%1\"").arg(QString::fromLatin1(tabela));
        return std::count_if(comandos.begin(), comandos.end(),
                             [&de](const QString& s) { return s.startsWith(QLatin1String("SELECT")) && s.contains(de); });
    };

    db::Table imovel(b, imoveis());
    // Starts at -1 so that a handler which did not run cannot pass for one that read nothing.
    int lidasNoAfterPost = -1;
    QString corretorNoAfterPost;
    imovel.eventos().afterPost = [&](db::Table& t) {
        // Counts statements of whatever kind sent during the refresh, not just reads of imoveis,
        // so a query to the brokers' table would show as well.
        const qsizetype antes = comandos.size();
        t.refresh();
        lidasNoAfterPost = int(comandos.size() - antes);
        corretorNoAfterPost = t.campo(QStringLiteral("CorretorNome")).asString();
    };
    imovel.open();
    // Done before recording starts, so the list holds what the filling in and the post send, not
    // what opening or appending needs.
    ASSERT_TRUE(imovel.append());
    b.setRastreio([&comandos](const QString& sql) { comandos << sql; });
    imovel.campo(QStringLiteral("Codigo")).setAsFloat(12);
    imovel.campo(QStringLiteral("Endereco")).setAsString(QStringLiteral("Rua das Flores, 10"));
    imovel.campo(QStringLiteral("Corretor")).setAsFloat(bruno);
    ASSERT_TRUE(imovel.post());
    EXPECT_EQ(lidasNoAfterPost, 0) << comandos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(corretorNoAfterPost, QStringLiteral("Bruno Lima"));
    EXPECT_EQ(imovel.campo(QStringLiteral("CorretorNome")).asString(), QStringLiteral("Bruno Lima"));
    // PostgreSQL returns the row with the insert; SQLite reads it once.
    EXPECT_EQ(leituras("imoveis"), b.ehPostgres() ? 0 : 1) << comandos.join(QLatin1Char('\n')).toStdString();

    // Another station renames the broker: a refresh now reads the row again.
    b.setRastreio(nullptr);
    // Sent through a second connection, so the first one has no notice of it and can learn of it
    // only by reading.
    this->banco->outraConexao()->executar(QStringLiteral("UPDATE corretores SET corretor = ? WHERE codigo = ?"),
                                   {QStringLiteral("Bruno Lima Filho"), bruno});
    // Drops the statements of the post, so that the count below belongs to the refresh alone.
    comandos.clear();
    b.setRastreio([&comandos](const QString& sql) { comandos << sql; });
    imovel.refresh();
    b.setRastreio(nullptr);
    EXPECT_EQ(leituras("imoveis"), 1) << comandos.join(QLatin1Char('\n')).toStdString();
    // The property's own row did not change; the new name comes through the look-up, which must
    // therefore be renewed with the refresh.
    EXPECT_EQ(imovel.campo(QStringLiteral("CorretorNome")).asString(), QStringLiteral("Bruno Lima Filho"));

    // A row written with its time of registration returns it as stored.
    db::Table cliente(b, clientes());
    cliente.open();
    const QDateTime cadastro(QDate(2026, 3, 14), QTime(9, 26, 53));
    ASSERT_TRUE(cliente.append());
    cliente.campo(QStringLiteral("Codigo")).setAsFloat(5);
    cliente.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Maria da Conceição"));
    cliente.campo(QStringLiteral("Cadastro")).setAsDateTime(cadastro);
    cliente.campo(QStringLiteral("Limite")).setAsCurrency(Currency::fromCentavos(123456));
    ASSERT_TRUE(cliente.post());
    EXPECT_EQ(cliente.campo(QStringLiteral("Cadastro")).asDateTime(), cadastro);
    EXPECT_EQ(cliente.campo(QStringLiteral("Limite")).asCurrency(), Currency::fromCentavos(123456));
    EXPECT_EQ(cliente.campo(QStringLiteral("Nome")).asString(), QStringLiteral("Maria da Conceição"));
}

// A post whose failure the caller survives (a failed-post handler, inside a
// transaction): on PostgreSQL the new row's savepoint, insert and release go
// to the server in one round trip, not as three statements each awaited; a
// refused row still reaches the handler with its cause, keeps the clerk's
// record, and leaves the transaction usable.
TYPED_TEST(EdicaoTeste, PostComTratamentoDentroDaTransacaoNumaSoIdaAoServidor)
{
    db::Database& b = this->db();
    b.executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"), {QStringLiteral("Bruno Lima")});
    const int bruno = b.valor(QStringLiteral("SELECT codigo FROM corretores")).toInt();

    // Saves one property, has the same code refused, then corrects it and saves it, all in one
    // transaction. The SQL goes to comandos and the refusals to erros, both owned by the caller.
    const auto gravarImoveis = [bruno](db::Database& banco, int primeiro, QStringList& comandos,
                                       QList<db::Erro>& erros) {
        db::Table imovel(banco, imoveis());
        imovel.eventos().onPostError = [&erros](db::Table&, const db::Erro& e) {
            erros << e;
            // Silenciar turns the refusal into a false return. An exception here would leave the
            // lambda and roll the transaction back, and the correction could not be tried.
            return db::AcaoErro::Silenciar;
        };
        imovel.open();
        db::Transacao tx(banco);
        banco.setRastreio([&comandos](const QString& sql) { comandos << sql; });
        EXPECT_TRUE(imovel.append());
        imovel.campo(QStringLiteral("Codigo")).setAsFloat(primeiro);
        imovel.campo(QStringLiteral("Endereco")).setAsString(QStringLiteral("Rua das Flores, 10"));
        imovel.campo(QStringLiteral("Corretor")).setAsFloat(bruno);
        EXPECT_TRUE(imovel.post());
        EXPECT_EQ(imovel.campo(QStringLiteral("CorretorNome")).asString(), QStringLiteral("Bruno Lima"));
        // The same code again: the key refuses it.
        EXPECT_TRUE(imovel.append());
        imovel.campo(QStringLiteral("Codigo")).setAsFloat(primeiro);
        imovel.campo(QStringLiteral("Endereco")).setAsString(QStringLiteral("Rua B, 2"));
        // In PostgreSQL a failed statement makes the rest of the transaction unusable until it
        // goes back to a savepoint. The post that succeeds below is the proof that this was done.
        EXPECT_FALSE(imovel.post());
        EXPECT_EQ(imovel.state(), Estado::Insercao);
        EXPECT_EQ(imovel.campo(QStringLiteral("Endereco")).asString(), QStringLiteral("Rua B, 2"));
        // Corrected, it saves in the same transaction, which commits both.
        imovel.campo(QStringLiteral("Codigo")).setAsFloat(primeiro + 1);
        // Code 13 when primeiro is 12. Endereco is not set again, so the address saved is the one
        // typed before the refusal.
        EXPECT_TRUE(imovel.post());
        EXPECT_EQ(imovel.campo(QStringLiteral("Endereco")).asString(), QStringLiteral("Rua B, 2"));
        // Recording stops before the commit, so that comandos holds the statements of the three
        // posts and not the end of the transaction.
        banco.setRastreio(nullptr);
        EXPECT_NO_THROW(tx.confirmar());
    };
    // The savepoints of tentar(), each its own statement awaited apart.
    const auto pontos = [](const QStringList& comandos) {
        return std::count_if(comandos.begin(), comandos.end(),
                             [](const QString& s) { return s.startsWith(QLatin1String("SAVEPOINT nivo_tentativa")); });
    };

    QStringList comandos;
    QList<db::Erro> erros;
    gravarImoveis(b, 12, comandos, erros);
    // Three posts, one refusal: the handler must not be called for the two that succeed.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.front().tipo(), db::TipoErro::ChaveDuplicada) << erros.front().textoCompleto().toStdString();
    EXPECT_FALSE(erros.front().detalhe().isEmpty());
    EXPECT_EQ(this->contar("imoveis"), 2);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT endereco FROM imoveis WHERE codigo = 13")).toString(),
              QStringLiteral("Rua B, 2"));
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM imoveis WHERE codigo = 12")).toInt(), 1);
    if (b.ehPostgres()) {
        EXPECT_EQ(pontos(comandos), 0) << comandos.join(QLatin1Char('\n')).toStdString();
        // One savepoint per post, the refused one included, which makes 3 here. With the zero
        // above, it shows that the posts took the combined path and none fell back to separate
        // savepoints.
        EXPECT_EQ(comandos.count(QStringLiteral("SAVEPOINT nivo_insercao")), 3)
            << comandos.join(QLatin1Char('\n')).toStdString();
    } else {
        // SQLite uses the separate savepoints, again one for each of the three posts.
        EXPECT_EQ(pontos(comandos), 3) << comandos.join(QLatin1Char('\n')).toStdString();
    }
}

// Every kind of value a new row carries is stored and returned the same
// whether it goes in one round trip with its savepoint or as a plain insert.
TYPED_TEST(EdicaoTeste, InsercaoApartadaGuardaCadaTipoComoAInsercaoDireta)
{
    db::Database& b = this->db();
    db::Table t(b, clientes());
    // The handler is set for both inserts. What separates the two paths is whether a transaction
    // is open when the post is made.
    t.eventos().onPostError = [](db::Table&, const db::Erro&) { return db::AcaoErro::Falhar; };
    t.open();
    // Fills the same content under a different code. It holds awkward cases for SQL text: quotes,
    // backslashes, braces, a line break, milliseconds, a negative amount and a zero byte.
    const auto preencher = [&t](double codigo) {
        ASSERT_TRUE(t.append());
        t.campo(QStringLiteral("Codigo")).setAsFloat(codigo);
        t.campo(QStringLiteral("CPF_CNPJ")).setAsString(QStringLiteral("123.456.789-09"));
        t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Maria d'Ávila \\ \"Tia\" {x: 1}"));
        t.campo(QStringLiteral("Endereco")).setAsString(QStringLiteral("Rua São João, 1\nfundos"));
        t.campo(QStringLiteral("DtNasc")).setAsDate(QDate(1961, 2, 28));
        t.campo(QStringLiteral("Proprietário")).setAsBoolean(true);
        t.campo(QStringLiteral("Hora")).setValue(QTime(9, 26, 53, 120));
        t.campo(QStringLiteral("Cadastro")).setAsDateTime(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59, 5)));
        t.campo(QStringLiteral("Limite")).setAsCurrency(Currency::fromCentavos(-123456789));
        t.campo(QStringLiteral("Corretor")).setAsInteger(-7);
        t.campo(QStringLiteral("Foto")).setValue(QByteArray("\x00\xff\\x'\"", 6));
    };
    // The codes have fractions that binary represents exactly (1.25 and 2.5), so the equality
    // search by code further down finds them.
    preencher(1.25); // outside a transaction: the plain insert
    ASSERT_TRUE(t.post());
    {
        db::Transacao tx(b);
        preencher(2.5); // inside, with a handler: one round trip on PostgreSQL
        ASSERT_TRUE(t.post());
        // Empty fields stay null.
        ASSERT_TRUE(t.append());
        t.campo(QStringLiteral("Codigo")).setAsFloat(3);
        ASSERT_TRUE(t.post());
        tx.confirmar();
    }
    const QString sql = QStringLiteral("SELECT * FROM clientes WHERE codigo = ?");
    QVariantList direta = b.linha(sql, {1.25}), apartada = b.linha(sql, {2.5});
    const QStringList nomes = b.colunas(QStringLiteral("clientes"));
    // Values and names are matched by position, so the sizes must agree before the loop indexes
    // into them.
    ASSERT_EQ(direta.size(), nomes.size());
    ASSERT_EQ(apartada.size(), nomes.size());
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        if (nomes.at(i) == QLatin1String("nivo_rid") || nomes.at(i) == QLatin1String("codigo"))
            continue;
        EXPECT_EQ(direta.at(i), apartada.at(i)) << nomes.at(i).toStdString();
        // Two nulls would compare as equal, so a value lost on both paths would pass the line
        // above. This also means that a column added to clientes has to be filled in preencher.
        EXPECT_TRUE(direta.at(i).isValid()) << nomes.at(i).toStdString();
    }
    const QVariantList vazia = b.linha(sql, {3});
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (nomes.at(i) != QLatin1String("nivo_rid") && nomes.at(i) != QLatin1String("codigo")) {
            // An invalid QVariant stands for null here. A field left empty must not be stored as
            // zero or as empty text on the combined path.
            EXPECT_FALSE(vazia.at(i).isValid()) << nomes.at(i).toStdString();
        }
    // The row the post returned reads as stored.
    ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), 2.5));
    EXPECT_EQ(t.campo(QStringLiteral("Hora")).value().toTime(), QTime(9, 26, 53, 120));
    EXPECT_EQ(t.campo(QStringLiteral("Limite")).asCurrency(), Currency::fromCentavos(-123456789));
    EXPECT_EQ(t.campo(QStringLiteral("Foto")).value().toByteArray(), QByteArray("\x00\xff\\x'\"", 6));
}

} // namespace
