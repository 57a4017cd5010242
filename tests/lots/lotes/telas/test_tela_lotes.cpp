// The lot register, the subdivision register, the lot map and the measures
// screen offscreen, driven as a clerk does: a subdivision chosen, the search
// by status code, a plan generated from the panel, a refused delete; lots
// made in bulk twice; the map of a subdivision with and without lots.
#include "core/aberturas.h"
#include "core/cep_maiusculas.h"
#include "lots/carne_lote/carne_lote.h"
#include "lots/loteamentos/loteamentos.h"
#include "lots/loteamentos/loteamentos_regras.h"
#include "lots/loteamentos/mapeamento.h"
#include "lots/loteamentos/mapeamento_regras.h"
#include "lots/lotes/gerador_parcelas.h"
#include "lots/lotes/lotes.h"
#include "lots/lotes/medidas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/navegador.h"
#include "tests/support/config_teste.h"
#include "tests/lots/lotes/lotes_teste.h"
#include "tests/rentals/cadastros/base_cep_teste.h"
#include "tests/support/util.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <optional>

using namespace configteste;
using namespace lotesteste;

namespace {

// Holds two subdivisions with lots that differ in block, number and status, so that a filter that
// drops one of its conditions shows a wrong set of codes. The rows go in by statement, and the
// screen under test is kept in the fixture.
template <typename B>
class TelaLotes : public ConfigTeste<B> {
public:
    void SetUp() override
    {
        ConfigTeste<B>::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function; without
        // this check the statements below would run with no database ready.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        // Code 3 is left out on purpose of the list, so that a status's position and its code
        // differ: the third name has code 4.
        b.executar(QStringLiteral("DELETE FROM status"));
        b.executar(QStringLiteral("INSERT INTO status (codigo, status) VALUES (1, 'Vendido'), (2, 'Vendendo'), "
                                  "(4, 'Suspenso')"));
        criarLoteamento(b, 3, QStringLiteral("Jardim"));
        criarLote(b, 45, 3, QStringLiteral("B"), 7, 1);
        criarLote(b, 46, 3, QStringLiteral("B"), 8, 4);
        criarLote(b, 47, 3, QStringLiteral("C"), 1, 4);
        criarLoteamento(b, 4, QStringLiteral("Outro"));
        // Same block, number and status as lot 46 but in the other subdivision: a search that
        // forgets the subdivision would show both.
        criarLote(b, 48, 4, QStringLiteral("B"), 8, 4);
        // The tables are already open and do not see rows written by statement until they are
        // refreshed.
        for (db::Table* t : {this->dm->TblLotes, this->dm->TblLoteamento, this->dm->TblStatus})
            t->refresh();
    }
    void TearDown() override
    {
        // The screen works on the data module's tables, so it is destroyed before the base class
        // takes its own things down.
        telaLotes.reset();
        ConfigTeste<B>::TearDown();
    }
    TFrmLotes& abrirLotes()
    {
        // The new screen is built before the assignment destroys the old one. A test that opens
        // several in turn resets the pointer itself, so that two never share the tables.
        telaLotes = std::make_unique<TFrmLotes>();
        telaLotes->show();
        return *telaLotes;
    }
    // The window active, as on the clerk's desk: focus moves deliver their events.
    void ativar(QWidget& w)
    {
        w.activateWindow();
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Gives the codes of the rows that the table's present filter lets through, sorted so that the
    // screen's order does not matter. It walks the cursor to the end, so a test must locate its
    // lot again before acting on the current one.
    QList<int> codigosMostrados()
    {
        QList<int> r;
        db::Table& t = *this->dm->TblLotes;
        for (t.first(); !t.eof(); t.next())
            r << t.campo(campos::Lotes_::Codigo).asInteger();
        std::sort(r.begin(), r.end());
        return r;
    }
    std::unique_ptr<TFrmLotes> telaLotes;
};
TYPED_TEST_SUITE(TelaLotes, Backends, NomesBackends);

TYPED_TEST(TelaLotes, LoteamentoEscolhidoEPesquisaPeloCodigoDoStatus)
{
    TFrmLotes& f = this->abrirLotes();
    // The steps build on each other: no subdivision, subdivision 3 chosen, search by status, block
    // added to the search, search cleared.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lotes"));
    EXPECT_FALSE(f.painelLote()->isVisible());
    // No subdivision yet: only "Sair".
    for (auto b : {ui::BotaoBarra::Novo, ui::BotaoBarra::Excluir, ui::BotaoBarra::Atualizar, ui::BotaoBarra::Pesquisar})
        EXPECT_FALSE(f.barra()->botao(b)->isEnabled());
    EXPECT_TRUE(f.barra()->botao(ui::BotaoBarra::Sair)->isEnabled());
    EXPECT_FALSE(f.botaoImprimir()->isEnabled());
    this->dm->TblLotes->refresh(); // another screen's refresh does not enable them
    EXPECT_FALSE(f.barra()->botao(ui::BotaoBarra::Novo)->isEnabled());
    f.escolherLoteamento(3);
    EXPECT_TRUE(f.painelLote()->isVisible());
    for (auto b : {ui::BotaoBarra::Novo, ui::BotaoBarra::Excluir, ui::BotaoBarra::Atualizar, ui::BotaoBarra::Pesquisar})
        EXPECT_TRUE(f.barra()->botao(b)->isEnabled());
    EXPECT_TRUE(f.botaoImprimir()->isEnabled());
    // Lot 48 belongs to subdivision 4 and stays out.
    EXPECT_EQ(this->codigosMostrados(), (QList<int>{45, 46, 47}));

    clicar(f.barra()->botao(ui::BotaoBarra::Pesquisar));
    EXPECT_TRUE(f.painelPesquisa()->isVisible());
    EXPECT_EQ(f.status(), QStringLiteral("Pesquisa Ativa"));
    // Codes 1, 2 and 4: the third name stands for code 4, not 3.
    ASSERT_EQ(f.pesquisaStatus()->count(), 4);
    f.pesquisaStatus()->setCurrentIndex(3);
    EXPECT_EQ(f.pesquisaStatus()->currentText(), QStringLiteral("Suspenso"));
    f.pesquisar();
    // Lots 46 and 47 have status 4. Lot 48 has it too, but the subdivision still limits the
    // search.
    EXPECT_EQ(this->codigosMostrados(), (QList<int>{46, 47}));
    // Typed in lower case, it still finds block B. The conditions add up: of status 4 and block B
    // only lot 46 is left, since lot 45 has status 1.
    digitar(f.pesquisaQuadra(), QStringLiteral("b"));
    f.pesquisar();
    EXPECT_EQ(this->codigosMostrados(), (QList<int>{46}));
    f.limparPesquisa();
    // Clearing goes back to the lots of the chosen subdivision, not to all four.
    EXPECT_EQ(this->codigosMostrados(), (QList<int>{45, 46, 47}));
    EXPECT_TRUE(f.pesquisaQuadra()->text().isEmpty());
}

TYPED_TEST(TelaLotes, AberturaNoLoteDoMapa)
{
    // The fixture takes ownership of the raw pointer, so the tear-down destroys this screen like
    // the others. Lot 48 shares block and number with the one asked for, so the subdivision has to
    // count.
    this->telaLotes.reset(novoFrmLotesNoLote(nullptr, 3, QStringLiteral("B"), 8));
    EXPECT_EQ(this->codigosMostrados(), (QList<int>{46}));
    EXPECT_EQ(this->dm->TblLotes->campo(campos::Lotes_::Codigo).asInteger(), 46);
}

TYPED_TEST(TelaLotes, PlanoGeradoPeloPainel)
{
    TFrmLotes& f = this->abrirLotes();
    f.escolherLoteamento(3);
    // The plan is made for the table's current lot, so lot 45 is located before the panel opens.
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
    f.abrirPlano();
    EXPECT_TRUE(f.painelPlano()->isVisible());
    EXPECT_FALSE(f.painelLote()->isVisible());
    digitar(f.totalPlano(), QStringLiteral("1.200,00"));
    digitar(f.numeroParcelas(), QStringLiteral("12"));
    sair(f.numeroParcelas());
    // The value is computed by a focus event, and those are delivered only while the window is
    // active.
    this->ativar(f);
    f.valorParcela()->setFocus(Qt::TabFocusReason); // entering the value computes it
    // 1.200,00 in 12 instalments gives 100,00 each.
    EXPECT_EQ(f.valorParcela()->text(), QStringLiteral("100,00"));
    digitar(f.primeiraParcela(), QStringLiteral("10012024"));
    sair(f.primeiraParcela());
    f.calcularUltimaParcela();
    // Twelve monthly instalments beginning on 10/01/2024 end eleven months later, on 10/12/2024;
    // the date goes straight into the lot's record.
    EXPECT_EQ(this->dm->TblLotes->campo(campos::Lotes_::Termino).asDate(), QDate(2024, 12, 10));
    digitar(f.diaVencimento(), QStringLiteral("31"));
    {
        nivotest::Roteiro r;
        // Day 31 is answered with a message and replaced by 30 in the field.
        f.conferirDia();
        EXPECT_EQ(r.mensagens(), QStringList{lotes::MsgDia31});
        EXPECT_EQ(f.diaVencimento()->text(), QStringLiteral("30"));
    }
    // Day 10 is put back so that the due dates agree with the first and last dates computed above.
    digitar(f.diaVencimento(), QStringLiteral("10"));
    nivotest::Roteiro r;
    f.gerarParcelamento();
    EXPECT_EQ(r.mensagens(), QStringList{lotes::MsgSucessoPlano});
    EXPECT_FALSE(f.painelPlano()->isVisible());
    EXPECT_TRUE(f.painelLote()->isVisible());
    // The panel's fields are emptied after success, so the next plan does not start from these
    // numbers.
    EXPECT_TRUE(f.totalPlano()->text().isEmpty());
    const QList<Parcela> ps = parcelasDoLote(this->banco(), 3, QStringLiteral("B"), 7);
    ASSERT_EQ(ps.size(), 12);
    EXPECT_EQ(ps.last().barras, QStringLiteral("345712"));
    // The last due date written must agree with the one the panel had computed.
    EXPECT_EQ(ps.last().vencimento, QDate(2024, 12, 10));
}

// The clerk corrects the total after the value was computed. Tabbing through
// the unchanged count into the value computes it again; a value left stale
// (the total corrected and "Gerar" clicked without entering the value) is
// refused, recomputed, and the plan is written only with the value shown.
TYPED_TEST(TelaLotes, ValorDaParcelaRecalculadoOuRecusadoQuandoOTotalMuda)
{
    TFrmLotes& f = this->abrirLotes();
    // The whole test works through real key presses and clicks, which need an active window for
    // their focus events.
    this->ativar(f);
    f.escolherLoteamento(3);
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
    f.abrirPlano();
    // The panel opens with the focus on the total; the keys below go to whatever has the focus, so
    // the tab order is tested along with the values.
    ASSERT_EQ(QApplication::focusWidget(), f.totalPlano());
    // Sends the keys to the focused widget, not to a named one. A change in the tab order would
    // put them in another field.
    const auto teclas = [](const char* texto) { QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(texto)); };
    const auto tab = [](Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
    };
    teclas("1.200,00");
    tab();
    ASSERT_EQ(QApplication::focusWidget(), f.numeroParcelas());
    teclas("12");
    tab();
    ASSERT_EQ(QApplication::focusWidget(), f.valorParcela());
    EXPECT_EQ(f.valorParcela()->text(), QStringLiteral("100,00"));
    tab();
    teclas("10012024"); // "Primeira parcela em"
    // One more field lies between the first date and the due day, hence two tabs.
    tab();
    tab();
    ASSERT_EQ(QApplication::focusWidget(), f.diaVencimento());
    teclas("10");
    // Passing through the dates with Tab alone has to fill the last date, without
    // calcularUltimaParcela being called from the test.
    EXPECT_EQ(this->dm->TblLotes->campo(campos::Lotes_::Termino).asDate(), QDate(2024, 12, 10));

