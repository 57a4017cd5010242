// The settings form's own life and its parameter row: the tabs in their
// order, the row created on an empty table and posted on "Ok" and on close, a
// failed post shown (and the choice to close without it), the panels, the
// collection letter kept as RTF.
#include "core/aberturas.h"
#include "core/configuracoes_listas.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/rtf.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/editor_rtf.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "tests/support/config_teste.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

using namespace configteste;
using Aba = TFrmConfiguracoes::Aba;

template <typename B>
class Parametros : public ConfigTeste<B> {
public:
    db::Table& tbl() { return *this->dm->TblConfiguracoes; }
    double numero(const char* coluna)
    {
        return this->valor(QStringLiteral("SELECT %1 FROM configuracoes").arg(QLatin1String(coluna))).toDouble();
    }
};
TYPED_TEST_SUITE(Parametros, Backends, NomesBackends);

TYPED_TEST(Parametros, LinhaCriadaNaTabelaVaziaEGravadaAoFechar)
{
    this->banco().executar(QStringLiteral("DELETE FROM configuracoes"));
    this->tbl().refresh();
    ASSERT_EQ(this->contar(QStringLiteral("configuracoes")), 0);

    TFrmConfiguracoes& f = this->abrir();
    // Shown: the row is being created, not yet written.
    EXPECT_EQ(this->tbl().state(), db::Estado::Insercao);
    EXPECT_EQ(this->contar(QStringLiteral("configuracoes")), 0);
    EXPECT_EQ(f.abas()->currentIndex(), 0);

    clicar(this->template achar<QToolButton>("Image3"));
    digitar(this->template achar<ui::EditNumero>("Juros"), QStringLiteral("2,5"));
    digitar(this->template achar<ui::EditNumero>("Multa_dias"), QStringLiteral("3"));
    clicar(this->template achar<QCheckBox>("AluguelAdiantado"));

    nivotest::Roteiro roteiro;
    EXPECT_TRUE(f.close());
    EXPECT_EQ(this->contar(QStringLiteral("configuracoes")), 1);
    EXPECT_DOUBLE_EQ(this->numero("juros"), 2.5);
    EXPECT_DOUBLE_EQ(this->numero("multa_dias"), 3);
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    this->tbl().refresh();
    EXPECT_TRUE(this->tbl().campo(QStringLiteral("AluguelAdiantado")).asBoolean());
    // Not logged: the table has no code.
    EXPECT_TRUE(this->log(QStringLiteral("TblConfiguracoes")).isEmpty());
}

TYPED_TEST(Parametros, OkGravaEVoltaAosPaineisComALinhaEmEdicao)
{
    TFrmConfiguracoes& f = this->abrir();
    ASSERT_EQ(this->tbl().state(), db::Estado::Edicao);
    clicar(this->template achar<QToolButton>("Image3"));
    EXPECT_TRUE(f.painelParametros()->isVisible());
    EXPECT_FALSE(f.painelDados()->isVisible());
    EXPECT_FALSE(f.painelMenu()->isVisible());

    f.abas()->setCurrentIndex(int(Aba::MultaMoratoria));
    digitar(this->template achar<ui::EditNumero>("Multa"), QStringLiteral("10"));
    // Other screens see the old value until "Ok".
    EXPECT_DOUBLE_EQ(this->numero("multa"), 2);
    clicar(f.botaoOk(Aba::MultaMoratoria));
    EXPECT_DOUBLE_EQ(this->numero("multa"), 10);
    EXPECT_FALSE(f.painelParametros()->isVisible());
    EXPECT_TRUE(f.painelDados()->isVisible());
    EXPECT_TRUE(f.painelMenu()->isVisible());
    EXPECT_EQ(this->tbl().state(), db::Estado::Edicao);
    EXPECT_EQ(this->contar(QStringLiteral("configuracoes")), 1);

    // Closing with the window's button posts just as "Ok" does.
    digitar(this->template achar<ui::EditNumero>("Juros"), QStringLiteral("1,75"));
    EXPECT_TRUE(f.close());
    EXPECT_DOUBLE_EQ(this->numero("juros"), 1.75);
}

