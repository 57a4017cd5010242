// The pieces screens are put together from: the toolbar showing only the
// screen's buttons, labelled controls bound to one source and laid out in
// columns (found again by their field), a grid built over a source with its
// columns, and the ledger keys wired to the grid and the form around it.
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/mapa_teclas.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "tests/platform/ui/banco_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

using namespace uiteste;
using ui::BotaoBarra;

namespace {

class MontagemTeste : public SqliteTeste {
public:
    void SetUp() override
    {
        SqliteTeste::SetUp();
        criarTabelas(db());
        for (int i = 1; i <= 3; ++i)
            db().executar(QStringLiteral("INSERT INTO pessoas (nome) VALUES (?)"),
                          {QStringLiteral("Pessoa %1").arg(i)});
        tabela = std::make_unique<db::Table>(db(), pessoas());
        tabela->open();
        fonte = std::make_unique<ui::FonteDados>(*tabela);
        tela = std::make_unique<QWidget>();
        tela->resize(500, 400);
    }
    void TearDown() override
    {
        tela.reset();
        fonte.reset();
        tabela.reset();
        SqliteTeste::TearDown();
    }
    void mostrar()
    {
        tela->show();
        QApplication::setActiveWindow(tela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // The text of the label at a cell of the panel's grid.
    static QString rotulo(const ui::PainelCampos& p, int linha, int coluna)
    {
        QLayoutItem* item = p.grade()->itemAtPosition(linha, coluna);
        auto* l = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return l ? l->text() : QString();
    }
    static QWidget* celula(const ui::PainelCampos& p, int linha, int coluna)
    {
        QLayoutItem* item = p.grade()->itemAtPosition(linha, coluna);
        return item ? item->widget() : nullptr;
    }

    std::unique_ptr<db::Table> tabela;
    std::unique_ptr<ui::FonteDados> fonte;
    std::unique_ptr<QWidget> tela;
};

TEST_F(MontagemTeste, BarraMostraSomenteOsBotoesDaTela)
{
    const std::vector<BotaoBarra> todos = {BotaoBarra::Novo,    BotaoBarra::Salvar,    BotaoBarra::Cancelar,
                                           BotaoBarra::Excluir, BotaoBarra::Atualizar, BotaoBarra::Pesquisar,
                                           BotaoBarra::Sair};
    struct Caso {
        std::initializer_list<BotaoBarra> visiveis;
    };
    const Caso casos[] = {
        {{BotaoBarra::Salvar, BotaoBarra::Cancelar, BotaoBarra::Sair}},
        {{BotaoBarra::Novo, BotaoBarra::Excluir}},
        {{}},
        {{BotaoBarra::Novo, BotaoBarra::Salvar, BotaoBarra::Cancelar, BotaoBarra::Excluir, BotaoBarra::Atualizar,
          BotaoBarra::Pesquisar, BotaoBarra::Sair}},
    };
    ui::BarraRegistro barra(*fonte, tela.get());
    for (const Caso& c : casos) {
        const auto& visiveis = c.visiveis;
        ui::mostrarSomente(barra, visiveis);
        for (BotaoBarra b : todos) {
            const bool esperado = std::find(visiveis.begin(), visiveis.end(), b) != visiveis.end();
            EXPECT_EQ(!barra.botao(b)->isHidden(), esperado)
                << ui::BarraRegistro::legenda(b).toStdString() << " com " << visiveis.size() << " visíveis";
        }
    }
}

TEST_F(MontagemTeste, CamposEmColunasLigadosAFonte)
{
    auto* painel = new ui::PainelCampos(*fonte, 2, tela.get());
    auto* nome = painel->adicionar<ui::EditDados>(QStringLiteral("Nome"), QStringLiteral("Nome"));
    auto* cep =
        painel->adicionar<ui::EditMascara>(QStringLiteral("Cep"), QStringLiteral("Cep"), QStringLiteral("DBEdit2"));
    auto* nascimento = painel->adicionar<ui::EditData>(QStringLiteral("Nascimento"), QStringLiteral("DtNasc"));
    auto* livre = new QLineEdit;
    painel->adicionarWidget(QStringLiteral("Filtro"), livre);
    (new QVBoxLayout(tela.get()))->addWidget(painel);

    // Two rows a column: Nome and Cep in the first, Nascimento and the free box in the second.
    EXPECT_EQ(rotulo(*painel, 0, 0), QStringLiteral("Nome"));
    EXPECT_EQ(celula(*painel, 0, 1), nome);
    EXPECT_EQ(rotulo(*painel, 1, 0), QStringLiteral("Cep"));
    EXPECT_EQ(celula(*painel, 1, 1), cep);
    EXPECT_EQ(rotulo(*painel, 0, 2), QStringLiteral("Nascimento"));
    EXPECT_EQ(celula(*painel, 0, 3), nascimento);
    EXPECT_EQ(celula(*painel, 1, 3), livre);
    EXPECT_EQ(livre->parentWidget(), painel);
    EXPECT_EQ(painel->grade()->columnStretch(0), 0);
    EXPECT_EQ(painel->grade()->columnStretch(1), 1);
    EXPECT_EQ(painel->grade()->columnStretch(3), 1);

    // Named after the field unless told otherwise; found by field, ignoring case.
    EXPECT_EQ(nome->objectName(), QStringLiteral("Nome"));
    EXPECT_EQ(cep->objectName(), QStringLiteral("DBEdit2"));
    EXPECT_EQ(painel->controle(QStringLiteral("nome")), nome);
    EXPECT_EQ(painel->controle(QStringLiteral("CEP")), cep);
    EXPECT_EQ(painel->controle(QStringLiteral("DtNasc")), nascimento);
    EXPECT_EQ(painel->controle(QStringLiteral("Obs")), nullptr);
    EXPECT_EQ(painel->controle(QString()), nullptr);

    // Bound to the source: the clerk's typing edits the current row.
    mostrar();
    EXPECT_EQ(nome->text(), QStringLiteral("Pessoa 1"));
    nome->setFocus();
    teclar(nome, QStringLiteral("X"));
    EXPECT_EQ(tabela->state(), db::Estado::Edicao);
    tabela->cancel();

    // A single column.
    auto* coluna = new ui::PainelCampos(*fonte, 0, tela.get());
    for (const char* campo : {"Nome", "Cep", "Telefone"})
        coluna->adicionar<ui::EditDados>(QString::fromLatin1(campo), QString::fromLatin1(campo));
    EXPECT_EQ(coluna->grade()->rowCount(), 3);
    EXPECT_EQ(coluna->grade()->columnCount(), 2);
    EXPECT_EQ(rotulo(*coluna, 2, 0), QStringLiteral("Telefone"));
}

TEST_F(MontagemTeste, GradeSobreAFonteComSuasColunas)
{
    ui::GradeDados* grade = ui::novaGrade(
        *fonte, {{QStringLiteral("Nome"), QStringLiteral("Nome do cliente"), 180}, {QStringLiteral("Limite")}},
        tela.get());
    ASSERT_TRUE(grade->modeloGrade());
    EXPECT_EQ(grade->modeloGrade()->parent(), grade);
    EXPECT_EQ(&grade->modeloGrade()->fonte(), fonte.get());
    EXPECT_EQ(grade->model()->columnCount(), 2);
    EXPECT_EQ(grade->model()->rowCount(), 3);
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome do cliente"));
    EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Limite"));
    EXPECT_EQ(grade->columnWidth(0), 180);
    EXPECT_EQ(grade->model()->index(2, 0).data().toString(), QStringLiteral("Pessoa 3"));

    // No columns given: the model's own (every field but pictures).
    ui::GradeDados* todas = ui::novaGrade(*fonte, {}, tela.get());
    ui::ModeloGrade referencia(*fonte);
    EXPECT_EQ(todas->model()->columnCount(), referencia.columnCount());
    EXPECT_GT(todas->model()->columnCount(), 2);
}

TEST_F(MontagemTeste, TeclasDoLivroNaGradeENaTela)
{
    auto* coluna = new QVBoxLayout(tela.get());
    auto* filtro = new QLineEdit(tela.get());
    ui::GradeDados* grade = ui::novaGrade(*fonte, {{QStringLiteral("Nome")}}, tela.get());
    coluna->addWidget(filtro);
    coluna->addWidget(grade);
    QStringList chamadas;
    ui::MapaTeclas* teclas = ui::ligarTeclas(grade, tela.get(),
                                             {.inserir = [&] { chamadas << QStringLiteral("inserir"); },
                                              .pagarOuSalvar = [&] { chamadas << QStringLiteral("pagar"); },
                                              .excluir = [&] { chamadas << QStringLiteral("excluir"); }});
    ASSERT_TRUE(teclas);
    EXPECT_EQ(teclas->parent(), grade);
    EXPECT_TRUE(teclas->definida(ui::AcaoTecla::Inserir));
    EXPECT_FALSE(teclas->definida(ui::AcaoTecla::Alterar));
    EXPECT_FALSE(teclas->definida(ui::AcaoTecla::Repassar));
    EXPECT_FALSE(teclas->definida(ui::AcaoTecla::Cancelar));
    mostrar();

    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_F1);
    QTest::keyClick(grade, Qt::Key_F5);
    QTest::keyClick(grade, Qt::Key_F4); // no slot: nothing here
    filtro->setFocus();
    QTest::keyClick(filtro, Qt::Key_F3); // the form around the grid
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("inserir"), QStringLiteral("excluir"), QStringLiteral("pagar")}));
    // F2 without a slot stays the grid's own (the cell editor).
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 0));
    QTest::keyClick(grade, Qt::Key_F2);
    EXPECT_NE(grade->indexWidget(grade->currentIndex()), nullptr);
}

} // namespace