    // Back to the total, corrected; through the count unchanged into the value.
    QTest::mouseClick(f.totalPlano(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), f.totalPlano());
    // Selected whole so that the typed amount replaces the old one instead of being added to it.
    f.totalPlano()->selectAll();
    teclas("1.500,00");
    tab();
    tab();
    ASSERT_EQ(QApplication::focusWidget(), f.valorParcela());
    // 1.500,00 over the unchanged 12 gives 125,00; entering the value field is enough, the count
    // need not be edited.
    EXPECT_EQ(f.valorParcela()->text(), QStringLiteral("125,00"));

    // Corrected again, and "Gerar" clicked straight from the total.
    QTest::mouseClick(f.totalPlano(), Qt::LeftButton);
    f.totalPlano()->selectAll();
    // No Tab follows: the total now says 1.800,00 while the value field still holds the 125,00
    // computed for 1.500,00.
    teclas("1.800,00");
    {
        nivotest::Roteiro r;
        QTest::mouseClick(f.botaoGerarPlano(), Qt::LeftButton);
        // The message names the stale value, the count, the total and the right value: 1.800,00 in
        // 12 is 150,00.
        EXPECT_EQ(r.mensagens(), QStringList{lotes::mensagemValorDesatualizado(reais("125,00"), 12, reais("1.800,00"),
                                                                              reais("150,00"))});
        // The refusal writes no instalment and leaves the panel open with the corrected value, so
        // that the clerk sees it before clicking again.
        EXPECT_TRUE(parcelasDoLote(this->banco(), 3, QStringLiteral("B"), 7).isEmpty());
        EXPECT_TRUE(f.painelPlano()->isVisible());
        EXPECT_EQ(f.valorParcela()->text(), QStringLiteral("150,00"));
    }
    {
        nivotest::Roteiro r;
        // The same click now succeeds, since value, count and total agree.
        QTest::mouseClick(f.botaoGerarPlano(), Qt::LeftButton);
        EXPECT_EQ(r.mensagens(), QStringList{lotes::MsgSucessoPlano});
        const QList<Parcela> ps = parcelasDoLote(this->banco(), 3, QStringLiteral("B"), 7);
        ASSERT_EQ(ps.size(), 12);
        // 12 times 150,00 gives back the full total.
        EXPECT_EQ(soma(ps), reais("1.800,00"));
        EXPECT_EQ(ps.first().pagar, reais("150,00"));
    }