TYPED_TEST(Parametros, FalhaAoGravarEMostradaENadaSePerdeSemOConsentimento)
{
    TFrmConfiguracoes& f = this->abrir();
    digitar(this->template achar<ui::EditNumero>("Juros"), QStringLiteral("4"));
    this->banco().setSomenteLeitura(true);
    {
        nivotest::Roteiro roteiro;
        roteiro.nao(); // "close anyway?": no
        EXPECT_FALSE(f.close());
        ASSERT_EQ(roteiro.registro().size(), 2);
        EXPECT_EQ(roteiro.registro().at(0).tipo, QStringLiteral("erro"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(this->tbl().state(), db::Estado::Edicao);
        EXPECT_DOUBLE_EQ(this->tbl().campo(QStringLiteral("Juros")).asFloat(), 4);
    }
    {
        nivotest::Roteiro roteiro;
        EXPECT_FALSE(f.okParametros()); // "Ok": the error, and the panel stays
        EXPECT_EQ(roteiro.registro().size(), 1);
    }
    {
        nivotest::Roteiro roteiro;
        roteiro.sim();
        EXPECT_TRUE(f.close());
    }
    this->banco().setSomenteLeitura(false);
    EXPECT_DOUBLE_EQ(this->numero("juros"), 1);
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
}

// A rate that is not a number is refused naming the field as the tab shows it.
TYPED_TEST(Parametros, ValorInvalidoNomeadoPelaLegenda)
{
    TFrmConfiguracoes& f = this->abrir();
    digitar(this->template achar<ui::EditNumero>("Multa_diaria"), QStringLiteral("dez"));
    nivotest::Roteiro roteiro;
    EXPECT_FALSE(f.okParametros());
    ASSERT_FALSE(roteiro.mensagens().isEmpty());
    EXPECT_TRUE(roteiro.mensagens().front().contains(QStringLiteral("\"Taxa de Juros (diária)\"")))
        << roteiro.mensagens().front().toStdString();
    EXPECT_FALSE(roteiro.mensagens().front().contains(QStringLiteral("Multa_diaria")));
    roteiro.limparRegistro();
    digitar(this->template achar<ui::EditNumero>("Multa_diaria"), QStringLiteral("0,1"));
    EXPECT_TRUE(f.okParametros());
}

TYPED_TEST(Parametros, CartaDeCobrancaGuardadaComoRtf)
{
    const QString antes = this->valor(QStringLiteral("SELECT instrucoescarta FROM configuracoes")).toString();
    ASSERT_FALSE(rtf::ehRtf(antes)); // the updater's default is plain text
    TFrmConfiguracoes& f = this->abrir();
    auto* carta = this->template achar<ui::EditorRtf>("DBRichEdit3");
    ASSERT_NE(carta, nullptr);
    // Shown as it is; showing writes nothing.
    EXPECT_EQ(carta->textoPlano(), rtf::textoPlano(antes));
    EXPECT_FALSE(this->tbl().modified());

    QTextCursor c = carta->texto()->textCursor();
    c.movePosition(QTextCursor::End);
    carta->texto()->setTextCursor(c);
    digitar(carta, QStringLiteral("Atenciosamente, a gerência."), false);
    clicar(f.botaoOk(Aba::Carta));
    const QString depois = this->valor(QStringLiteral("SELECT instrucoescarta FROM configuracoes")).toString();
    EXPECT_TRUE(rtf::ehRtf(depois));
    EXPECT_TRUE(rtf::textoPlano(depois).endsWith(QStringLiteral("Atenciosamente, a gerência.")));
    EXPECT_TRUE(rtf::textoPlano(depois).startsWith(rtf::textoPlano(antes).left(20)));
}

// The form's structure and its lists: the backend changes nothing here.
template <typename B>
class Estrutura : public ConfigTeste<B> {};
using SoSqlite = ::testing::Types<dmteste::Sqlite>;
TYPED_TEST_SUITE(Estrutura, SoSqlite, NomesBackends);

TYPED_TEST(Estrutura, AbasNaOrdemEOkOndeCabe)
{
    TFrmConfiguracoes& f = this->abrir();
    const QStringList titulos = {"Juros",
                                 "Multa Moratória",
                                 "Instruções de Pagamento",
                                 "Modelos de Contrato",
                                 "Caixa",
                                 "Condomínios",
                                 "Diversos",
                                 "Boleto Bancário",
                                 "Margens Boleto Matricial",
                                 "Carta de Cobrança",
                                 "Configuração de E-mail"};
    ASSERT_EQ(f.abas()->count(), titulos.size());
    for (int i = 0; i < titulos.size(); ++i) {
        EXPECT_EQ(f.abas()->tabText(i), titulos.at(i));
        const bool semOk = i == int(Aba::Condominios) || i == int(Aba::Margens) || i == int(Aba::Email);
        EXPECT_EQ(f.botaoOk(Aba(i)) == nullptr, semOk) << titulos.at(i).toStdString();
        if (!semOk) {
            EXPECT_EQ(f.botaoOk(Aba(i))->text(), QStringLiteral("Ok"));
        }
    }
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configurações"));
    EXPECT_EQ(f.size(), QSize(792, 566));
    EXPECT_FALSE(f.painelParametros()->isVisible());
    // Without the other modules' forms installed, their buttons wait disabled.
    EXPECT_FALSE(this->template achar<QToolButton>("Image1")->isEnabled());
    EXPECT_FALSE(this->template achar<QPushButton>("Button9")->isEnabled());
    // The instructions' font button and the grids' captions.
    EXPECT_EQ(this->template achar<QToolButton>("SpeedButton1")->text(), QStringLiteral("Formatar Fonte"));
    for (const char* titulo : {"Status do Imóvel", "Modalidade do Imóvel", "Categoria do Imóvel", "Tipo do Imóvel"}) {
        bool achou = false;
        for (auto* g : f.painelDados()->findChildren<QGroupBox*>())
            achou = achou || g->title() == QString::fromUtf8(titulo);
        EXPECT_TRUE(achou) << titulo;
    }
    nivotest::Roteiro roteiro;
    f.close();
}

TYPED_TEST(Estrutura, AberturasInstaladasAbremOsOutrosFormularios)
{
    QStringList abertos;
    // The openers as their modules would register them (a level the test's
    // user has); the forms themselves are not built here.
    auto instalar = [&](const QString& nome, const QString& aberto) {
        aberturas::registrar({nome, QStringLiteral("Configurações"), aberturas::Exibicao::Janela,
                              [&abertos, aberto](QWidget*) -> QWidget* {
                                  abertos << aberto;
                                  return nullptr;
                              }});
    };
    instalar(aberturas::nome::Corretores, QStringLiteral("corretores"));
    instalar(aberturas::nome::MargensMatricial, QStringLiteral("margens"));
    TFrmConfiguracoes& f = this->abrir();
    clicar(this->template achar<QToolButton>("Image1"));
    clicar(this->template achar<QPushButton>("Button9"));
    aberturas::retirar(aberturas::nome::Corretores);
    aberturas::retirar(aberturas::nome::MargensMatricial);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("corretores"), QStringLiteral("margens")}));
    nivotest::Roteiro roteiro;
    f.close();
}

