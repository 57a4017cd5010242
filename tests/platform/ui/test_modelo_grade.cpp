// The grid models over a table and over a query, on SQLite and PostgreSQL:
// what the cells show, how the model follows the table (moves repaint two rows,
// an insert adds one row, a new count resets), and QAbstractItemModelTester
// watching through inserts, deletes, filters, reordering posts and reopening.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/modelo_grade.h"
#include "tests/platform/ui/banco_ui.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

using namespace uiteste;

namespace {

// Collects what QAbstractItemModelTester reports in its Warning mode.
class AvisosDoTester {
public:
    // The instance registers itself in s_atual before the handler goes in, so a message arriving
    // right after the install already has somewhere to go. The handler that was there before is
    // kept for the destructor.
    AvisosDoTester()
    {
        s_atual = this;
        m_anterior = qInstallMessageHandler(&AvisosDoTester::tratar);
    }
    ~AvisosDoTester()
    {
        // Undone in the reverse order: the earlier handler is put back first, and only then is the
        // pointer that tratar reads cleared.
        qInstallMessageHandler(m_anterior);
        s_atual = nullptr;
    }
    const QStringList& avisos() const { return m_avisos; }

private:
    // Static because qInstallMessageHandler takes a plain function pointer, so the instance is
    // reached through s_atual. Nothing is forwarded to m_anterior: while the object lives,
    // messages of other categories are dropped.
    static void tratar(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg)
    {
        // The category may be null, hence the test before it is used. Wrapping it in a QByteArray
        // compares the text, not the two pointers.
        if (s_atual && ctx.category && QByteArray(ctx.category) == "qt.modeltest" && tipo >= QtWarningMsg)
            s_atual->m_avisos << msg;
    }
    // One slot for the whole program, so the class is meant for one live instance at a time: a
    // second would take over the first one's messages.
    static inline AvisosDoTester* s_atual = nullptr;
    QtMessageHandler m_anterior = nullptr;
    QStringList m_avisos;
};

// The fixture is compiled once per backend B. Its base depends on B, which is why the tests reach
// db() and povoar() through this->.
template <typename B>
class ModeloGradeTeste : public BancoTeste<B> {
public:
    void SetUp() override
    {
        BancoTeste<B>::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before db() is used to create the tables.
        if (this->IsSkipped())
            return;
        criarTabelas(this->db());
    }

    // Brokers 1 and 2; `n` people "Pessoa 001".. with every third an owner.
    void povoar(int n)
    {
        // One transaction spans the brokers and all the people, and confirmar() after the loop
        // closes it.
        db::Transacao tx(this->db());
        this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"),
                            {QStringLiteral("Ana Souza")});
        this->db().executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"),
                            {QStringLiteral("Bruno Lima")});
        // The values are derived from i so that the tests can work out any row. For i = 3: "Pessoa
        // 003", born 04/01/1980, limit 370368 centavos, owner, not active, broker 2. Odd people
        // get broker 2 and even ones broker 1, which relies on the two brokers above having
        // received the keys 1 and 2.
        for (int i = 1; i <= n; ++i)
            this->db().executar(
                QStringLiteral("INSERT INTO pessoas (nome, dtnasc, limite, proprietario, ativo, porcentagem, corretor) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0')), QDate(1980, 1, 1).addDays(i),
                 QVariant::fromValue(Currency::fromCentavos(123456 * i)), i % 3 == 0, i % 2 == 0, 12.5, (i % 2) + 1});
        tx.confirmar();
    }
};

TYPED_TEST_SUITE(ModeloGradeTeste, Backends, NomesBackends);

