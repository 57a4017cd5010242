// The data grid as a clerk uses it: typing in a cell, leaving the row posts
// it, a refused post keeps the row, Esc cancels, Insert and Down past the last
// row add rows, a bad value in a cell is refused.
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "tests/platform/ui/banco_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

using namespace uiteste;

namespace {

class GradeTeste : public SqliteTeste {
public:
    void SetUp() override
    {
        SqliteTeste::SetUp();
        criarTabelas(db());
        db::Transacao tx(db());
        for (int i = 1; i <= 5; ++i)
            db().executar(QStringLiteral("INSERT INTO pessoas (nome, dtnasc) VALUES (?, ?)"),
                          {QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0')), QDate(1980, 1, i)});
        tx.confirmar();
        tabela = std::make_unique<db::Table>(db(), pessoas());
        tabela->open();
        fonte = std::make_unique<ui::FonteDados>(*tabela);
        modelo = std::make_unique<ui::ModeloGrade>(*fonte);
        modelo->setColunas({{QStringLiteral("Nome"), QStringLiteral("Nome"), 160}, {QStringLiteral("DtNasc")}});
        grade = std::make_unique<ui::GradeDados>();
        grade->setModelo(modelo.get());
        grade->resize(500, 300);
        grade->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        grade.reset();
        modelo.reset();
        fonte.reset();
        tabela.reset();
        SqliteTeste::TearDown();
    }

    void clicar(int linha, int coluna = 0)
    {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(modelo->index(linha, coluna)).center());
    }
    // Opens the cell editor and types over what it holds.
    QLineEdit* digitarNaCelula(int linha, int coluna, const QString& texto)
    {
        const QModelIndex i = modelo->index(linha, coluna);
        if (grade->currentIndex() != i)
            clicar(linha, coluna); // a click on the current cell would start a delayed edit
        grade->edit(i);
        auto* editor = qobject_cast<QLineEdit*>(grade->indexWidget(i));
        if (!editor) {
            ADD_FAILURE() << "sem editor na célula";
            return nullptr;
        }
        editor->selectAll();
        if (!editor->inputMask().isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Delete);
            editor->setCursorPosition(0);
        }
        QTest::keyClicks(editor, texto);
        return editor;
    }
    QString nomeNoBanco(int codigo)
    {
        return db().valor(QStringLiteral("SELECT nome FROM pessoas WHERE codigo = ?"), {codigo}).toString();
    }

    std::unique_ptr<db::Table> tabela;
    std::unique_ptr<ui::FonteDados> fonte;
    std::unique_ptr<ui::ModeloGrade> modelo;
    std::unique_ptr<ui::GradeDados> grade;
};

// A column narrower than its caption (widths chosen on another font) is
// widened to the caption in the header's font; a wider column keeps its width.
TEST_F(GradeTeste, ColunaNuncaMaisEstreitaQueALegenda)
{
    modelo->setColunas({{QStringLiteral("Nome"), QStringLiteral("Nome"), 300},
                        {QStringLiteral("DtNasc"), QStringLiteral("Data de Pagamento"), 20}});
    grade->aplicarLarguras();
    QHeaderView* h = grade->horizontalHeader();
    EXPECT_EQ(grade->columnWidth(0), 300);
    EXPECT_GE(grade->columnWidth(1), h->fontMetrics().horizontalAdvance(QStringLiteral("Data de Pagamento")));
    // The same on a wider font.
    QFont larga = h->font();
    larga.setPointSizeF(larga.pointSizeF() * 1.5);
    h->setFont(larga);
    grade->aplicarLarguras();
    EXPECT_GE(grade->columnWidth(1), h->fontMetrics().horizontalAdvance(QStringLiteral("Data de Pagamento")));
}

TEST_F(GradeTeste, CliqueEmOutraLinhaSegueATabela)
{
    EXPECT_EQ(grade->currentIndex().row(), 0);
    EXPECT_EQ(grade->columnWidth(0), 160);
    clicar(3);
    EXPECT_EQ(tabela->currentRow(), 3);
    EXPECT_EQ(grade->currentIndex().row(), 3);
    // The table moved by code: the grid follows.
    tabela->first();
    EXPECT_EQ(grade->currentIndex().row(), 0);
    EXPECT_EQ(grade->selectionModel()->selectedIndexes().value(0).row(), 0);
}

TEST_F(GradeTeste, SairDaLinhaPostaARegistro)
{
    nivotest::Roteiro roteiro;
    digitarNaCelula(1, 0, QStringLiteral("Maria Editada"));
    clicar(3);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(nomeNoBanco(2), QStringLiteral("Maria Editada"));
    EXPECT_EQ(tabela->currentRow(), 3);
    EXPECT_EQ(grade->currentIndex().row(), 3);
    EXPECT_TRUE(roteiro.textos().isEmpty());
}

TEST_F(GradeTeste, PostQueMudaAOrdemLevaALinhaClicada)
{
    tabela->setIndexName(QStringLiteral("IdxNome"));
    digitarNaCelula(1, 0, QStringLiteral("Zuleica"));
    clicar(3); // "Pessoa 004"
    EXPECT_EQ(nomeNoBanco(2), QStringLiteral("Zuleica"));
    EXPECT_EQ(tabela->campo(QStringLiteral("Nome")).asString(), QStringLiteral("Pessoa 004"));
    EXPECT_EQ(grade->currentIndex().row(), tabela->currentRow());
    EXPECT_EQ(modelo->data(modelo->index(4, 0)).toString(), QStringLiteral("Zuleica"));
}

TEST_F(GradeTeste, PostRecusadoMantemALinhaComAsMudancas)
{
    tabela->eventos().beforePost = [](db::Table& t) {
        if (t.campo(QStringLiteral("Nome")).asString().trimmed().isEmpty())
            throw db::Erro(db::TipoErro::ValorInvalido, QStringLiteral("Informe o nome."));
        if (t.campo(QStringLiteral("Nome")).asString() == QLatin1String("Vetado"))
            db::abortar();
    };
    {
        nivotest::Roteiro roteiro;
        auto* editor = digitarNaCelula(2, 0, QString());
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Delete);
        clicar(4);
        EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Informe o nome.")});
        EXPECT_EQ(tabela->state(), db::Estado::Edicao);
        EXPECT_EQ(tabela->currentRow(), 2);
        EXPECT_EQ(grade->currentIndex().row(), 2);
        EXPECT_EQ(grade->selectionModel()->selectedIndexes().value(0).row(), 2);
        EXPECT_EQ(modelo->data(modelo->index(2, 0)).toString(), QString());
        EXPECT_EQ(nomeNoBanco(3), QStringLiteral("Pessoa 003"));
    }
    {
        // The silent veto: no message, the row stays too.
        nivotest::Roteiro roteiro;
        digitarNaCelula(2, 0, QStringLiteral("Vetado"));
        clicar(0);
        EXPECT_TRUE(roteiro.textos().isEmpty());
        EXPECT_EQ(tabela->state(), db::Estado::Edicao);
        EXPECT_EQ(grade->currentIndex().row(), 2);
    }
    // Esc drops the changes.
    grade->setFocus();
    QTest::keyClick(grade.get(), Qt::Key_Escape);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(modelo->data(modelo->index(2, 0)).toString(), QStringLiteral("Pessoa 003"));
}