TYPED_TEST(Estrutura, ListasInserirCancelarEAtualizar)
{
    // An empty status list (a new database has status 1).
    this->banco().executar(QStringLiteral("DELETE FROM status"));
    this->dm->TblStatus->refresh();
    TFrmConfiguracoes& f = this->abrir();
    configuracoes::PainelListas* listas = f.painelDados();
    db::Table& status = *this->dm->TblStatus;
    db::Table& tipos = *this->dm->TblClassificacao;
    // "Inserir" of the status grid's menu, a name typed in the grid, the row left: posted.
    listas->menu(configuracoes::PainelListas::Status)->actions().at(0)->trigger();
    ASSERT_EQ(status.state(), db::Estado::Insercao);
    status.campo(QStringLiteral("Status")).setAsString(QStringLiteral("Disponível"));
    ASSERT_TRUE(listas->fonte(configuracoes::PainelListas::Status).salvar());
    EXPECT_EQ(this->valor(QStringLiteral("SELECT status FROM status")).toString(), QStringLiteral("Disponível"));
    // "Cancelar" drops a row being typed.
    listas->menu(configuracoes::PainelListas::Status)->actions().at(0)->trigger();
    status.campo(QStringLiteral("Status")).setAsString(QStringLiteral("Vendido"));
    listas->menu(configuracoes::PainelListas::Status)->actions().at(1)->trigger();
    EXPECT_EQ(status.state(), db::Estado::Navegacao);
    EXPECT_EQ(this->contar(QStringLiteral("status")), 1);

    // "Atualizar" re-reads status, modality and category, not the type list:
    // rows another station added show only in the lists re-read.
    auto outra = this->amb->conectar();
    outra->executar(QStringLiteral("INSERT INTO status (status) VALUES (?)"), {QStringLiteral("Alugado")});
    outra->executar(QStringLiteral("INSERT INTO classificacao (tipo) VALUES (?)"), {QStringLiteral("Casa")});
    ASSERT_EQ(status.recordCount(), 1);
    ASSERT_EQ(tipos.recordCount(), 0);
    clicar(this->template achar<QToolButton>("Image4"));
    EXPECT_EQ(status.recordCount(), 2);
    EXPECT_EQ(tipos.recordCount(), 0);
    nivotest::Roteiro roteiro;
    f.close();
}