    // A value typed over by the clerk is his: generated as typed.
    this->banco().executar(QStringLiteral("DELETE FROM parcelamento"));
    // The earlier instalments were deleted so that the sum below counts the new plan alone, and
    // the lot is made current again for it.
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
    f.abrirPlano();
    // Typed without selecting first: the panel was emptied by the last success and opens with the
    // focus on the total.
    teclas("1.200,00");
    tab();
    teclas("12");
    tab();
    // Entering the field has just computed 100,00; the clerk's 90,00 replaces it.
    f.valorParcela()->selectAll();
    teclas("90,00");
    tab();
    teclas("10012024");
    tab();
    tab();
    teclas("10");
    nivotest::Roteiro r2;
    QTest::mouseClick(f.botaoGerarPlano(), Qt::LeftButton);
    EXPECT_EQ(r2.mensagens(), QStringList{lotes::MsgSucessoPlano});
    // 12 times 90,00 is 1.080,00, not the 1.200,00 of the total. A value typed by hand may differ
    // from the computed one without being refused, unlike the stale value above.
    EXPECT_EQ(soma(parcelasDoLote(this->banco(), 3, QStringLiteral("B"), 7)), reais("1.080,00"));
}

TYPED_TEST(TelaLotes, ExclusaoDeLoteComParcelasRecusada)
{
    // Written before the screen opens, under lot 45's subdivision, block and number, which is how
    // a lot is matched to its instalments.
    criarParcela(this->banco(), 3, QStringLiteral("B"), 7, 34571);
    TFrmLotes& f = this->abrirLotes();
    f.escolherLoteamento(3);
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
    nivotest::Roteiro r;
    // The answer has to be scripted before the call, since the question comes up inside it.
    r.sim(QStringLiteral("Deseja realmente excluir este registro?"));
    // The clerk's Yes is not enough: the dependants are counted afterwards, and the deletion is
    // refused with a message that tells how many there are.
    EXPECT_FALSE(f.barra()->excluir());
    EXPECT_EQ(r.mensagens(),
              QStringList{QStringLiteral("Este lote não pode ser excluído: ainda tem 1 parcela(s) e 0 medida(s).")});
    // Counts the lots of both subdivisions: 45 to 48 are all still there.
    EXPECT_EQ(this->contar(QStringLiteral("lotes_")), 4);
    // A lot without dependants goes.
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 47));
    r.sim(QStringLiteral("Deseja realmente excluir este registro?"));
    EXPECT_TRUE(f.barra()->excluir());
    // Only lot 47 went; it has neither instalments nor measures.
    EXPECT_EQ(this->contar(QStringLiteral("lotes_")), 3);
}

TYPED_TEST(TelaLotes, NovoLoteDuplicadoPerguntaELoteamentoPreenchido)
{
    TFrmLotes& f = this->abrirLotes();
    f.escolherLoteamento(3);
    clicar(f.barra()->botao(ui::BotaoBarra::Novo));
    // Lower case against the stored block C: the duplicate check must ignore case to see that lot
    // 47 already has this block and number.
    digitar(f.controle(QStringLiteral("Quadra")), QStringLiteral("c"));
    digitar(f.controle(QStringLiteral("Lote")), QStringLiteral("1"));
    {
        nivotest::Roteiro r;
        r.nao(QStringLiteral("Quadra x Lote já cadastrado!  Deseja prosseguir?"));
        EXPECT_FALSE(f.barra()->salvar());
        // No keeps the insertion open with what was typed, so the clerk can correct the number and
        // save again.
        EXPECT_EQ(this->dm->TblLotes->state(), db::Estado::Insercao);
    }
    digitar(f.controle(QStringLiteral("Lote")), QStringLiteral("2"));
    nivotest::Roteiro r;
    // Block c with lot 2 is not yet registered, so this script has no answer prepared.
    EXPECT_TRUE(f.barra()->salvar());
    // The clerk typed no subdivision; the save fills in the one chosen on the screen. The block is
    // stored in the case typed.
    EXPECT_DOUBLE_EQ(
        this->banco().valor(QStringLiteral("SELECT loteamento FROM lotes_ WHERE quadra = 'c' AND lote = 2")).toDouble(),
        3);
}

// "$", "m2" and the navigator's Yes save a new lot as "Salvar" does: with its
// subdivision (so it stays on the screen) and the duplicate question.
TYPED_TEST(TelaLotes, CifraoM2ENavegadorSalvamComoOBotaoSalvar)
{
    TFrmLotes& f = this->abrirLotes();
    f.escolherLoteamento(3);
    // Leaves a new lot filled in but unsaved: 30.000,00 for 300 square metres, which makes 100 per
    // square metre.
    const auto novo = [&](const char* quadra, const char* lote) {
        clicar(f.barra()->botao(ui::BotaoBarra::Novo));
        digitar(f.controle(QStringLiteral("Quadra")), QString::fromUtf8(quadra));
        digitar(f.controle(QStringLiteral("Lote")), QString::fromUtf8(lote));
        digitar(f.controle(QStringLiteral("Valor")), QStringLiteral("30.000,00"));
        digitar(f.controle(QStringLiteral("Area")), QStringLiteral("300"));
    };
    // Reads the stored row and not the screen, so an unsaved lot cannot pass for a saved one.
    const auto loteamentoDe = [&](const char* quadra) {
        return this->banco()
            .valor(QStringLiteral("SELECT loteamento FROM lotes_ WHERE quadra = ?"), {QString::fromUtf8(quadra)})
            .toDouble();
    };
    {
        nivotest::Roteiro r;
        novo("D", "1");
        clicar(f.botaoM2PeloValor());
        // The button did more than compute: the record has left insertion, which means it was
        // saved.
        EXPECT_EQ(this->dm->TblLotes->state(), db::Estado::Navegacao);
        EXPECT_DOUBLE_EQ(loteamentoDe("D"), 3);
        EXPECT_DOUBLE_EQ(
            this->banco().valor(QStringLiteral("SELECT valorm2 FROM lotes_ WHERE quadra = 'D'")).toDouble(), 100);
        EXPECT_EQ(f.status(), QStringLiteral("Registro Salvo"));
    }
    // Lots 45, 46 and 47 plus the new one. Saved without a subdivision it would fall out of the
    // filter.
    EXPECT_EQ(this->codigosMostrados().size(), 4); // the new lot is on the screen
    {
        // A lot already there: asked, and No leaves it unsaved.
        nivotest::Roteiro r;
        // Block C with lot 1 is lot 47, so the duplicate question must come up from this button
        // too.
        novo("c", "1");
        r.nao(QStringLiteral("Quadra x Lote já cadastrado!  Deseja prosseguir?"));
        clicar(f.botaoValorPeloM2());
        EXPECT_EQ(this->dm->TblLotes->state(), db::Estado::Insercao);
        // The four lots of the set-up and the one in block D.
        EXPECT_EQ(this->contar(QStringLiteral("lotes_")), 5);
        // Drops the insertion left open by the No, so that the next new lot starts from a browsing
        // table.
        ASSERT_TRUE(this->dm->TblLotes->cancel());
    }
    nivotest::Roteiro r;
    novo("E", "2");
    r.sim(QStringLiteral("Deseja salvar o registro atual?"));
    // Moving to the first record with an insertion pending asks whether to save it; the scripted
    // Yes then takes the screen's own save, which fills in the subdivision.
    f.navegador()->clicar(ui::BotaoNavegador::Primeiro);
    EXPECT_DOUBLE_EQ(loteamentoDe("E"), 3);
    // Three lots of the set-up, block D and block E.
    EXPECT_EQ(this->codigosMostrados().size(), 5);
}

