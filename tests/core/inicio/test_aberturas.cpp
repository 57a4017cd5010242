// The openers: every one the program registers refuses a user below its
// module's level before its form is built, and builds its form for a user
// with the level; the typed openers pass their parameters on, are absent
// while unfilled, and are what the information panel's double clicks run.
// And the modules' save rules the tests register are the program's.
#include "core/aberturas.h"
#include "core/main_modulos.h"
#include "core/painel_informacoes.h"
#include "core/principal.h"
#include "modelo/dm_regras.h"
#include "modelo/sessao.h"
#include "platform/db/table.h"
#include "platform/os/programa.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/fonte_dados.h"
#include "tests/core/inicio/apoio.h"
#include "tests/support/modulos_teste.h"
#include "tests/support/roteiro.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <functional>

using namespace inicioteste;

namespace {

// Closes a window as the clerk does; a record the opener left with changes
// (a new lot with its buyer set) is asked about first: "Não" drops it.
void fechar(QWidget* janela, nivotest::Roteiro& r)
{
    for (ui::BarraRegistro* barra : janela->findChildren<ui::BarraRegistro*>())
        if (barra->fonte().editando() && barra->fonte().tabela().modified())
            r.nao(ui::BarraRegistro::PerguntaSair);
    janela->close();
}

class AberturasTeste : public PorBackend<dmteste::Sqlite> {
protected:
    void SetUp() override
    {
        PorBackend::SetUp();
        if (IsSkipped())
            return;
        abrirDm();
        programa::definirDiretorioPrograma(amb->pastaPrograma());
        registrarModulos();
        sessao::entrar({criarUsuario(QStringLiteral("Ana"), QString(), 5), QStringLiteral("Ana"), 5, false});
    }
    void TearDown() override
    {
        aberturas::abrirControleAluguel.esvaziar();
        aberturas::abrirParcelamento.esvaziar();
        fecharFormularios();
        programa::definirDiretorioPrograma({});
        Base::TearDown();
    }