TEST_F(GradeTeste, EscFechaACelulaAntesDeCancelarORegistro)
{
    auto* editor = digitarNaCelula(1, 0, QStringLiteral("Outro"));
    ASSERT_TRUE(editor);
    clicar(1, 1); // another cell of the same row: the name is kept, the record is being edited
    EXPECT_EQ(tabela->state(), db::Estado::Edicao);
    EXPECT_EQ(tabela->campo(QStringLiteral("Nome")).asString(), QStringLiteral("Outro"));
    grade->edit(modelo->index(1, 1));
    QWidget* celula = grade->indexWidget(modelo->index(1, 1));
    ASSERT_TRUE(celula);
    QTest::keyClick(celula, Qt::Key_Escape); // closes the cell only
    EXPECT_EQ(tabela->state(), db::Estado::Edicao);
    QTest::keyClick(grade.get(), Qt::Key_Escape);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(nomeNoBanco(2), QStringLiteral("Pessoa 002"));
}

TEST_F(GradeTeste, InsertEDescerNaUltimaLinhaInseremLinhas)
{
    nivotest::Roteiro roteiro;
    clicar(2);
    grade->setFocus();
    QTest::keyClick(grade.get(), Qt::Key_Insert);
    ASSERT_EQ(tabela->state(), db::Estado::Insercao);
    EXPECT_EQ(modelo->rowCount(), 6);
    EXPECT_EQ(grade->currentIndex().row(), 2);
    digitarNaCelula(2, 0, QStringLiteral("Nova Pessoa"));
    clicar(0);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM pessoas")).toInt(), 6);
    EXPECT_EQ(tabela->currentRow(), 0);

    // Down on the last row appends; leaving it untouched drops it.
    clicar(5);
    QTest::keyClick(grade.get(), Qt::Key_Down);
    ASSERT_EQ(tabela->state(), db::Estado::Insercao);
    EXPECT_EQ(grade->currentIndex().row(), 6);
    EXPECT_EQ(modelo->rowCount(), 7);
    QTest::keyClick(grade.get(), Qt::Key_Down); // an untouched new row adds no other
    EXPECT_EQ(modelo->rowCount(), 7);
    QTest::keyClick(grade.get(), Qt::Key_Up);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(modelo->rowCount(), 6);
    EXPECT_EQ(grade->currentIndex().row(), 5);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM pessoas")).toInt(), 6);

    // A grid that adds no rows.
    grade->setPermiteInserir(false);
    QTest::keyClick(grade.get(), Qt::Key_Insert);
    QTest::keyClick(grade.get(), Qt::Key_Down);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_TRUE(roteiro.textos().isEmpty());
}

TEST_F(GradeTeste, DataInvalidaNaCelulaERecusada)
{
    nivotest::Roteiro roteiro;
    auto* editor = digitarNaCelula(1, 1, QStringLiteral("31021990"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->displayText(), QStringLiteral("31/02/1990"));
    clicar(3);
    EXPECT_EQ(roteiro.mensagens(),
              QStringList{QStringLiteral("\"31/02/1990\" não é uma data válida para o campo DtNasc.")});
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(tabela->currentRow(), 1);
    EXPECT_EQ(modelo->data(modelo->index(1, 1)).toString(), QStringLiteral("02/01/1980"));

    // A good date goes through the mask.
    digitarNaCelula(1, 1, QStringLiteral("17121990"));
    clicar(3);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT dtnasc FROM pessoas WHERE codigo = 2")).toDate(), QDate(1990, 12, 17));
}

} // namespace