// "Imprimir Carnê" only with a lot shown; a lot being edited is saved, or its
// changes dropped, before the booklet of the stored lot opens.
TYPED_TEST(TelaLotes, CarneSoComLoteEDepoisDeSalvar)
{
    criarLoteamento(this->banco(), 9, QStringLiteral("Vazio"));
    // The subdivision was added by statement, and the screen can only choose it once the table has
    // read it.
    this->dm->TblLoteamento->refresh();
    TFrmLotes& f = this->abrirLotes();
    EXPECT_FALSE(f.botaoCarne()->isEnabled());
    f.escolherLoteamento(9); // a subdivision without lots
    EXPECT_FALSE(f.botaoCarne()->isEnabled());
    f.escolherLoteamento(3);
    EXPECT_TRUE(f.botaoCarne()->isEnabled());
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
    // Typing into the field puts the record in edit state, which is what makes the button ask.
    digitar(f.controle(QStringLiteral("Endereco")), QStringLiteral("Rua Nova, 5"));
    {
        nivotest::Roteiro r;
        // Cancel neither saves nor drops: the record stays in edit state and the typed address is
        // kept.
        r.cancelar(QStringLiteral("Deseja salvar o registro atual?"));
        clicar(f.botaoCarne());
        EXPECT_EQ(this->dm->TblLotes->state(), db::Estado::Edicao);
    }
    // Yes: saved, then the booklet's inputs open on the lot (closed here at once).
    nivotest::Roteiro r;
    r.sim(QStringLiteral("Deseja salvar o registro atual?"));
    QString titulo;
    // The booklet's window is modal, so the click below does not return until it closes. The timer
    // set beforehand runs inside the window's own event loop, notes the title and closes it;
    // without it the test would hang.
    QTimer::singleShot(0, [&titulo] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            titulo = d->windowTitle();
            d->close();
        }
    });
    clicar(f.botaoCarne());
    // The title stays empty when no window opened, so this also checks that one did.
    EXPECT_EQ(titulo, QStringLiteral("Imprimir Carnê"));
    // Read from the database: the address must be stored by the time the booklet opens.
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT endereco FROM lotes_ WHERE codigo = 45")).toString(),
              QStringLiteral("Rua Nova, 5"));
}

// "Imprimir Carnê" answered "Não" drops what is being typed and prints the
// lot on screen: an existing lot's booklet with its stored data; a new lot,
// dropped, leaves no booklet (never the lot shown before it).
TYPED_TEST(TelaLotes, CarneRespondidoNaoImprimeOLoteDaTelaOuNada)
{
    struct Caso {
        const char* nome;
        bool novo;
        std::optional<qint64> carne; // the booklet's lot, none when no booklet opens
    };
    // In both cases lot 45 is current at the start. For the new lot it is the one that must not be
    // printed by mistake once the insertion has been dropped.
    const Caso casos[] = {{"lote novo", true, std::nullopt}, {"lote 45 alterado", false, 45}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmLotes& f = this->abrirLotes();
        f.escolherLoteamento(3);
        ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
        if (c.novo) {
            clicar(f.barra()->botao(ui::BotaoBarra::Novo));
            digitar(f.controle(QStringLiteral("Quadra")), QStringLiteral("Z"));
            digitar(f.controle(QStringLiteral("Lote")), QStringLiteral("9"));
        }
        // Typed in both cases, so that there is always something unsaved to ask about; the text is
        // searched for in the database at the end.
        digitar(f.controle(QStringLiteral("Endereco")), QStringLiteral("Rua Digitada, 1"));
        nivotest::Roteiro r;
        r.nao(QStringLiteral("Deseja salvar o registro atual?"));
        std::optional<qint64> carne;
        QTimer::singleShot(0, [&carne] {
            // Only a booklet window is accepted; its lot is read while it is still open, before it
            // is closed from here.
            if (auto* d = qobject_cast<TFrmCarneLote*>(QApplication::activeModalWidget())) {
                carne = d->lote();
                d->close();
            }
        });
        clicar(f.botaoCarne());
        // When no window opens, the timer may still be waiting. It is run now, while the variable
        // it refers to exists and before the next pass could open a window of its own.
        QCoreApplication::processEvents();
        EXPECT_EQ(carne, c.carne);
        EXPECT_EQ(this->dm->TblLotes->state(), db::Estado::Navegacao);
        // Still the four lots of the set-up: the new one was not inserted.
        EXPECT_EQ(this->contar(QStringLiteral("lotes_")), 4);
        EXPECT_EQ(
            this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM lotes_ WHERE endereco = 'Rua Digitada, 1'")).toInt(),
            0);
        // Destroyed here because assigning the next screen would build it while the old one still
        // worked on the same tables.
        this->telaLotes.reset();
    }
}

