// The ledger key map: F1 to F5 and Esc run their slots on the grid and on the
// form around it, keys without a slot pass on, a cell being typed keeps its
// Esc, and a slot's error is shown while its veto is silent.
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/mapa_teclas.h"
#include "platform/ui/modelo_grade.h"
#include "tests/platform/ui/banco_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace uiteste;
using ui::AcaoTecla;

namespace {

class MapaTeclasTeste : public SqliteTeste {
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
        modelo = std::make_unique<ui::ModeloGrade>(*fonte);
        modelo->setColunas({{QStringLiteral("Nome")}});
        tela = std::make_unique<QWidget>();
        auto* coluna = new QVBoxLayout(tela.get());
        filtro = new QLineEdit(tela.get());
        grade = new ui::GradeDados(tela.get());
        coluna->addWidget(filtro);
        coluna->addWidget(grade);
        grade->setModelo(modelo.get());
        teclas = std::make_unique<ui::MapaTeclas>(grade);
        teclas->instalar(tela.get());
        tela->resize(400, 300);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        grade->setFocus();
    }
    void TearDown() override
    {
        teclas.reset();
        tela.reset();
        modelo.reset();
        fonte.reset();
        tabela.reset();
        SqliteTeste::TearDown();
    }

    std::unique_ptr<db::Table> tabela;
    std::unique_ptr<ui::FonteDados> fonte;
    std::unique_ptr<ui::ModeloGrade> modelo;
    std::unique_ptr<QWidget> tela;
    QLineEdit* filtro = nullptr;
    ui::GradeDados* grade = nullptr;
    std::unique_ptr<ui::MapaTeclas> teclas;
};

TEST_F(MapaTeclasTeste, CadaTeclaChamaSeuSlot)
{
    QStringList chamadas;
    const std::pair<AcaoTecla, const char*> acoes[] = {
        {AcaoTecla::Inserir, "inserir"},   {AcaoTecla::Alterar, "alterar"}, {AcaoTecla::PagarOuSalvar, "pagar"},
        {AcaoTecla::Repassar, "repassar"}, {AcaoTecla::Excluir, "excluir"}, {AcaoTecla::Cancelar, "cancelar"},
    };
    for (const auto& [acao, nome] : acoes)
        teclas->definir(acao, [&chamadas, n = QString::fromLatin1(nome)] { chamadas << n; });
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_Escape})
        QTest::keyClick(grade, k);
    EXPECT_EQ(chamadas,
              (QStringList{QStringLiteral("inserir"), QStringLiteral("alterar"), QStringLiteral("pagar"),
                           QStringLiteral("repassar"), QStringLiteral("excluir"), QStringLiteral("cancelar")}));
    // F2 is the ledger's, not the grid's cell editor.
    EXPECT_EQ(grade->indexWidget(grade->currentIndex()), nullptr);
    // With a modifier, the key is not the map's.
    QTest::keyClick(grade, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(chamadas.size(), 6);
    // On the form around the grid too (a filter box has the focus).
    filtro->setFocus();
    QTest::keyClick(filtro, Qt::Key_F3);
    EXPECT_EQ(chamadas.last(), QStringLiteral("pagar"));
    EXPECT_EQ(chamadas.size(), 7);
    EXPECT_EQ(ui::MapaTeclas::nomeTecla(AcaoTecla::Repassar), QStringLiteral("F4"));
    EXPECT_EQ(ui::MapaTeclas::nomeTecla(AcaoTecla::Cancelar), QStringLiteral("Esc"));
    EXPECT_EQ(ui::MapaTeclas::tecla(AcaoTecla::Excluir), int(Qt::Key_F5));
}

TEST_F(MapaTeclasTeste, LivroComInserirExcluirECancelar)
{
    nivotest::Roteiro roteiro;
    teclas->definir(AcaoTecla::Inserir, [this] { tabela->append(); });
    teclas->definir(AcaoTecla::Excluir, [this] {
        if (dialogos().okCancelar(QStringLiteral("Posso excluir este registro?")))
            tabela->remove();
    });
    teclas->definir(AcaoTecla::Cancelar, [this] { tabela->cancel(); });
    EXPECT_FALSE(teclas->definida(AcaoTecla::Repassar));

    QTest::keyClick(grade, Qt::Key_F1);
    EXPECT_EQ(tabela->state(), db::Estado::Insercao);
    EXPECT_EQ(grade->currentIndex().row(), 3);
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(modelo->rowCount(), 3);

    // A cell being typed keeps its Esc: the first closes the cell, the second is the ledger's.
    grade->edit(grade->currentIndex());
    QWidget* celula = grade->indexWidget(grade->currentIndex());
    ASSERT_TRUE(celula);
    QTest::keyClicks(celula, QStringLiteral("X"));
    QTest::keyClick(celula, Qt::Key_Escape);
    EXPECT_EQ(grade->indexWidget(grade->currentIndex()), nullptr);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);

    roteiro.ok(QStringLiteral("Posso excluir este registro?"));
    QTest::keyClick(grade, Qt::Key_F5);
    EXPECT_EQ(db().valor(QStringLiteral("SELECT COUNT(*) FROM pessoas")).toInt(), 2);
    // A key without a slot does nothing here.
    QTest::keyClick(grade, Qt::Key_F4);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
}

TEST_F(MapaTeclasTeste, ErroDoSlotApareceEVetoNao)
{
    nivotest::Roteiro roteiro;
    teclas->definir(AcaoTecla::PagarOuSalvar,
                    [] { throw db::Erro(db::TipoErro::Estado, QStringLiteral("Este aluguel já está pago.")); });
    teclas->definir(AcaoTecla::Repassar, [] { db::abortar(); });
    QTest::keyClick(grade, Qt::Key_F3);
    QTest::keyClick(grade, Qt::Key_F4);
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Este aluguel já está pago.")});
    // A button beside the grid runs the same slot.
    EXPECT_TRUE(teclas->disparar(AcaoTecla::Repassar));
    EXPECT_FALSE(teclas->disparar(AcaoTecla::Alterar));
    EXPECT_EQ(roteiro.mensagens().size(), 1);
}

} // namespace
