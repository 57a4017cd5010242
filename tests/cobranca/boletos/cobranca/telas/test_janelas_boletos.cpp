// The billing form stays where the clerk works: opened over the rent ledger,
// each of its commands ends with the form in front, although the window
// system gave the front to the ledger whenever a box, the account chooser or
// a print closed (as a desktop does when the box's own window goes away).
// And "Escolha o Cedente" answers to OK and Cancelar, Enter and Esc.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/selecaocedente.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/janela_modulo.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "tests/support/janelas_teste.h"
#include "tests/support/roteiro.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace boletoteste;
using nivotest::DialogosComJanelas;

namespace {

class TFrmLivroAluguel : public ui::JanelaModulo {
public:
    explicit TFrmLivroAluguel(QWidget* pai)
        : JanelaModulo(pai, QStringLiteral("FrmControleAluguel"), QStringLiteral("Controle de Aluguéis"), {800, 600})
    {}
};

template <typename B>
class JanelasBoletos : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    Mes mes;
    std::unique_ptr<QWidget> principal;
    QPointer<TFrmLivroAluguel> livro;
    QPointer<TFrmBoletos> form;

    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        mes = faturarMes(this->banco(), conta341(), 4100);
        principal = std::make_unique<QWidget>();
        principal->setWindowTitle(QStringLiteral("Nivo"));
        principal->resize(1000, 700);
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
        // The ledger, then the billing form opened over it (as its slip buttons open it).
        livro = new TFrmLivroAluguel(principal.get());
        ui::exibirJanela(livro);
        form = new TFrmBoletos(livro);
        ui::exibirJanela(form);
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form; }));
    }
    void TearDown() override
    {
        boletos::definirEscolhaCedente({});
        delete form;
        delete livro;
        principal.reset();
        regrasteste::RegrasTeste<B>::TearDown();
    }
    bool formNaFrente()
    {
        return QTest::qWaitFor([this] { return form && QApplication::activeWindow() == form.data(); }, 2000);
    }
};
TYPED_TEST_SUITE(JanelasBoletos, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(JanelasBoletos, GerarBoletosDoMesTerminaComOFormularioNaFrente)
{
    nivotest::Roteiro r;
    DialogosComJanelas d(r, *this->livro);
    // The account chooser closes and the desktop puts the ledger in front.
    boletos::definirEscolhaCedente([&](QWidget*) {
        d.entregarAFrente();
        return std::optional<int>(this->mes.conta);
    });
    r.digitar(QStringLiteral("01/07/2025"), QStringLiteral("Informe a data inicial desejada para gerar os boletos"))
        .digitar(QStringLiteral("31/07/2025"), QStringLiteral("Informe a data final desejada para gerar os boletos"));
    this->form->botaoAlugueis()->click();
    EXPECT_FALSE(r.mensagens().isEmpty()); // the summary of the run
    EXPECT_TRUE(this->formNaFrente()) << "ativa: "
                                      << (QApplication::activeWindow()
                                              ? QApplication::activeWindow()->windowTitle().toStdString()
                                              : std::string("nenhuma"));
}

TYPED_TEST(JanelasBoletos, ErroAoGerarARemessaTerminaComOFormularioNaFrente)
{
    nivotest::Roteiro r;
    DialogosComJanelas d(r, *this->livro);
    r.digitar(QString(), QStringLiteral("Informe o número do arquivo"));
    this->form->botaoRemessa()->click();
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("O número do arquivo de remessa não foi informado")));
    EXPECT_TRUE(this->formNaFrente());
}

TYPED_TEST(JanelasBoletos, RelatorioDaRemessaTerminaComOFormularioNaFrente)
{
    nivotest::Roteiro r;
    DialogosComJanelas d(r, *this->livro);
    const QString pdf = this->pasta.filePath(QStringLiteral("relatorio.pdf"));
    r.digitar(QStringLiteral("3"), QStringLiteral("Informe o número do arquivo"))
        .digitar(QStringLiteral("4100"))
        .digitar(QStringLiteral("4101"))
        .arquivo(this->pasta.filePath(QStringLiteral("itau.rem")))
        .sim(QStringLiteral("Deseja imprimir o relatório de remessa?"))
        .destino(DestinoImpressao::Pdf)
        .arquivo(pdf);
    this->form->botaoRemessa()->click();
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(this->pasta.filePath(QStringLiteral("itau.rem"))));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(this->formNaFrente());
}