TYPED_TEST(TelaLotes, FotosEConjugadosPelaTela)
{
    TFrmLotes& f = this->abrirLotes();
    f.escolherLoteamento(3);
    clicar(f.barra()->botao(ui::BotaoBarra::Novo));
    {
        nivotest::Roteiro r;
        f.mostrarFotos();
        // A lot in insertion is not stored yet, so photos are refused and their panel stays
        // closed.
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Salve o lote antes de inserir a foto")});
        EXPECT_FALSE(f.painelFotos()->isVisible());
    }
    // The insertion is given up before lot 46 is made current; the rest of the test works on a
    // stored lot.
    ASSERT_TRUE(this->dm->TblLotes->cancel());
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 46));
    f.mostrarFotos();
    EXPECT_TRUE(f.painelFotos()->isVisible());
    EXPECT_FALSE(f.painelLote()->isVisible());
    {
        nivotest::Roteiro r;
        // The answers are used in the order in which the screen asks: first the file, then the
        // description.
        r.arquivo(QStringLiteral("/fotos/vista.jpg")).digitar(QStringLiteral("Vista"));
        f.inserirFoto();
    }
    ASSERT_EQ(f.listaFotos()->rowCount(), 1);
    EXPECT_EQ(f.listaFotos()->item(0, 0)->text(), QStringLiteral("Vista"));
    EXPECT_EQ(f.listaFotos()->item(0, 1)->text(), QStringLiteral("/fotos/vista.jpg"));
    // The deletion works on the selected row of the list.
    f.listaFotos()->setCurrentCell(0, 0);
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja realmente excluir esta foto"));
        f.excluirFoto();
    }
    EXPECT_EQ(f.listaFotos()->rowCount(), 0);
    // The row is gone from the database too, not just from the list.
    EXPECT_EQ(this->contar(QStringLiteral("fotoslotes")), 0);
    f.fecharFotos();
    EXPECT_TRUE(f.painelLote()->isVisible());

    f.mostrarConjugados();
    EXPECT_TRUE(f.painelConjugados()->isVisible());
    // The choices read "subdivision / block / number", here lot 48. findText gives -1 when the
    // text is not offered, which the next check catches.
    const int i = f.escolhaConjugado()->findText(QStringLiteral("Outro / B / 8"));
    ASSERT_GE(i, 0);
    f.escolhaConjugado()->setCurrentIndex(i);
    nivotest::Roteiro r;
    f.adicionarConjugado();
    // Adding the joined lot stores it at once, with no separate save; the column keeps the text
    // shown in the list and not a code.
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT lote_conjugado FROM lotes_ WHERE codigo = 46")).toString(),
              QStringLiteral("Outro / B / 8"));
    EXPECT_EQ(f.textoConjugados()->toPlainText(), QStringLiteral("Outro / B / 8"));
}

TYPED_TEST(TelaLotes, CompradorEscolhidoTransferidoELimpo)
{
    this->banco().executar(QStringLiteral("INSERT INTO clientes (codigo, nome, fax, endereco, bairro, cidade) VALUES "
                                          "(8, 'Maria Souza', '(11)98888-7777', 'Rua A, 1', 'Centro', 'Campinas')"));
    // Makes the client written by statement available to the buyer list.
    this->dm->TblCliente->refresh();
    TFrmLotes& f = this->abrirLotes();
    f.escolherLoteamento(3);
    db::Table& t = *this->dm->TblLotes;
    ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), 45));
    // The lookup by field name gives a general widget; the cast gives access to the list itself
    // and is checked before use.
    auto* comprador = qobject_cast<ui::ComboLookup*>(f.controle(QStringLiteral("Cliente")));
    ASSERT_NE(comprador, nullptr);
    const int i = comprador->findText(QStringLiteral("Maria Souza"));
    ASSERT_GE(i, 0);
    // Chosen as the clerk does.
    comprador->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand to set off the screen's reaction.
    emit comprador->activated(i);
    EXPECT_EQ(t.state(), db::Estado::Edicao);
    // The lot's telephone is taken from the client's fax column, the only number this client has.
    EXPECT_EQ(t.campo(campos::Lotes_::Telefone).asString(), QStringLiteral("(11)98888-7777"));
    // Built from the client's street, district and city as "street - district (city)".
    EXPECT_EQ(t.campo(campos::Lotes_::Endereco).asString(), QStringLiteral("Rua A, 1 - Centro (Campinas)"));
    {
        nivotest::Roteiro r;
        // Saved first, so that the transfer starts from a stored buyer.
        EXPECT_TRUE(f.barra()->salvar());
    }
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja realmente trocar o cliente atual e arquivá-lo?"));
        f.transferirComprador();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Procedimento realizado com sucesso")});
    }
    // The transfer stores 0, the same value that a lot written without a buyer has.
    EXPECT_DOUBLE_EQ(this->banco().valor(QStringLiteral("SELECT cliente FROM lotes_ WHERE codigo = 45")).toDouble(), 0);
    // The history entry starts with a carriage return, followed by the date and the former buyer's
    // name.
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT historicoclientes FROM lotes_ WHERE codigo = 45")).toString(),
              QStringLiteral("\r30/06/2025 - Maria Souza"));
    // The list shows no choice once the buyer has been transferred.
    EXPECT_EQ(comprador->currentIndex(), -1);
    // Ctrl+Y clears a buyer chosen.
    comprador->setCurrentIndex(i);
    emit comprador->activated(i);
    f.limparComprador();
    // Clearing leaves a null in the record being edited, while the transfer above stores 0.
    EXPECT_TRUE(t.campo(campos::Lotes_::Cliente).isNull());
    // The clearing was never saved; cancelling keeps the pending edit out of the tear-down.
    ASSERT_TRUE(t.cancel());
}

