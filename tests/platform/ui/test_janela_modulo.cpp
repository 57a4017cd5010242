// The module window base and the latest-instance holder: a module form is a
// window of its own with its title, fixed size and white background, centred
// on the window of its parent the first time it shows; shown without waiting,
// it is freed when it closes. The holder keeps a form's global naming the
// newest instance still open, whatever the order the instances close in.
#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class TFrmTeste : public ui::JanelaModulo {
public:
    explicit TFrmTeste(QWidget* pai = nullptr, QSize tamanho = QSize(300, 200))
        : JanelaModulo(pai, QStringLiteral("FrmTeste"), QStringLiteral("Cadastro de Teste"), tamanho)
    {}
};

// The centre the window should have: the centre of the parent's window.
QPoint centroEsperado(const QWidget& janela, const QWidget& pai)
{
    return pai.window()->frameGeometry().center() - QPoint(janela.width() / 2, janela.height() / 2);
}

class JanelaModuloTeste : public ::testing::Test {
public:
    void SetUp() override
    {
        principal = std::make_unique<QWidget>();
        principal->setGeometry(120, 80, 900, 640);
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
    }
    void TearDown() override { principal.reset(); }

    std::unique_ptr<QWidget> principal;
};

TEST_F(JanelaModuloTeste, JanelaPropriaDeTamanhoFixoEFundoBranco)
{
    TFrmTeste f(principal.get());
    EXPECT_TRUE(f.isWindow());
    EXPECT_EQ(f.parentWidget(), principal.get());
    EXPECT_EQ(f.objectName(), QStringLiteral("FrmTeste"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Teste"));
    EXPECT_EQ(f.minimumSize(), QSize(300, 200));
    EXPECT_EQ(f.maximumSize(), QSize(300, 200));
    const Qt::WindowFlags b = f.windowFlags();
    EXPECT_TRUE(b.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(b.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(b.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(f.autoFillBackground());

    // No size given: the layout decides and the window can be resized.
    TFrmTeste livre(principal.get(), QSize());
    EXPECT_NE(livre.minimumSize(), livre.maximumSize());
}

TEST_F(JanelaModuloTeste, CentradaNaJanelaDoPaiAoAparecerAPrimeiraVez)
{
    // Its parent may be any widget of the main window.
    auto* interno = new QWidget(principal.get());
    interno->setGeometry(10, 10, 50, 50);
    TFrmTeste f(interno);
    f.move(0, 0);
    f.show();
    EXPECT_EQ(f.pos(), centroEsperado(f, *principal));
    EXPECT_NE(f.pos(), QPoint(0, 0));

    // Shown again after being hidden: where the clerk left it.
    f.move(5, 7);
    f.hide();
    f.show();
    EXPECT_EQ(f.pos(), QPoint(5, 7));
    f.centrar();
    EXPECT_EQ(f.pos(), centroEsperado(f, *principal));

    // Without a parent it stays where it is put.
    TFrmTeste sozinha;
    sozinha.move(33, 44);
    sozinha.show();
    EXPECT_EQ(sozinha.pos(), QPoint(33, 44));
}

TEST_F(JanelaModuloTeste, ExibidaSemEsperarELiberadaAoFechar)
{
    // Any widget made a window is shown the same way.
    auto* simples = new QWidget(principal.get(), Qt::Window);
    simples->resize(200, 100);
    QPointer<QWidget> ps = ui::mostrarJanela(simples);
    QPointer<TFrmTeste> pf = ui::mostrarJanela(new TFrmTeste(principal.get()));
    for (QWidget* w : {static_cast<QWidget*>(ps), static_cast<QWidget*>(pf)}) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->pos(), centroEsperado(*w, *principal));
    }
    pf->close();
    ps->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pf.isNull());
    EXPECT_TRUE(ps.isNull());
    EXPECT_TRUE(principal->isVisible());
}

// ---- The latest instance ------------------------------------------------------

struct TFrmRegistro;
TFrmRegistro* FrmRegistro = nullptr;

// A form with its global, as every module form has.
struct TFrmRegistro {
    explicit TFrmRegistro(int n) : numero(n), ultima(this, FrmRegistro) {}
    int numero;
    ui::UltimaInstancia<TFrmRegistro> ultima;
};

// The same, without a global.
struct Avulsa {
    ui::UltimaInstancia<Avulsa> ultima{this};
};

TEST(UltimaInstancia, GlobalSegueAMaisNovaAindaAberta)
{
    struct Caso {
        const char* nome;
        std::vector<int> fechamentos; // instances 1, 2, 3 open in that order; these close
        std::vector<int> depois;      // the global after each close (0: nullptr)
    };
    const Caso casos[] = {
        {"da mais nova à mais antiga", {3, 2, 1}, {2, 1, 0}},
        {"da mais antiga à mais nova", {1, 2, 3}, {3, 3, 0}},
        {"a do meio primeiro", {2, 3, 1}, {3, 1, 0}},
        {"a mais nova, depois a mais antiga", {3, 1, 2}, {2, 2, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(FrmRegistro, nullptr);
        std::unique_ptr<TFrmRegistro> forms[3];
        for (int i = 0; i < 3; ++i) {
            forms[i] = std::make_unique<TFrmRegistro>(i + 1);
            ASSERT_EQ(FrmRegistro, forms[i].get());
            EXPECT_EQ(ui::ultima<TFrmRegistro>(), forms[i].get());
        }
        for (size_t k = 0; k < c.fechamentos.size(); ++k) {
            forms[c.fechamentos[k] - 1].reset();
            const int esperado = c.depois[k];
            EXPECT_EQ(FrmRegistro ? FrmRegistro->numero : 0, esperado) << "após fechar " << c.fechamentos[k];
            EXPECT_EQ(ui::ultima<TFrmRegistro>(), FrmRegistro);
        }
    }

    // A new instance opened while older ones are open becomes the latest, and
    // closing it gives the global back.
    auto a = std::make_unique<TFrmRegistro>(1);
    {
        TFrmRegistro b(2);
        EXPECT_EQ(FrmRegistro, &b);
    }
    EXPECT_EQ(FrmRegistro, a.get());
    a.reset();
    EXPECT_EQ(FrmRegistro, nullptr);
}

TEST(UltimaInstancia, SemGlobalEPorClasse)
{
    EXPECT_EQ(ui::ultima<Avulsa>(), nullptr);
    auto a = std::make_unique<Avulsa>();
    auto b = std::make_unique<Avulsa>();
    EXPECT_EQ(ui::ultima<Avulsa>(), b.get());
    // Another class keeps its own list.
    EXPECT_EQ(ui::ultima<TFrmRegistro>(), nullptr);
    b.reset();
    EXPECT_EQ(ui::ultima<Avulsa>(), a.get());

    // The same object held twice (a form and a local around a step) stays
    // registered until its last holder goes.
    {
        ui::UltimaInstancia<Avulsa> outra(a.get());
        auto c = std::make_unique<Avulsa>();
        EXPECT_EQ(ui::ultima<Avulsa>(), c.get());
    }
    EXPECT_EQ(ui::ultima<Avulsa>(), a.get());
    // Nothing registered for a null instance.
    {
        ui::UltimaInstancia<Avulsa> nula(nullptr);
        EXPECT_EQ(ui::ultima<Avulsa>(), a.get());
    }
    a.reset();
    EXPECT_EQ(ui::ultima<Avulsa>(), nullptr);
}

// A window whose fields need more than the screen's height (a wide font, a
// panel opened below the others): its content scrolls, every field keeps its
// height, and the window still fits the screen with its title bar.
TEST(JanelaModuloRolagem, ConteudoMaiorQueATelaRolaSemEspremerOsCampos)
{
    ui::JanelaModulo janela(nullptr, QStringLiteral("FrmLonga"), QStringLiteral("Longa"), {600, 400});
    auto* v = new QVBoxLayout(&janela);
    QList<QLineEdit*> campos;
    for (int i = 0; i < 18; ++i) {
        campos << new QLineEdit(&janela);
        v->addWidget(campos.last());
    }
    auto* painel = new QWidget(&janela);
    auto* vp = new QVBoxLayout(painel);
    for (int i = 0; i < 15; ++i) {
        campos << new QLineEdit(painel);
        vp->addWidget(campos.last());
    }
    painel->hide();
    v->addWidget(painel);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const QRect area = janela.screen()->availableGeometry();
    const auto conferir = [&] {
        EXPECT_LE(janela.height(), area.height() - 32);
        for (QLineEdit* c : campos) {
            // The window's own fields show; the panel's while it is open.
            EXPECT_EQ(c->isVisibleTo(&janela), c->parentWidget() != painel || !painel->isHidden());
            if (c->isVisibleTo(&janela)) {
                EXPECT_GE(c->height(), c->minimumSizeHint().height());
            }
        }
    };
    conferir();
    EXPECT_EQ(janela.rolagem(), nullptr) << "it fits: no scrolling";
    // The panel opened later.
    painel->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    conferir();
    EXPECT_NE(janela.rolagem(), nullptr);
    EXPECT_EQ(campos.first()->window(), &janela);
    // Closed again: the panel hides, the rest still shows.
    painel->hide();
    QCoreApplication::processEvents();
    conferir();
}

} // namespace

// A main window on its screen: a form that would reach past the screen's
// edge opens inside it, a form larger than the screen at its top left.
TEST(JanelaModuloNaTela, FormularioAbreDentroDaTela)
{
    QWidget principal;
    const QRect area = principal.screen()->availableGeometry();
    principal.setGeometry(area.left(), area.top(), 300, 200);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    ASSERT_TRUE(area.contains(principal.frameGeometry()));
    TFrmTeste f(&principal, QSize(area.width() / 2, area.height() / 2));
    f.show();
    EXPECT_TRUE(area.contains(QRect(f.pos(), f.size()))) << f.pos().x() << "," << f.pos().y();
    TFrmTeste grande(&principal, QSize(area.width() + 50, area.height() + 50));
    grande.show();
    EXPECT_EQ(grande.pos(), area.topLeft());
}

// A form laid out on one font, opened on a desktop whose font is wider: the
// window grows to what its layout needs, so no caption or button is squeezed
// below its text; never past the screen, and never smaller than designed.
TEST(JanelaModuloNaTela, CresceParaOTextoCaber)
{
    const QString legenda = QStringLiteral("Importar dados de outra imobiliária e conferir os lançamentos");
    TFrmTeste f(nullptr, QSize(200, 80));
    auto* linha = new QHBoxLayout(&f);
    auto* rotulo = new QLabel(legenda, &f);
    auto* botao = new QPushButton(QStringLiteral("Centralizar"), &f);
    linha->addWidget(rotulo);
    linha->addWidget(botao);
    f.show();
    QCoreApplication::processEvents();
    EXPECT_GE(rotulo->width(), rotulo->fontMetrics().horizontalAdvance(legenda));
    EXPECT_GE(botao->width(), botao->fontMetrics().horizontalAdvance(botao->text()));
    EXPECT_EQ(f.minimumSize(), f.maximumSize()); // still of fixed size
    EXPECT_GE(f.height(), 80);
    const QRect area = f.screen()->availableGeometry();
    EXPECT_LE(f.width(), area.width());

    // A form whose text already fits keeps the size it was designed for.
    TFrmTeste folgada(nullptr, QSize(900, 300));
    auto* l2 = new QHBoxLayout(&folgada);
    l2->addWidget(new QLabel(QStringLiteral("Nome"), &folgada));
    folgada.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(folgada.size(), QSize(900, 300));
}
