// The rent ledger as a clerk uses it, offscreen: a property loaded with its
// rows coloured by state and the overdue panel, a payment, a transfer and a
// reversal run from the screen, a property typed wrong, the slip buttons
// waiting for the billing form, and the openers. The grid's editing, keys,
// menu, legend, deletes, print and finder are in test_grade_alugueis.cpp.
#include "core/aberturas.h"
#include "core/configuracoes.h"
#include "core/configuracoes_caixas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "rentals/alugueis/alugueis.h"
#include "rentals/alugueis/alugueis_registro.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

using namespace alugteste2;

namespace {

// Drives the rent ledger form offscreen and checks what the clerk sees against what the database
// holds. The fixture adds form handling to the shared operations fixture: a test inserts its
// rents, opens the form on a property, then acts through keys, fields or the form's own methods.
// Roteiro objects hold the scripted answers to the questions a step raises and collect the
// messages shown, so each is created before the step it covers. Results are then read from the
// grid's model through the small helpers here and from the database through the inherited ones.
template <typename B>
class TelaAlugueis : public OperacoesTeste<B> {
public:
    // The form is destroyed before the base teardown runs, so it never outlives the data module
    // and tables it works on.
    void TearDown() override
    {
        form.reset();
        OperacoesTeste<B>::TearDown();
    }
    TFrmAlugueis& abrir(int imovel)
    {
        // The new form is built before the assignment destroys the old one, so for a moment both
        // would exist. A test that opens the ledger twice should reset `form` first; references
        // returned earlier dangle after that.
        form = std::make_unique<TFrmAlugueis>(nullptr, imovel);
        form->show();
        return *form;
    }
    // Reads the model rather than the painted cell, so one helper serves text, colour and tooltip
    // by role. It needs `abrir` first. An index outside the grid yields an invalid QVariant, which
    // reads as empty text.
    QVariant celula(int linha, int coluna, int papel = Qt::DisplayRole)
    {
        return form->grade()->model()->index(linha, coluna).data(papel);
    }
    // QColor::name() gives lower-case "#rrggbb", the form the expectations use. A row without a
    // background colour would read "#000000", not an empty string.
    QString fundo(int linha) { return celula(linha, 0, Qt::BackgroundRole).template value<QColor>().name(); }
    // The state's caption, shown as the row's tooltip.
    QString situacao(int linha) { return celula(linha, 0, Qt::ToolTipRole).toString(); }
    int linhas() { return form->grade()->model()->rowCount(); }
    std::unique_ptr<TFrmAlugueis> form;
};
// Each test below runs once per backend in the list. The fixture's base depends on the template
// type, which is why the inherited members are reached through `this->`.
TYPED_TEST_SUITE(TelaAlugueis, Backends, NomesBackends);

// Four rents cover different states: April unpaid, May paid but not transferred, June paid and
// transferred, July unpaid. Their due dates rise with insertion, and rows 0 to 2 are checked in
// that order.
TYPED_TEST(TelaAlugueis, MostraOImovelColoridoEOPainel)
{
    this->aluguel(QDate(2025, 4, 20));
    this->aluguel(QDate(2025, 5, 20),
                  {{QStringLiteral("Dt_pagamento"), QDate(2025, 5, 20)}, {QStringLiteral("Pago"), 1000.0}});
    this->aluguel(QDate(2025, 6, 20), {{QStringLiteral("Dt_pagamento"), QDate(2025, 6, 20)},
                                       {QStringLiteral("Pago"), 1000.0},
                                       {QStringLiteral("Repasse"), true}});
    // Unpaid like April's, but it must stay out of the overdue panel: the late total expected
    // below is one rent of 1.000,00, not two.
    this->aluguel(QDate(2025, 7, 20));
    Roteiro r;
    TFrmAlugueis& f = this->abrir(15);
    EXPECT_EQ(FrmAlugueis, &f);
    EXPECT_EQ(f.textoImovel(), QStringLiteral("15"));
    EXPECT_EQ(f.rotuloProprietario()->text(), QStringLiteral("Beto Lima"));
    EXPECT_EQ(f.rotuloInquilino()->text(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(f.rotuloEndereco()->text(), QStringLiteral("Rua das Flores, 10"));
    ASSERT_EQ(this->linhas(), 4);
    EXPECT_EQ(this->fundo(0), QStringLiteral("#ff0000"));
    EXPECT_EQ(this->situacao(0), QStringLiteral("Em atraso"));
    EXPECT_EQ(this->fundo(1), QStringLiteral("#ffff00"));
    EXPECT_EQ(this->fundo(2), QStringLiteral("#008000"));
    EXPECT_EQ(this->situacao(2), QStringLiteral("Concluído"));
    // The current month's row is selected.
    EXPECT_EQ(f.grade()->currentIndex().row(), 2);
    // One late rent: 1.000,00 + 2 % + three months at 1 %.
    EXPECT_EQ(f.totalAtrasado()->text(), QStringLiteral("R$ 1.000,00"));
    // 1.000,00 + 20,00 penalty + 30,00 interest = 1.050,00.
    EXPECT_EQ(f.totalDevido()->text(), QStringLiteral("R$ 1.050,00"));
    // Clearing the penalty option must recompute the panel at once, without reloading the
    // property: the 20,00 goes and the 30,00 of interest stays, giving 1.030,00.
    f.opcaoMulta()->setChecked(false);
    EXPECT_EQ(f.totalDevido()->text(), QStringLiteral("R$ 1.030,00"));
    // The slips from rents.
    EXPECT_TRUE(f.botaoBoleto()->isEnabled());
    EXPECT_TRUE(f.botaoBoletos()->isEnabled());
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// Follows one rent through its whole cycle on the same open form. Row 0 goes yellow when paid,
// green when transferred and red again when reversed, so each step also proves that the grid was
// refreshed.
TYPED_TEST(TelaAlugueis, PagaRepassaEEstornaPelaTela)
{
    this->banco().executar(QStringLiteral("INSERT INTO caixas (codigo, nome) VALUES (2, 'Banco')"));
    const qint64 a = this->aluguel(QDate(2025, 4, 20));
    TFrmAlugueis& f = this->abrir(15);
    ASSERT_TRUE(f.irPara(a));
    {
        Roteiro r;
        // The answers are in the order the questions come: penalty 2 %, monthly interest 1 %,
        // discount 0 %. On 1.000,00 three months late that makes 1.000,00 + 20,00 + 30,00 =
        // 1.050,00, the amount checked below.
        r.sim(QStringLiteral("Aluguel pago com atraso.\nDeseja aplicar a multa moratória?"))
            .digitar(QStringLiteral("2"))
            .sim(QStringLiteral("Deseja aplicar os juros mensais?"))
            .digitar(QStringLiteral("1"))
            .digitar(QStringLiteral("0"))
            .sim(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(f.grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(this->lerAluguel(a).pago, reais("1.050,00"));
    EXPECT_EQ(this->fundo(0), QStringLiteral("#ffff00"));
    EXPECT_EQ(this->celula(0, 3).toString(), QStringLiteral("1.050,00"));
    EXPECT_EQ(f.totalAtrasado()->text(), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(f.caixaEscolhido()->currentData().toInt(), 2);               // the box chosen comes back to the combo
    EXPECT_EQ(f.caixaEscolhido()->currentText(), QStringLiteral("Banco")); // by its name
    {
        Roteiro r;
        // The 105,00 typed is 10 % of the 1.050,00 received. The cash posting is declined here, so
        // the payment's entry is the only one the reversal has to undo.
        r.sim(QStringLiteral("Confirma o repasse para o locador?"))
            .digitar(QStringLiteral("105,00"))
            .nao(QStringLiteral("Deseja realizar algum desconto no valor bruto do repasse para o locador?"))
            .nao(QStringLiteral("Deseja efetuar este lançamento no caixa?"))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(f.grade(), Qt::Key_F4);
    }
    EXPECT_EQ(this->fundo(0), QStringLiteral("#008000"));
    {
        Roteiro r;
        r.sim(QStringLiteral("Confirma o estorno desta parcela"));
        f.estornar();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso")});
    }
    EXPECT_EQ(this->fundo(0), QStringLiteral("#ff0000"));
    // The payment was posted to the cash box and the transfer was not, so a zero balance shows
    // that the reversal took the 1.050,00 back out.
    EXPECT_EQ(this->saldoCaixa(), Currency());
}

// A box added in the settings while the ledger is open can be chosen in the
// ledger's box combo at once, and the payment offers it to the box chooser.
TYPED_TEST(TelaAlugueis, CaixaCriadoNasConfiguracoesEscolhidoSemReabrir)
{
    const qint64 a = this->aluguel(QDate(2025, 4, 20));
    TFrmAlugueis& f = this->abrir(15);
    QComboBox* combo = f.caixaEscolhido();
    // Guards the test's premise: the box must be absent from the combo before the settings form
    // creates it.
    ASSERT_EQ(combo->findText(QStringLiteral("Cofre")), -1);
    int cofre = 0;
    {
        Roteiro r;
        TFrmConfiguracoes config;
        config.show();
        configuracoes::AbaCaixas& aba = *config.abaCaixas();
        QTest::mouseClick(aba.botaoNovo(), Qt::LeftButton);
        QTest::keyClicks(aba.nome(), QStringLiteral("Cofre"));
        QTest::mouseClick(aba.botaoSalvar(), Qt::LeftButton);
        cofre = this->banco().valor(QStringLiteral("SELECT codigo FROM caixas WHERE nome = 'Cofre'")).toInt();
        // A failed save would leave no row to find, and the empty result converts to 0, which this
        // check stops before the rest runs with a wrong code.
        ASSERT_GT(cofre, 1);
        config.close();
    }
    // The settings form is already destroyed here. Pending events are delivered before the combo
    // is used, as they would be between two actions of a clerk.
    QCoreApplication::processEvents();
    // The clerk drops the list down and picks "Cofre".
    combo->showPopup();
    const int i = combo->findText(QStringLiteral("Cofre"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(combo->itemData(i).toInt(), cofre);
    combo->hidePopup();
    // Setting the index from code does not make Qt emit `activated`, which stands for a choice by
    // the user, so the signal is emitted by hand.
    combo->setCurrentIndex(i);
    emit combo->activated(i);

    this->seletor(cofre);
    ASSERT_TRUE(f.irPara(a));
    {
        Roteiro r;
        // Declining the monthly interest brings up the daily interest question. The payment test
        // above accepts the monthly one and has no such step in its script.
        r.nao(QStringLiteral("Aluguel pago com atraso.\nDeseja aplicar a multa moratória?"))
            .nao(QStringLiteral("Deseja aplicar os juros mensais?"))
            .nao(QStringLiteral("Deseja aplicar os juros diários"))
            .digitar(QStringLiteral("0"))
            .sim(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(f.grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    ASSERT_NE(this->seletorAtual, nullptr);
    // The list must hold exactly one entry: the chooser was opened once, with the combo's box as
    // the one offered.
    EXPECT_EQ(this->seletorAtual->ofertas, (QList<std::optional<int>>{cofre}));
    ASSERT_EQ(this->caixa().size(), 1);
    EXPECT_EQ(this->caixa().first().caixa, cofre);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Cofre"));
}

// Another station raises the rent to 1.600,00 while this station's ledger
// shows 1.500,00: F3 tells the clerk what changed and the amount to receive
// before anything is written. Cancelled, nothing is written and the ledger
// shows the rent as it now stands; F3 again pays it at 1.600,00.
TYPED_TEST(TelaAlugueis, ValorAlteradoEmOutraEstacaoPerguntaAntesDeGravar)
{
    const QString pagar = QString::fromLatin1(campos::Alugueis::Pagar);
    const qint64 a = this->aluguel(QDate(2025, 7, 10), {{pagar, 1500.0}}, true);
    TFrmAlugueis& f = this->abrir(15);
    ASSERT_TRUE(f.irPara(a));
    ASSERT_EQ(dmDados->TblAlugueis->campo(pagar).asCurrency(), reais("1.500,00"));

    TdmDados* const estaEstacao = dmDados;
    auto outra = this->criarDm();
    // Puts this station's data module back in the global after the second one is created, so the
    // form and the checks below go on using the first station's tables.
    dmDados = estaEstacao;
    ASSERT_TRUE(outra->conectado()) << outra->erroConexao().toStdString();
    ASSERT_TRUE(outra->abrirTabelas().isEmpty());
    {
        // The change goes through the second module's own table and is posted to the database,
        // while the row loaded by the first module still holds 1.500,00.
        db::Table& t = *outra->TblAlugueis;
        ASSERT_TRUE(t.locate(QString::fromLatin1(campos::Alugueis::Codigo), double(a)));
        ASSERT_TRUE(t.edit());
        t.campo(pagar).setAsCurrency(reais("1.600,00"));
        ASSERT_TRUE(t.post());
    }
    const QString alterado = QStringLiteral("Este aluguel foi alterado em outra estação depois que a tela o mostrou:\n"
                                            "Aluguel: R$ 1.500,00 passou a R$ 1.600,00\n\n"
                                            "Valor a receber: R$ 1.600,00\n"
                                            "Deseja registrar o pagamento por este valor?");
    {
        Roteiro r;
        // The discount is asked before the warning, so the amount in the warning already takes it
        // into account: 0 % of 1.600,00 leaves 1.600,00 to receive.
        r.digitar(QStringLiteral("0"), QStringLiteral("% de desconto, caso deseje aplicar")).nao(alterado);
        QTest::keyClick(f.grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
    EXPECT_TRUE(this->caixa().isEmpty());
    EXPECT_TRUE(this->recibos().isEmpty());
    ASSERT_TRUE(f.irPara(a));
    // The refused payment must also have refreshed the ledger; otherwise the old 1.500,00 would
    // still be here and the next F3 would warn again.
    EXPECT_EQ(dmDados->TblAlugueis->campo(pagar).asCurrency(), reais("1.600,00"));
    {
        Roteiro r;
        // No warning is scripted this time, because the value on screen now matches the database.
        r.digitar(QStringLiteral("0"), QStringLiteral("% de desconto, caso deseje aplicar"))
            .nao(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(f.grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(this->lerAluguel(a).pago, reais("1.600,00"));
    // The receipt is recorded even though printing it was declined.
    EXPECT_EQ(this->recibos().size(), 1);
}

TYPED_TEST(TelaAlugueis, ImovelQueNaoENumeroERecusado)
{
    this->aluguel(QDate(2025, 4, 20));
    TFrmAlugueis& f = this->abrir(15);
    Roteiro r;
    // The text starts with the digits of a real property, so reading only the leading number would
    // accept it. The whole text has to be an integer.
    f.campoImovel()->setText(QStringLiteral("15 or 1=1"));
    f.carregarImovel();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Informe o código do imóvel (um número inteiro).")});
    EXPECT_EQ(this->linhas(), 1); // the property shown stays
}

// A key of another property: shown, paid, and the grid shows that property
// on the rent paid. The waiting label cycles.
TYPED_TEST(TelaAlugueis, PagamentoPelaChaveMostraOImovelPago)
{
    this->banco().executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco) VALUES (16, 'Rua B')"));
    this->aluguel(QDate(2025, 7, 10));
    // The bar code is passed as a double, which holds these 11 digits exactly, so it can match the
    // digits typed into the key field below.
    const qint64 outro = this->aluguel(QDate(2025, 7, 10),
                                       {{QStringLiteral("Imovel"), 16.0}, {QStringLiteral("Barras"), 16710072025.0}});
    TFrmAlugueis& f = this->abrir(15);
    QStringList textos;
    // Called directly instead of waiting for time to pass. The label starts without dots, gains
    // one per call up to three, and the fourth call returns it to the bare text.
    for (int i = 0; i < 4; ++i) {
        f.animarAguardando();
        textos << f.rotuloAguardando()->text();
    }
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Aguardando entrada."), QStringLiteral("Aguardando entrada.."),
                                   QStringLiteral("Aguardando entrada..."), QStringLiteral("Aguardando entrada")}));
    Roteiro r;
    // The key belongs to property 16 while 15 is on screen, so this question comes before the
    // payment's own.
    r.sim(QStringLiteral("Este código pertence a um aluguel do imóvel 16 (vencimento 10/07/2025), não do imóvel 15.\n"
                         "Deseja pagar o aluguel do imóvel 16?"))
        .digitar(QStringLiteral("0"))
        .nao(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
        .nao(QStringLiteral("Deseja imprimir o recibo ?"));
    QTest::keyClicks(f.campoChave(), QStringLiteral("16710072025"));
    QTest::keyClick(f.campoChave(), Qt::Key_Return);
    EXPECT_EQ(this->lerAluguel(outro).pago, reais("1.000,00"));
    EXPECT_EQ(f.textoImovel(), QStringLiteral("16"));
    ASSERT_EQ(this->linhas(), 1);
    EXPECT_EQ(f.aluguelAtual(), std::optional<qint64>(outro));
    // The key field is left empty, ready for the next code.
    EXPECT_TRUE(f.campoChave()->text().isEmpty());
}

TYPED_TEST(TelaAlugueis, AberturasMostramOLivro)
{
    // Checks only that registration fills the openers; none is called, so no form is created here.
    alugueis::registrar();
    EXPECT_TRUE(aberturas::disponivel(QStringLiteral("Aluguéis")));
    EXPECT_TRUE(static_cast<bool>(aberturas::abrirControleAluguel));
}

} // namespace