TYPED_TEST(TelaLotes, ListaImpressaDosLotesFiltrados)
{
    this->banco().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (8, 'Maria Souza')"));
    // Area 0 with sides of 10 and 25: the printed measure has to be worked out as 10 × 25 = 250
    // m².
    this->banco().executar(QStringLiteral("UPDATE lotes_ SET cliente = 8, telefone = '(11)5555-1234', frente = 10, "
                                          "fundo = 25, area = 0, valor = 30000, endereco = 'Rua das Flores, 10' "
                                          "WHERE codigo = 45"));
    // The opposite case: no sides but an area of 420, which is printed as it stands.
    this->banco().executar(QStringLiteral("UPDATE lotes_ SET frente = 0, fundo = 0, area = 420 WHERE codigo = 46"));
    this->dm->TblLotes->refresh();
    TFrmLotes& f = this->abrirLotes();
    EXPECT_FALSE(f.botaoImprimir()->isEnabled());
    f.escolherLoteamento(3);
    // Limits the list to block B, so two of the subdivision's three lots are to be printed.
    f.pesquisaQuadra()->setText(QStringLiteral("B"));
    f.pesquisar();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("lotes.pdf"));
    {
        nivotest::Roteiro r;
        // The answers for the print dialogue: the destination first, then the file to write.
        r.destino(DestinoImpressao::Pdf).arquivo(pdf);
        clicar(f.botaoImprimir());
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    // pdftotext reads the printed file back as text, with the layout kept and "-" sending it to
    // standard output; the program must be installed on the machine that runs the tests.
    const QString texto = QString::fromUtf8(
        nivotest::executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    EXPECT_TRUE(texto.contains(QStringLiteral("Loteamento: Jardim")));
    for (const char* cabecalho : {"Quadra", "Lote", "Metragem", "Cliente", "Telefone", "Valor"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(cabecalho))) << cabecalho;
    EXPECT_TRUE(texto.contains(QStringLiteral("250 m²")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Maria Souza")));
    EXPECT_TRUE(texto.contains(QStringLiteral("(11)5555-1234")));
    EXPECT_TRUE(texto.contains(QStringLiteral("30.000,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Rua das Flores, 10")));
    EXPECT_TRUE(texto.contains(QStringLiteral("420 m²")));
    // Only the lots the search shows: block C is left out.
    EXPECT_EQ(texto.count(QStringLiteral(" m²")), 2) << texto.toStdString();
}

// Adds the subdivision register to the lots' fixture and so starts from the same rows: subdivision
// 3 with three lots and subdivision 4 with one.
template <typename B>
class TelaLoteamentos : public TelaLotes<B> {
public:
    void TearDown() override
    {
        // Its own screen goes first, then the inherited tear-down takes the lot screen and the
        // base.
        telaLoteamentos.reset();
        TelaLotes<B>::TearDown();
    }
    TFrmLoteamentos& abrir(int codigo)
    {
        telaLoteamentos = std::make_unique<TFrmLoteamentos>();
        telaLoteamentos->show();
        // Located after the screen is shown, so that opening it cannot move the cursor away again.
        // A fatal assertion is not allowed in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(this->dm->TblLoteamento->locate(QStringLiteral("Codigo"), codigo));
        return *telaLoteamentos;
    }
    // Counts in the database, whatever filter a screen has set on the table.
    int lotesDe(int l)
    {
        return this->banco()
            .valor(QStringLiteral("SELECT COUNT(*) FROM lotes_ WHERE loteamento = ?"), {double(l)})
            .toInt();
    }
    std::unique_ptr<TFrmLoteamentos> telaLoteamentos;
};
TYPED_TEST_SUITE(TelaLoteamentos, Backends, NomesBackends);

// Shown, the screen leaves the help table on its row 15, without a filter.
TYPED_TEST(TelaLoteamentos, AjudaNaLinhaQuinze)
{
    for (int i = 1; i <= 20; ++i)
        this->banco().executar(QStringLiteral("INSERT INTO ajuda (codigo, modulo, funcao) VALUES (?, ?, ?)"),
                               {i, QStringLiteral("Módulo %1").arg(i), QStringLiteral("Função %1").arg(i)});
    db::Table& ajuda = *this->dm->TblAjuda;
    // The table may be closed here, and it must be open to be refreshed and read.
    if (!ajuda.active())
        ajuda.open();
    ajuda.refresh();
    // Starts the cursor on another row, so that finding it on row 15 afterwards is the screen's
    // doing.
    ajuda.first();
    this->abrir(3);
    EXPECT_EQ(ajuda.campo(campos::Ajuda::Codigo).asInteger(), 15);
    EXPECT_EQ(ajuda.campo(campos::Ajuda::Modulo).asString(), QStringLiteral("Módulo 15"));
    EXPECT_FALSE(ajuda.filtered());
}

TYPED_TEST(TelaLoteamentos, TresQuadrasDeQuatroDuasVezes)
{
    criarLoteamento(this->banco(), 9, QStringLiteral("Novo"));
    // The subdivision was written by statement; without the refresh abrir could not locate it.
    this->dm->TblLoteamento->refresh();
    TFrmLoteamentos& f = this->abrir(9);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Loteamentos"));
    digitar(f.controle(QStringLiteral("Quadras")), QStringLiteral("3"));
    digitar(f.controle(QStringLiteral("LotesxQuadras")), QStringLiteral("4"));
    f.calcularTotal();
    // 3 blocks of 4 lots make 12.
    EXPECT_DOUBLE_EQ(this->dm->TblLoteamento->campo(campos::Loteamento::Lotes).asFloat(), 12);
    f.mostrarGeracao();
    EXPECT_TRUE(f.painelLotes()->isVisible());
    EXPECT_FALSE(f.painelLoteamento()->isVisible());
    // The values entered here are the defaults for the lots about to be made.
    digitar(f.valor1(), QStringLiteral("30000,00"));
    digitar(f.frente1(), QStringLiteral("10"));
    digitar(f.lateral1(), QStringLiteral("25"));
    f.metragemPadrao1();
    // Front 10 times side 25 gives 250,00.
    EXPECT_EQ(f.metragem1()->text(), QStringLiteral("250,00"));
    {
        nivotest::Roteiro r;
        r.sim(loteamentos::MsgConfirmaGeracao);
        f.gerarLotesDoCadastro();
        EXPECT_EQ(r.mensagens(), QStringList{loteamentos::MsgConcluido});
    }
    // One row for each block and number, 3 × 4.
    EXPECT_EQ(this->lotesDe(9), 12);
    EXPECT_FALSE(f.painelLotes()->isVisible());
    // The label for refused numbers stays empty after a run that went through.
    EXPECT_TRUE(f.labelValida()->text().isEmpty());
    // The subdivision was saved with its numbers.
    EXPECT_DOUBLE_EQ(this->banco().valor(QStringLiteral("SELECT quadras FROM loteamento WHERE codigo = 9")).toDouble(),
                     3);
    // Again: nothing twice, and no "Concluído".
    f.mostrarGeracao();
    // A new script, so that the messages of the first run do not mix with those of the second.
    nivotest::Roteiro r;
    r.sim(loteamentos::MsgConfirmaGeracao);
    f.gerarLotesDoCadastro();
    EXPECT_EQ(r.mensagens(), QStringList{loteamentos::MsgNenhumLoteCriado});
    // The lots made by the first run are recognised and left alone, so the count stays at 12.
    EXPECT_EQ(this->lotesDe(9), 12);
}

TYPED_TEST(TelaLoteamentos, LoteamentoNovoSalvoEGeradoDeUmaVez)
{
    TFrmLoteamentos& f = this->abrir(3);
    clicar(f.barra()->botao(ui::BotaoBarra::Novo));
    digitar(f.controle(QStringLiteral("Loteamento")), QStringLiteral("Parque Novo"));
    digitar(f.controle(QStringLiteral("Estado")), QStringLiteral("sp"));
    // The state is turned into upper case while it is typed, before any save.
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.controle(QStringLiteral("Estado")))->text(), QStringLiteral("SP"));
    digitar(f.controle(QStringLiteral("Quadras")), QStringLiteral("2"));
    digitar(f.controle(QStringLiteral("LotesxQuadras")), QStringLiteral("2"));
    // The subdivision is still an unsaved insertion here. The generation has to save it first,
    // because the lots need its code.
    f.mostrarGeracao();
    nivotest::Roteiro r;
    r.sim(loteamentos::MsgConfirmaGeracao);
    f.gerarLotesDoCadastro();
    EXPECT_EQ(r.mensagens(), QStringList{loteamentos::MsgConcluido});
    // The code is given on saving, so the row is looked up by its name.
    const int codigo =
        this->banco().valor(QStringLiteral("SELECT codigo FROM loteamento WHERE loteamento = 'Parque Novo'")).toInt();
    // Codes 3 and 4 are taken by the set-up, so a new one must be higher.
    ASSERT_GT(codigo, 4);
    EXPECT_EQ(
        this->banco().valor(QStringLiteral("SELECT estado FROM loteamento WHERE codigo = ?"), {codigo}).toString(),
        QStringLiteral("SP"));
    // 2 blocks of 2 lots.
    EXPECT_EQ(this->lotesDe(codigo), 4);
}

TYPED_TEST(TelaLoteamentos, NumerosRuinsEGradeRuimNaoCriamNada)
{
    criarLoteamento(this->banco(), 9, QStringLiteral("Novo"));
    this->dm->TblLoteamento->refresh();
    TFrmLoteamentos& f = this->abrir(9);
    f.mostrarGeracao();
    {
        // Empty "Número de Quadras": the message in the label, the subdivision saved, no lot.
        nivotest::Roteiro r;
        // An edit is left pending on purpose, to show that the subdivision is saved although the
        // generation is then refused.
        digitar(f.controle(QStringLiteral("Loteamento")), QStringLiteral("Novo Nome"));
        f.gerarLotesDoCadastro();
        const QString msg = QStringLiteral("O campo Número de quadras ser número inteiro e positivo. Ex: 3.");
        EXPECT_EQ(f.labelValida()->text(), msg);
        // The same text goes to the label and to a message box.
        EXPECT_EQ(r.mensagens(), QStringList{msg});
        EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT loteamento FROM loteamento WHERE codigo = 9")).toString(),
                  QStringLiteral("Novo Nome"));
    }
    // Column 0 holds the block and column 1 its number of lots. Row A is valid and row B has a
    // letter for its number.
    f.gradeQuadras()->setItem(0, 0, new QTableWidgetItem(QStringLiteral("A")));
    f.gradeQuadras()->setItem(0, 1, new QTableWidgetItem(QStringLiteral("3")));
    f.gradeQuadras()->setItem(1, 0, new QTableWidgetItem(QStringLiteral("B")));
    f.gradeQuadras()->setItem(1, 1, new QTableWidgetItem(QStringLiteral("x")));
    {
        nivotest::Roteiro r;
        f.gerarLotesDaGrade();
        ASSERT_EQ(r.mensagens().size(), 1);
        // The message counts the grid's rows from 1, so the row with index 1 is "linha 2".
        EXPECT_TRUE(r.mensagens()[0].contains(QStringLiteral("linha 2")));
        // Not even the three lots of the valid row A were made: the grid is checked as a whole
        // before the first lot is written.
        EXPECT_EQ(this->lotesDe(9), 0);
    }
    // With its number emptied, row B no longer stops the run and yields no lots.
    f.gradeQuadras()->item(1, 1)->setText(QString());
    {
        nivotest::Roteiro r;
        r.nao(loteamentos::MsgConfirmaGeracao);
        f.gerarLotesDaGrade();
        EXPECT_TRUE(r.mensagens().isEmpty());
        EXPECT_EQ(this->lotesDe(9), 0);
        // A No also closes the panel, which is why it is opened again below.
        EXPECT_FALSE(f.painelLotes()->isVisible());
    }
    f.mostrarGeracao();
    nivotest::Roteiro r;
    r.sim(loteamentos::MsgConfirmaGeracao);
    f.gerarLotesDaGrade();
    EXPECT_EQ(r.mensagens(), QStringList{loteamentos::MsgConcluido});
    // All three come from row A.
    EXPECT_EQ(this->lotesDe(9), 3);
}