    // The visible windows besides those the test had before.
    QList<QWidget*> novasJanelas(const QList<QWidget*>& antes) const
    {
        QList<QWidget*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w))
                l << w;
        return l;
    }
    void fecharFormularios()
    {
        nivotest::Roteiro r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                fechar(w, r);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The panels of a window that are closed while it shows: group boxes hidden
// in a part of the window that shows (not a tab page that is not the current
// one, nor a window of their own).
QList<QGroupBox*> paineisFechados(QWidget* janela)
{
    QList<QGroupBox*> r;
    for (QGroupBox* g : janela->findChildren<QGroupBox*>()) {
        QWidget* pai = g->parentWidget();
        if (g->isWindow() || g->window() != janela || !g->isHidden() || !pai || qobject_cast<QStackedWidget*>(pai))
            continue;
        if (pai == janela || pai->isVisibleTo(janela))
            r << g;
    }
    return r;
}

struct Caso {
    QString nome;
    QString modulo;
    std::function<aberturas::Resultado(QWidget*)> abrir;
};

// Every opener the program's modules registered and filled in.
QList<Caso> aberturasRegistradas()
{
    QList<Caso> casos;
    for (const QString& nome : aberturas::nomes()) {
        const aberturas::Abertura* a = aberturas::achar(nome);
        if (a && a->criar)
            casos.append({nome, a->modulo, [nome](QWidget* pai) { return aberturas::abrir(nome, pai); }});
    }
    for (aberturas::detalhe::BaseTipada* t : aberturas::tipadas())
        if (t->disponivel())
            casos.append({t->nome(), t->modulo(), [t](QWidget* pai) { return t->abrirSemParametros(pai); }});
    return casos;
}

TEST_F(AberturasTeste, CadaAberturaRecusaSemONivelAntesDeMontarOFormulario)
{
    const QList<Caso> casos = aberturasRegistradas();
    // The shell's own screens at least: import/export, the action log, the settings.
    ASSERT_GE(casos.size(), 3);
    QWidget pai;
    pai.show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        const QList<QWidget*> antes = QApplication::topLevelWidgets();
        nivotest::Roteiro r;

        // One level above the user's: refused, and no window was made.
        definirNivel(c.modulo, 6);
        EXPECT_EQ(c.abrir(&pai), aberturas::Resultado::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Sem permissões para acessar este recurso")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), antes.size());

        // At the user's level: one new form, shown.
        r.limparRegistro();
        definirNivel(c.modulo, 5);
        EXPECT_EQ(c.abrir(&pai), aberturas::Resultado::Aberto);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
        const QList<QWidget*> novas = novasJanelas(antes);
        ASSERT_EQ(novas.size(), 1);
        fechar(novas.first(), r);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every window a clerk opens from the main window, on a font wider than the
// one the windows were laid out on (a desktop's font may well be): no text is
// cut, on any page of its tabs nor in any panel it opens later, and the window
// still fits a 1366 x 768 screen.
TEST_F(AberturasTeste, NenhumTextoCortadoEmCadaJanela)
{
    const QFont antiga = QApplication::font();
    QFont larga = antiga;
    larga.setPointSizeF(antiga.pointSizeF() * 1.25);
    QApplication::setFont(larga);
    const auto restaurar = qScopeGuard([&] { QApplication::setFont(antiga); });
    QWidget pai;
    pai.show();
    for (const Caso& c : aberturasRegistradas()) {
        SCOPED_TRACE(c.nome.toStdString());
        const QList<QWidget*> antes = QApplication::topLevelWidgets();
        nivotest::Roteiro r;
        definirNivel(c.modulo, 5);
        ASSERT_EQ(c.abrir(&pai), aberturas::Resultado::Aberto);
        QCoreApplication::processEvents();
        for (QWidget* janela : novasJanelas(antes)) {
            EXPECT_LE(janela->width(), 1366);
            EXPECT_LE(janela->height(), 768 - 32);
            // Each page of each tab, shown in turn.
            QList<QTabWidget*> abas = janela->findChildren<QTabWidget*>();
            QStringList cortados = textosCortados(janela);
            for (QTabWidget* a : abas)
                for (int i = 0; i < a->count(); ++i) {
                    a->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    cortados << textosCortados(janela);
                }
            // Each panel the window opens later ("Localizar", a lot's plan,
            // a property's photos ...), opened in turn as its button does.
            for (QGroupBox* painel : paineisFechados(janela)) {
                painel->show();
                QCoreApplication::processEvents();
                for (const QString& c : textosCortados(janela))
                    cortados << QStringLiteral("%1 \"%2\" aberto (janela %3 x %4): %5")
                                    .arg(painel->title(), painel->objectName())
                                    .arg(janela->width())
                                    .arg(janela->height())
                                    .arg(c);
                painel->hide();
                QCoreApplication::processEvents();
            }
            cortados.removeDuplicates();
            EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QLatin1Char('\n')).toStdString();
            fechar(janela, r);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AberturasTeste, AberturaTipadaPassaOsParametrosESoDepoisDoNivel)
{
    nivotest::Roteiro r;
    // Unfilled: absent, silently.
    aberturas::abrirControleAluguel.esvaziar();
    EXPECT_FALSE(aberturas::abrirControleAluguel);
    EXPECT_EQ(aberturas::abrirControleAluguel(nullptr, 7), aberturas::Resultado::Indisponivel);
    EXPECT_TRUE(r.mensagens().isEmpty());

    QList<int> imoveis;
    aberturas::abrirControleAluguel.preencher(QStringLiteral("Aluguéis"), aberturas::Exibicao::Modal,
                                              [&](QWidget* pai, int imovel) -> QWidget* {
                                                  imoveis << imovel;
                                                  return new FormTeste(pai);
                                              });
    removerNivel(QStringLiteral("Aluguéis"));
    EXPECT_EQ(aberturas::abrirControleAluguel(nullptr, 7), aberturas::Resultado::Recusado);
    EXPECT_TRUE(imoveis.isEmpty());
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Sem permissões para acessar este recurso")});

    r.limparRegistro();
    definirNivel(QStringLiteral("Aluguéis"), 1);
    EXPECT_EQ(aberturas::abrirControleAluguel(nullptr, 7), aberturas::Resultado::Aberto);
    EXPECT_EQ(imoveis, QList<int>{7});
    ASSERT_TRUE(FormTeste::ultimo);
    EXPECT_TRUE(FormTeste::ultimo->isVisible());
    EXPECT_EQ(FormTeste::ultimo->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// The panel's double clicks run the typed openers through the main window.
TEST_F(AberturasTeste, PainelAbreOsLivrosPelasAberturas)
{
    nivotest::Roteiro r;
    TFrmPrincipal j;
    j.show();
    TPainelInformacoes* painel = j.findChild<TPainelInformacoes*>();
    ASSERT_NE(painel, nullptr);
    // Unfilled: nothing visible happens.
    emit painel->abrirAlugueis(12);
    emit painel->abrirParcelamento(3, QStringLiteral("B"), 9);
    EXPECT_TRUE(r.mensagens().isEmpty());

    QStringList pedidos;
    aberturas::abrirControleAluguel.preencher(QStringLiteral("Aluguéis"), aberturas::Exibicao::Janela,
                                              [&](QWidget*, int imovel) -> QWidget* {
                                                  pedidos << QStringLiteral("aluguel %1").arg(imovel);
                                                  return nullptr;
                                              });
    aberturas::abrirParcelamento.preencher(
        QStringLiteral("Parcelamentos"), aberturas::Exibicao::Janela,
        [&](QWidget*, int loteamento, QString quadra, int lote) -> QWidget* {
            pedidos << QStringLiteral("lote %1 %2 %3").arg(loteamento).arg(quadra).arg(lote);
            return nullptr;
        });
    definirNivel(QStringLiteral("Aluguéis"), 5);
    definirNivel(QStringLiteral("Parcelamentos"), 6);
    emit painel->abrirAlugueis(12);
    emit painel->abrirParcelamento(3, QStringLiteral("B"), 9);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("aluguel 12")});
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Sem permissões para acessar este recurso")});
}

// The tests' data modules hang the same modules' rules as the program's.
TEST(RegistroDeRegras, TestesRegistramAsRegrasDeCadaModuloDoPrograma)
{
    auto registradosPor = [](const std::function<void()>& registrar) {
        for (const QString& m : regras::modulos())
            regras::retirar(m);
        registrar();
        QStringList l = regras::modulos();
        l.sort();
        return l;
    };
    const QStringList doPrograma = registradosPor(registrarModulos);
    const QStringList dosTestes = registradosPor(nivotest::registrarRegrasDosModulos);
    EXPECT_FALSE(doPrograma.isEmpty());
    EXPECT_EQ(dosTestes, doPrograma);
}

} // namespace