// The real chooser, driven by the keys and buttons a clerk uses.
template <typename B>
class EscolhaCedente : public regrasteste::RegrasTeste<B> {
public:
    void TearDown() override
    {
        boletos::definirEscolhaCedente({});
        regrasteste::RegrasTeste<B>::TearDown();
    }
    // Runs the chooser with `acao` done to it once it shows.
    std::optional<int> escolher(const std::function<void(TFrmSelecaoCedente&)>& acao, QWidget* pai = nullptr)
    {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TFrmSelecaoCedente*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            visto = true;
            acao(*f);
        });
        const auto r = boletos::escolherCedente(pai);
        EXPECT_TRUE(visto);
        return r;
    }
};
TYPED_TEST_SUITE(EscolhaCedente, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(EscolhaCedente, OkECancelarEnterEEsc)
{
    const Mes m = faturarMes(this->banco(), conta341(), 4100);
    // The window shows its buttons and is wide enough for its title.
    bool conferido = false;
    this->escolher([&](TFrmSelecaoCedente& f) {
        conferido = true;
        ASSERT_NE(f.botaoOk(), nullptr);
        ASSERT_NE(f.botaoCancelar(), nullptr);
        EXPECT_EQ(f.botaoOk()->text(), u"OK");
        EXPECT_EQ(f.botaoCancelar()->text(), u"Cancelar");
        EXPECT_TRUE(f.botaoOk()->isVisible());
        EXPECT_TRUE(f.botaoCancelar()->isVisible());
        QFont titulo = QApplication::font();
        titulo.setBold(true);
        EXPECT_GE(f.width(), QFontMetrics(titulo).horizontalAdvance(f.windowTitle()) + 150)
            << "a barra de título corta \"Escolha o Cedente\"";
        f.botaoCancelar()->click();
    });
    EXPECT_TRUE(conferido);

    struct Caso {
        const char* nome;
        std::function<void(TFrmSelecaoCedente&)> acao;
        bool escolhe;
    };
    const Caso casos[] = {
        {"Enter na lista", [](TFrmSelecaoCedente& f) { QTest::keyClick(f.comboContas(), Qt::Key_Return); }, true},
        {"Enter do teclado numérico", [](TFrmSelecaoCedente& f) { QTest::keyClick(f.comboContas(), Qt::Key_Enter); },
         true},
        {"OK", [](TFrmSelecaoCedente& f) { f.botaoOk()->click(); }, true},
        {"Esc", [](TFrmSelecaoCedente& f) { QTest::keyClick(f.comboContas(), Qt::Key_Escape); }, false},
        {"Cancelar", [](TFrmSelecaoCedente& f) { f.botaoCancelar()->click(); }, false},
        {"botão fechar da janela", [](TFrmSelecaoCedente& f) { f.close(); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = this->escolher([&](TFrmSelecaoCedente& f) {
            f.comboContas()->setFocus();
            f.comboContas()->setValorChave(m.conta);
            c.acao(f);
        });
        if (c.escolhe)
            EXPECT_EQ(r, std::optional<int>(m.conta));
        else
            EXPECT_EQ(r, std::nullopt);
    }
    // The only account comes chosen: Enter or OK takes it at once.
    EXPECT_EQ(this->escolher([](TFrmSelecaoCedente& f) { QTest::keyClick(f.comboContas(), Qt::Key_Return); }),
              std::optional<int>(m.conta));
    EXPECT_EQ(this->escolher([](TFrmSelecaoCedente& f) { f.botaoOk()->click(); }), std::optional<int>(m.conta));
    // With two accounts none comes chosen, and OK with none chosen chooses none.
    gravarConta(this->banco(), conta748());
    if (this->dm->TblCfgBoletos->active())
        this->dm->TblCfgBoletos->refresh();
    EXPECT_EQ(this->escolher([](TFrmSelecaoCedente& f) { f.botaoOk()->click(); }), std::nullopt);
}

} // namespace