TYPED_TEST(TelaLoteamentos, ExclusaoDeLoteamentoComLotesRecusada)
{
    TFrmLoteamentos& f = this->abrir(3);
    nivotest::Roteiro r;
    r.sim(QStringLiteral("Confirma a exclusão"));
    // Refused after the confirmation, as with the lots: the message counts what still depends on
    // the subdivision.
    EXPECT_FALSE(f.barra()->excluir());
    EXPECT_EQ(r.mensagens(),
              QStringList{QStringLiteral(
                  "Este loteamento não pode ser excluído: ainda tem 3 lote(s), 0 parcela(s) e 0 medida(s).")});
    criarLoteamento(this->banco(), 9, QStringLiteral("Vazio"));
    this->dm->TblLoteamento->refresh();
    ASSERT_TRUE(this->dm->TblLoteamento->locate(QStringLiteral("Codigo"), 9));
    r.sim(QStringLiteral("Confirma a exclusão"));
    EXPECT_TRUE(f.barra()->excluir());
    // Subdivisions 3 and 4 of the set-up remain.
    EXPECT_EQ(this->contar(QStringLiteral("loteamento")), 2);
}

TYPED_TEST(TelaLoteamentos, MapaComCoresESemLotes)
{
    // The map is drawn for the current row of the subdivision table, which this call sets to 3.
    this->abrir(3);
    TFrmMapeamento mapa;
    ASSERT_TRUE(mapa.carregarMapa());
    QTableWidget* g = mapa.grade();
    // One column for the block's name and two for lots, since the fullest block, B, has two.
    EXPECT_EQ(g->columnCount(), 3);
    // One row for each block, B and C.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Quadra B"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("7  (Vendido)"));
    // The colour follows the status: sold lots are dark green with white text, and the suspended
    // lot 8 beside it is red.
    EXPECT_EQ(g->item(0, 1)->background().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(g->item(0, 1)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(g->item(0, 2)->background().color(), QColor(Qt::red));
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("Quadra C"));
    EXPECT_EQ(g->item(1, 0)->background().color(), QColor(Qt::white));
    {
        nivotest::Roteiro r;
        // Column 0 holds the block's name, so there is no lot to open and a message is shown.
        g->setCurrentCell(0, 0);
        mapa.abrirLoteSelecionado();
        EXPECT_EQ(r.mensagens(), QStringList{mapeamento::MsgLoteInvalido});
    }
    // A double click on lot 7 of block B opens the lot register searched to it.
    QList<std::tuple<int, QString, int>> abertos;
    // Puts a recorder in the place of the lot register's opener: it notes the arguments and
    // returns no window, so the test sees what would be opened without opening it.
    aberturas::abrirLote.preencher(QStringLiteral("Lotes"), aberturas::Exibicao::Modal,
                                   [&](QWidget*, int loteamento, QString quadra, int lote) -> QWidget* {
                                       abertos.append({loteamento, quadra, lote});
                                       return nullptr;
                                   });
    g->setCurrentCell(0, 1);
    mapa.abrirLoteSelecionado();
    // Emptied before the checks, since the recorder refers to a local list and a failed assertion
    // would otherwise leave it registered after the test has ended.
    aberturas::abrirLote.esvaziar();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0], std::make_tuple(3, QStringLiteral("B"), 7));

    criarLoteamento(this->banco(), 9, QStringLiteral("Vazio"));
    this->dm->TblLoteamento->refresh();
    ASSERT_TRUE(this->dm->TblLoteamento->locate(QStringLiteral("Codigo"), 9));
    nivotest::Roteiro r;
    // The same map is loaded again for a subdivision without lots: it reports failure with a
    // message and drops the rows drawn before.
    EXPECT_FALSE(mapa.carregarMapa());
    EXPECT_EQ(r.mensagens(), QStringList{mapeamento::MsgErroMapa});
    EXPECT_EQ(g->rowCount(), 0);
}