TYPED_TEST(ModeloGradeTeste, MostraOsTextosComoOClienteVe)
{
    this->povoar(3);
    db::Table t(this->db(), pessoas());
    t.open();
    ui::FonteDados ds(t);
    ui::ModeloGrade m(ds);
    ui::ColunaGrade nome{QStringLiteral("Nome"), QStringLiteral("Nome do cliente"), 200};
    // A column given without a caption falls back to the field name, as the header check on
    // Porcentagem shows.
    m.setColunas({nome,
                  {QStringLiteral("DtNasc"), QStringLiteral("Nascimento")},
                  {QStringLiteral("Limite")},
                  {QStringLiteral("Proprietario"), QStringLiteral("Proprietário")},
                  {QStringLiteral("Ativo")},
                  {QStringLiteral("Porcentagem")},
                  {QStringLiteral("CorretorNome"), QStringLiteral("Corretor")}});
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 7);
    auto texto = [&](int l, int c) { return m.data(m.index(l, c)).toString(); };
    EXPECT_EQ(texto(0, 0), QStringLiteral("Pessoa 001"));
    // Row 0 is i = 1: 1 January 1980 plus one day.
    EXPECT_EQ(texto(0, 1), QStringLiteral("02/01/1980"));
    // Row 2 is i = 3: 3 × 123456 = 370368 centavos, shown with a thousands dot and a decimal
    // comma.
    EXPECT_EQ(texto(2, 2), QStringLiteral("3.703,68"));
    EXPECT_EQ(texto(0, 3), QStringLiteral("Não"));
    EXPECT_EQ(texto(2, 3), QStringLiteral("Sim"));
    EXPECT_EQ(texto(0, 5), QStringLiteral("12,5"));
    // The cell shows the broker's name and not the key: row 0 (i = 1) has broker 2, row 1 (i = 2)
    // has broker 1.
    EXPECT_EQ(texto(0, 6), QStringLiteral("Bruno Lima"));
    EXPECT_EQ(texto(1, 6), QStringLiteral("Ana Souza"));
    // A boolean without shown texts is a check box.
    EXPECT_FALSE(m.data(m.index(0, 4)).isValid());
    // Only even people are active, so row 0 (i = 1) is unchecked and row 1 (i = 2) is checked.
    EXPECT_EQ(m.data(m.index(0, 4), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m.data(m.index(1, 4), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(m.flags(m.index(1, 4)) & Qt::ItemIsUserCheckable);
    // Money and numbers to the right, texts to the left; the edit text of money.
    EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // The edit text has no thousands dot: the cell that shows 1.234,56 is edited as 1234,56.
    EXPECT_EQ(m.data(m.index(0, 2), Qt::EditRole).toString(), QStringLiteral("1234,56"));
    // Captions, and the current row marked.
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome do cliente"));
    EXPECT_EQ(m.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Porcentagem"));
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("▶"));
    EXPECT_EQ(m.headerData(1, Qt::Vertical).toString(), QString());
    // The lookup is read-only; a read-only model edits nothing.
    EXPECT_FALSE(m.flags(m.index(0, 6)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    m.setSomenteLeitura(true);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    // The refusal comes before the table is touched: setData returns false and the table stays in
    // browse state.
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("X")));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);

    // A name the table lacks is an error as soon as the columns are set; the query model further
    // down accepts one and shows an empty cell.
    EXPECT_THROW(m.setColunas({{QStringLiteral("NaoExiste")}}), db::Erro);
}

TYPED_TEST(ModeloGradeTeste, SegueATabelaSemRelerTudoACadaMovimento)
{
    this->povoar(40);
    db::Table t(this->db(), pessoas());
    t.open();
    ui::FonteDados ds(t);
    ui::ModeloGrade m(ds);
    // The spies are attached after the model is built, so they count only what the moves and edits
    // below cause.
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    QSignalSpy mudancas(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy atual(&m, &ui::ModeloGrade::linhaAtualMudou);

    ASSERT_EQ(m.linhaAtual(), 0);
    ASSERT_TRUE(t.moveTo(10));
    EXPECT_EQ(m.linhaAtual(), 10);
    ASSERT_TRUE(t.next());
    ASSERT_TRUE(t.prior());
    EXPECT_EQ(resets.count(), 0);
    // Each move repaints the row left and the row reached, nothing else.
    ASSERT_EQ(mudancas.count(), 6);
    for (const auto& args : mudancas) {
        const auto a = args.at(0).value<QModelIndex>(), b = args.at(1).value<QModelIndex>();
        EXPECT_EQ(a.row(), b.row());
    }
    EXPECT_EQ(atual.count(), 3);
    EXPECT_EQ(atual.last().at(0).toInt(), 10);

    // Editing a field repaints the current row only.
    mudancas.clear();
    ASSERT_TRUE(t.edit());
    t.campo(QStringLiteral("Limite")).setAsString(QStringLiteral("99,9"));
    // No setColunas here, so the model shows its default columns, and Limite is the one at index
    // 8. The cell already shows the pending value, formatted from "99,9" to "99,90", before the
    // post.
    EXPECT_EQ(m.data(m.index(10, 8)).toString(), QStringLiteral("99,90"));
    for (const auto& args : mudancas)
        EXPECT_EQ(args.at(0).value<QModelIndex>().row(), 10);
    EXPECT_EQ(m.headerData(10, Qt::Vertical).toString(), QStringLiteral("✎"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(resets.count(), 0); // same rows, same count: repainted, not reset
    EXPECT_EQ(m.data(m.index(10, 8)).toString(), QStringLiteral("99,90"));
}

TYPED_TEST(ModeloGradeTeste, PassaNoTesterComInsercoesExclusoesEFiltros)
{
    this->povoar(30);
    db::Table t(this->db(), pessoas());
    t.setIndexName(QStringLiteral("IdxNome"));
    t.open();
    ui::FonteDados ds(t);
    ui::ModeloGrade m(ds);
    // Declared before the tester so that it also catches what the tester reports while being
    // built, and outlives it on the way out.
    AvisosDoTester avisos;
    // In Warning mode the tester logs a broken model rule and lets the test go on; the failure
    // comes from the last expectation, which wants the collected list empty.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy inseridas(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removidas(&m, &QAbstractItemModel::rowsRemoved);
    const int nome = 1;
    auto nomeEm = [&](int l) { return m.data(m.index(l, nome)).toString(); };

    ASSERT_EQ(m.rowCount(), 30);
    // A new record shows as one more row where the table puts it.
    ASSERT_TRUE(t.moveTo(5));
    ASSERT_TRUE(t.insert());
    ASSERT_EQ(inseridas.count(), 1);
    // The arguments of rowsInserted are parent, first and last, so at(1) is the first new row: the
    // insert lands on the current row and pushes that record down.
    EXPECT_EQ(inseridas.last().at(1).toInt(), 5);
    EXPECT_EQ(m.rowCount(), 31);
    EXPECT_EQ(m.linhaInsercao(), 5);
    EXPECT_EQ(m.headerData(5, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_EQ(nomeEm(5), QString());
    EXPECT_EQ(nomeEm(6), QStringLiteral("Pessoa 006"));
    // While a record is being inserted, the model has a row the table does not count yet. From the
    // insertion row on, the two numberings differ by one: model row 6 is table row 5, and back.
    EXPECT_EQ(m.linhaTabela(6), 5);
    EXPECT_EQ(m.linhaModelo(5), 6);
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Rascunho"));
    EXPECT_EQ(nomeEm(5), QStringLiteral("Rascunho"));
    // Cancelled: the row goes away again.
    ASSERT_TRUE(t.cancel());
    ASSERT_EQ(removidas.count(), 1);
    EXPECT_EQ(m.rowCount(), 30);
    EXPECT_EQ(nomeEm(5), QStringLiteral("Pessoa 006"));

    // Appended: at the end.
    ASSERT_TRUE(t.append());
    EXPECT_EQ(inseridas.last().at(1).toInt(), 30);
    EXPECT_EQ(m.linhaAtual(), 30);
    ASSERT_TRUE(t.cancel());
    EXPECT_EQ(m.rowCount(), 30);

    // Posted: one more row, in its place in the order.
    ASSERT_TRUE(t.insert());
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Pessoa 010A"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(m.rowCount(), 31);
    // "Pessoa 010" is at row 9, so "Pessoa 010A" sorts right after it, at row 10, and not where
    // the insert was started.
    EXPECT_EQ(nomeEm(10), QStringLiteral("Pessoa 010A"));
    EXPECT_EQ(m.linhaAtual(), 10);

    // An edit that moves the row in the order: same count, rows repainted.
    ASSERT_TRUE(t.moveTo(0));
    ASSERT_TRUE(t.edit());
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Zuleica"));
    ASSERT_TRUE(t.post());
    // "Pessoa 001" renamed to "Zuleica" goes from row 0 to the last of 31 rows, and everyone else
    // moves up one.
    EXPECT_EQ(nomeEm(30), QStringLiteral("Zuleica"));
    EXPECT_EQ(nomeEm(0), QStringLiteral("Pessoa 002"));
    EXPECT_EQ(m.linhaAtual(), 30);

    // Deleted.
    ASSERT_TRUE(t.moveTo(3));
    ASSERT_TRUE(t.remove());
    EXPECT_EQ(m.rowCount(), 30);
    // With "Pessoa 001" gone from the top, row 3 held "Pessoa 005"; deleting it brings "Pessoa
    // 006" up.
    EXPECT_EQ(nomeEm(3), QStringLiteral("Pessoa 006"));

    // Filters on and off, and another order.
    t.setFilter(QStringLiteral("Proprietario = True"));
    t.setFiltered(true);
    // The owners are the multiples of 3 up to 30, ten people; none of the edits above touched one
    // of them.
    EXPECT_EQ(m.rowCount(), 10);
    EXPECT_EQ(nomeEm(0), QStringLiteral("Pessoa 003"));
    t.setFiltered(false);
    EXPECT_EQ(m.rowCount(), 30);
    t.setIndexName({});
    // Without the index the name no longer decides the order, and the first person inserted, now
    // "Zuleica", leads again.
    EXPECT_EQ(nomeEm(0), QStringLiteral("Zuleica"));
    t.refresh();

    // Another station's write, seen on refresh.
    this->db().executar(QStringLiteral("DELETE FROM pessoas WHERE nome = ?"), {QStringLiteral("Zuleica")});
    t.refresh();
    EXPECT_EQ(m.rowCount(), 29);

    t.close();
    EXPECT_EQ(m.rowCount(), 0);
    t.open();
    EXPECT_EQ(m.rowCount(), 29);
    // An empty table, and an insert into it.
    this->db().executar(QStringLiteral("DELETE FROM pessoas"));
    t.refresh();
    EXPECT_EQ(m.rowCount(), 0);
    // With no rows there is no current row, and the model says so with -1, not 0.
    EXPECT_EQ(m.linhaAtual(), -1);
    ASSERT_TRUE(t.edit()); // edit on an empty table inserts
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.linhaInsercao(), 0);
    ASSERT_TRUE(t.cancel());
    EXPECT_EQ(m.rowCount(), 0);

    EXPECT_TRUE(avisos.avisos().isEmpty()) << avisos.avisos().join(QLatin1Char('\n')).toStdString();
}

TYPED_TEST(ModeloGradeTeste, EdicaoPelaGradeConverteERecusaComMensagem)
{
    this->povoar(3);
    db::Table t(this->db(), pessoas());
    t.open();
    ui::FonteDados ds(t);
    ui::ModeloGrade m(ds);
    m.setColunas({{QStringLiteral("Nome")},
                  {QStringLiteral("DtNasc")},
                  {QStringLiteral("Limite")},
                  {QStringLiteral("Proprietario")},
                  {QStringLiteral("Ativo")}});
    // Collects the messages the refused values below raise, so they can be compared in the order
    // of the calls.
    nivotest::Roteiro roteiro;

    // An unchanged value does not start an edit.
    EXPECT_TRUE(m.setData(m.index(0, 0), QStringLiteral("Pessoa 001")));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);

    // A non-date, a non-number, a text too long: the message, nothing changed.
    EXPECT_FALSE(m.setData(m.index(0, 1), QStringLiteral("31/02/1990")));
    EXPECT_FALSE(m.setData(m.index(0, 2), QStringLiteral("doze")));
    // One character more than the 30 the field holds.
    EXPECT_FALSE(m.setData(m.index(0, 0), QString(31, QLatin1Char('x'))));
    EXPECT_EQ(roteiro.mensagens(),
              (QStringList{
                  QStringLiteral("\"31/02/1990\" não é uma data válida para o campo DtNasc."),
                  QStringLiteral("\"doze\" não é um valor válido para o campo Limite."),
                  QStringLiteral(
                      "O texto \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" excede o tamanho do campo Nome (30 caracteres).")}));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("02/01/1980"));

    // Good values: the record goes into edit state and takes them.
    EXPECT_TRUE(m.setData(m.index(0, 1), QStringLiteral("17/12/1990")));
    EXPECT_EQ(t.state(), db::Estado::Edicao);
    // The dot is read as the thousands separator and the comma as the decimal one: 1.500,5 becomes
    // 150050 centavos.
    EXPECT_TRUE(m.setData(m.index(0, 2), QStringLiteral("1.500,5")));
    EXPECT_TRUE(m.setData(m.index(0, 3), QStringLiteral("Sim")));
    // The check box column takes its value through CheckStateRole, while Proprietario above takes
    // the text "Sim".
    EXPECT_TRUE(m.setData(m.index(0, 4), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.campo(QStringLiteral("DtNasc")).asDate(), QDate(1990, 12, 17));
    EXPECT_EQ(t.campo(QStringLiteral("Limite")).asCurrency(), Currency::fromCentavos(150050));
    EXPECT_TRUE(t.campo(QStringLiteral("Proprietario")).asBoolean());
    EXPECT_TRUE(t.campo(QStringLiteral("Ativo")).asBoolean());

    // A cell of another row moves the table there first.
    EXPECT_TRUE(m.setData(m.index(2, 0), QStringLiteral("Outro Nome")));
    EXPECT_EQ(t.currentRow(), 2);
    EXPECT_EQ(t.campo(QStringLiteral("Nome")).asString(), QStringLiteral("Outro Nome"));
}

TYPED_TEST(ModeloGradeTeste, ConsultaLidaInteiraPassaNoTester)
{
    this->povoar(12);
    db::Query q(this->db());
    q.setSql(QStringLiteral("SELECT nome, dtnasc, limite, proprietario FROM pessoas WHERE corretor = ? ORDER BY nome"));
    q.setTipos(pessoas());
    q.addBindValue(1);
    // Built while the query is still closed: the model has no rows yet and fills when openAll()
    // runs.
    ui::ModeloConsulta m(q);
    AvisosDoTester avisos;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(m.rowCount(), 0);
    q.openAll();
    // Broker 1 has the even people, 2 to 12, which makes six rows starting at "Pessoa 002".
    ASSERT_EQ(m.rowCount(), 6);
    ASSERT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("Pessoa 002"));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("03/01/1980"));
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("2.469,12"));
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), QStringLiteral("Não"));
    // Row 2 is "Pessoa 006", the first multiple of 3 among the even people.
    EXPECT_EQ(m.data(m.index(2, 3)).toString(), QStringLiteral("Sim"));
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);

    // Chosen columns, captions, and one the query lacks.
    m.setColunas({{QStringLiteral("LIMITE"), QStringLiteral("Limite de crédito")}, {QStringLiteral("Falta")}});
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Limite de crédito"));
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("2.469,12"));
    EXPECT_FALSE(m.data(m.index(0, 1)).isValid());
    // An empty list goes back to the query's own columns, so column 0 is the name again in the
    // checks after reopening.
    m.setColunas({});

    q.close();
    EXPECT_EQ(m.rowCount(), 0);
    // The old value is removed first, so that 2 takes the statement's only placeholder. Broker 2
    // has the odd people, 1 to 11: six rows again, now starting at "Pessoa 001".
    q.clearBinds();
    q.addBindValue(2);
    q.openAll();
    EXPECT_EQ(m.rowCount(), 6);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("Pessoa 001"));
    EXPECT_TRUE(avisos.avisos().isEmpty()) << avisos.avisos().join(QLatin1Char('\n')).toStdString();
}

} // namespace
