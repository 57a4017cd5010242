// The two recipes of the screen charter, written as the charter writes them: a
// record screen (module window, toolbar with the screen's buttons, a panel of
// bound fields, the global of the latest instance) and a ledger (grid with its
// columns and the shared keys), driven the way a clerk drives them.
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/janela_modulo.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/ultima_instancia.h"
#include "tests/platform/ui/banco_ui.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace uiteste;
using ui::BotaoBarra;

namespace {

class TFrmPessoas;
TFrmPessoas* FrmPessoas = nullptr;

// A record screen by the charter.
class TFrmPessoas : public ui::JanelaModulo {
public:
    TFrmPessoas(db::Table& pessoas, QWidget* pai)
        : JanelaModulo(pai, QStringLiteral("FrmPessoas"), QStringLiteral("Pessoas"), {600, 400}),
          m_ds(std::make_unique<ui::FonteDados>(pessoas)), m_ultima(this, FrmPessoas)
    {
        auto* v = new QVBoxLayout(this);
        m_barra = new ui::BarraRegistro(*m_ds, this);
        ui::mostrarSomente(*m_barra, {BotaoBarra::Novo, BotaoBarra::Salvar, BotaoBarra::Cancelar, BotaoBarra::Sair});
        m_campos = new ui::PainelCampos(*m_ds, 2, this);
        m_campos->adicionar<ui::EditDados>(QStringLiteral("Nome"), QStringLiteral("Nome"));
        m_campos->adicionar<ui::EditMascara>(QStringLiteral("Cep"), QStringLiteral("Cep"));
        m_campos->adicionar<ui::EditData>(QStringLiteral("Nascimento"), QStringLiteral("DtNasc"));
        v->addWidget(m_barra);
        v->addWidget(m_campos);
    }
    ui::BarraRegistro* barra() const { return m_barra; }
    QWidget* controle(const QString& campo) const { return m_campos->controle(campo); }

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    ui::BarraRegistro* m_barra = nullptr;
    ui::PainelCampos* m_campos = nullptr;
    ui::UltimaInstancia<TFrmPessoas> m_ultima;
};

// A ledger by the charter: F1 appends a row, F3 saves it, F5 deletes, Esc cancels.
class TFrmLivro : public ui::JanelaModulo {
public:
    TFrmLivro(db::Table& pessoas, QWidget* pai)
        : JanelaModulo(pai, QStringLiteral("FrmLivro"), QStringLiteral("Livro"), {600, 400}),
          m_ds(std::make_unique<ui::FonteDados>(pessoas))
    {
        auto* v = new QVBoxLayout(this);
        m_filtro = new QLineEdit(this);
        m_grade = ui::novaGrade(*m_ds, {{QStringLiteral("Nome"), QStringLiteral("Nome"), 200}, {QStringLiteral("Cep")}},
                                this);
        v->addWidget(m_filtro);
        v->addWidget(m_grade);
        ui::ligarTeclas(m_grade, this,
                        {.inserir = [this] { inserir(); },
                         .pagarOuSalvar = [this] { m_ds->salvar(); },
                         .excluir = [this] { m_ds->tabela().remove(); },
                         .cancelar = [this] { m_ds->tabela().cancel(); }});
    }
    void inserir()
    {
        m_ds->tabela().append();
        m_ds->tabela().campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Nova pessoa"));
    }
    ui::GradeDados* grade() const { return m_grade; }
    QLineEdit* filtro() const { return m_filtro; }

private:
    std::unique_ptr<ui::FonteDados> m_ds;
    QLineEdit* m_filtro = nullptr;
    ui::GradeDados* m_grade = nullptr;
};

class ReceitasTeste : public SqliteTeste {
public:
    void SetUp() override
    {
        SqliteTeste::SetUp();
        criarTabelas(db());
        db().executar(QStringLiteral("INSERT INTO pessoas (nome) VALUES (?)"), {QStringLiteral("Ana")});
        tabela = std::make_unique<db::Table>(db(), pessoas());
        tabela->open();
        principal = std::make_unique<QWidget>();
        principal->setGeometry(100, 100, 1000, 700);
        principal->show();
    }
    void TearDown() override
    {
        principal.reset();
        tabela.reset();
        SqliteTeste::TearDown();
    }
    void ativar(QWidget* w)
    {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    int linhas() { return db().valor(QStringLiteral("SELECT COUNT(*) FROM pessoas")).toInt(); }

    std::unique_ptr<db::Table> tabela;
    std::unique_ptr<QWidget> principal;
};

TEST_F(ReceitasTeste, TelaDeRegistro)
{
    nivotest::Roteiro roteiro;
    QPointer<TFrmPessoas> f = ui::mostrarJanela(new TFrmPessoas(*tabela, principal.get()));
    ativar(f);
    EXPECT_EQ(FrmPessoas, f.data());
    EXPECT_TRUE(f->barra()->botao(BotaoBarra::Excluir)->isHidden());
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->controle(QStringLiteral("Nome")))->text(), QStringLiteral("Ana"));

    QTest::mouseClick(f->barra()->botao(BotaoBarra::Novo), Qt::LeftButton);
    auto* nome = qobject_cast<QLineEdit*>(f->controle(QStringLiteral("Nome")));
    auto* cep = qobject_cast<QLineEdit*>(f->controle(QStringLiteral("Cep")));
    ASSERT_TRUE(nome && cep);
    nome->setFocus();
    teclar(nome, QStringLiteral("Bruno"));
    cep->setFocus();
    teclar(cep, QStringLiteral("01310100"));
    // "Salvar" commits the panel's controls through the same source.
    QTest::mouseClick(f->barra()->botao(BotaoBarra::Salvar), Qt::LeftButton);
    EXPECT_EQ(f->barra()->status(), QStringLiteral("Registro Salvo"));
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(
        db().valor(QStringLiteral("SELECT cep FROM pessoas WHERE nome = ?"), {QStringLiteral("Bruno")}).toString(),
        QStringLiteral("01.310-100"));
    EXPECT_TRUE(roteiro.textos().isEmpty());

    // "Sair" closes it, the window is freed and the global forgets it.
    QTest::mouseClick(f->barra()->botao(BotaoBarra::Sair), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(FrmPessoas, nullptr);
}

TEST_F(ReceitasTeste, Livro)
{
    nivotest::Roteiro roteiro;
    QPointer<TFrmLivro> f = ui::mostrarJanela(new TFrmLivro(*tabela, principal.get()));
    ativar(f);
    ui::GradeDados* grade = f->grade();
    grade->setFocus();

    // F1 then Esc: nothing written.
    QTest::keyClick(grade, Qt::Key_F1);
    EXPECT_EQ(tabela->state(), db::Estado::Insercao);
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(linhas(), 1);

    // F1 then F3 from the filter box beside the grid: the row is saved.
    QTest::keyClick(grade, Qt::Key_F1);
    f->filtro()->setFocus();
    QTest::keyClick(f->filtro(), Qt::Key_F3);
    EXPECT_EQ(tabela->state(), db::Estado::Navegacao);
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(grade->model()->rowCount(), 2);

    // F5 deletes the current row.
    QTest::keyClick(grade, Qt::Key_F5);
    EXPECT_EQ(linhas(), 1);
    EXPECT_FALSE(db().valor(QStringLiteral("SELECT nome FROM pessoas WHERE nome = ?"), {QStringLiteral("Nova pessoa")})
                     .isValid());
    EXPECT_TRUE(roteiro.textos().isEmpty());
    f->close();
}

} // namespace