TYPED_TEST(TelaLotes, MedidasDoLoteAtual)
{
    this->banco().executar(
        QStringLiteral("INSERT INTO medidas_lotes (lote, medida, descricao) VALUES (45, 12, 'Frente'), "
                       "(46, 30, 'Fundo')"));
    // The measures were written by statement, so the table has to read them before the screen
    // opens.
    this->dm->TblMedidasLotes->refresh();
    // The measures screen takes the current lot from this table when it is built.
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
    TFrmMedidas m;
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Medidas Irregulares"));
    db::Table& t = *this->dm->TblMedidasLotes;
    // Lot 46's measure is left out: the screen limits the table to the current lot.
    EXPECT_EQ(t.recordCount(), 1);
    // A new measure belongs to the current lot.
    ASSERT_TRUE(t.append());
    t.campo(campos::medidas_lotes::Descricao).setAsString(QStringLiteral("Lado direito"));
    t.campo(campos::medidas_lotes::Medida).setAsFloat(27.5);
    // Stores the row still in insertion before closing.
    m.salvarEFechar();
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    // The test never set the lot number; 45 was filled in for the new row.
    EXPECT_EQ(
        this->banco().valor(QStringLiteral("SELECT lote FROM medidas_lotes WHERE descricao = 'Lado direito'")).toInt(),
        45);
}

// The postal code takes the mask of every other screen, and one typed in part
// (a digit deleted) is refused with a message instead of being stored.
TYPED_TEST(TelaLotes, CepIncompletoRecusadoComAMascaraDasOutrasTelas)
{
    for (const char* tabela : {"Clientes", "Imoveis", "Dados"})
        EXPECT_EQ(esquema::porTabela(QString::fromLatin1(campos::Lotes_::TABELA))
                      ->campo(QString::fromLatin1(campos::Lotes_::Cep))
                      ->mascara,
                  esquema::porTabela(QString::fromLatin1(tabela))->campo(QString::fromLatin1(campos::Lotes_::Cep))->mascara)
            << tabela;
    TFrmLotes& f = this->abrirLotes();
    f.escolherLoteamento(3);
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
    auto* cepE = qobject_cast<QLineEdit*>(f.controle(QStringLiteral("Cep")));
    // The field must be a line edit, since the masked text is read through displayText.
    ASSERT_NE(cepE, nullptr);
    digitar(cepE, QStringLiteral("18023001"));
    EXPECT_EQ(cepE->displayText(), QStringLiteral("18.023-001"));
    cepE->setCursorPosition(0);
    // Deleting under an input mask blanks the position and leaves the other digits where they are,
    // which makes the code incomplete without shortening it.
    QTest::keyClick(cepE, Qt::Key_Delete);
    EXPECT_EQ(cepE->displayText(), QStringLiteral("_8.023-001")); // the first digit blank
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(f.barra()->salvar());
        ASSERT_EQ(r.mensagens().size(), 1);
        // Only the key word is compared, so the rest of the message may be reworded.
        EXPECT_TRUE(r.mensagens()[0].contains(QStringLiteral("incompleto"))) << r.mensagens()[0].toStdString();
    }
    // The refused save left the column null; no partial code was stored.
    EXPECT_TRUE(this->banco().valor(QStringLiteral("SELECT cep FROM lotes_ WHERE codigo = 45")).isNull());
    digitar(cepE, QStringLiteral("18023001"));
    nivotest::Roteiro r;
    // Typing the whole code again is enough to save, and it is stored with its mask.
    EXPECT_TRUE(f.barra()->salvar());
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT cep FROM lotes_ WHERE codigo = 45")).toString(),
              QStringLiteral("18.023-001"));
}

// The street of a typed postal code fills the lot's address, in upper case
// while Caps Lock is on; where the keyboard cannot say, the setting decides.
TYPED_TEST(TelaLotes, CepPreencheOEnderecoEmMaiusculasComCapsLock)
{
    // The postal code base is created in the program's folder first, because the connection below
    // needs it there.
    cepteste::criarBaseCep(this->amb->pastaPrograma());
    ASSERT_TRUE(this->dm->conectarCep());
    TFrmLotes& f = this->abrirLotes();
    f.escolherLoteamento(3);
    ASSERT_TRUE(this->dm->TblLotes->locate(QStringLiteral("Codigo"), 45));
    QWidget* cepE = f.controle(QStringLiteral("Cep"));
    ASSERT_NE(cepE, nullptr);
    struct Caso {
        bool caps;
        const char* endereco;
    };
    for (const Caso& c : {Caso{true, "PRAÇA DA SÉ"}, Caso{false, "Praça da Sé"}}) {
        SCOPED_TRACE(c.caps ? "Caps Lock ligado" : "Caps Lock desligado");
        // Replaces the keyboard reading with the case's value, so the result does not depend on
        // the machine's own Caps Lock.
        cep::definirLeitorCapsLock([&c] { return std::optional<bool>(c.caps); });
        digitar(cepE, QStringLiteral("01001-000"));
        // The address is looked up when the field is left, not while the code is being typed.
        sair(cepE);
        EXPECT_EQ(this->dm->TblLotes->campo(campos::Lotes_::Endereco).asString(), QString::fromUtf8(c.endereco));
    }
    // The reader refers to the loop's variable, so it is taken away before anything else could
    // call it.
    cep::definirLeitorCapsLock({});
    // The looked-up address is still a pending edit; it is dropped, not stored.
    this->dm->TblLotes->cancel();

    // The decision: the keyboard when it can be read, else the setting.
    EXPECT_TRUE(cep::usarMaiusculas(true, false));
    // A keyboard that can be read wins even when the setting asks for upper case.
    EXPECT_FALSE(cep::usarMaiusculas(false, true));
    // With no reading, the second argument, the setting, decides alone.
    EXPECT_TRUE(cep::usarMaiusculas(std::nullopt, true));
    EXPECT_FALSE(cep::usarMaiusculas(std::nullopt, false));
}

} // namespace
