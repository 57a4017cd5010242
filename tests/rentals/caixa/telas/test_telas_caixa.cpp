// The cash screen as a clerk uses it, and the module buttons' openers.
#include "core/aberturas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/mapa_teclas.h"
#include "rentals/caixa/caixa.h"
#include "rentals/caixa/caixa_registro.h"
#include "rentals/caixa/lancamento_regras.h"
#include "rentals/comissoes/comissoes.h"
#include "rentals/comissoes/comissoes_registro.h"
#include "rentals/contas/contas.h"
#include "rentals/contas/contas_registro.h"
#include "rentals/contas/fornecedores.h"
#include "rentals/contas/plano.h"
#include "tests/rentals/caixa/telas/telas_teste.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <functional>

using namespace telasteste;
using regrasteste::agoraDoTeste;
using regrasteste::LinhaLog;

namespace {

template <typename B>
class TelaCaixa : public TelaTeste<B> {
public:
    void lancar(const QDate& data, int caixa, qint64 centavos, bool entrada)
    {
        ASSERT_TRUE(caixa::lancar(*this->dm, {.data = data,
                                              .caixa = caixa,
                                              .descricao = QStringLiteral("Diversos"),
                                              .valor = Currency::fromCentavos(centavos),
                                              .entrada = entrada}));
    }
};
TYPED_TEST_SUITE(TelaCaixa, Backends, NomesBackends);

TYPED_TEST(TelaCaixa, MostraODiaDoCaixaUmComSaldos)
{
    nivotest::Roteiro r;
    const QDate hoje = agoraDoTeste.date();
    this->lancar(hoje, 1, 10000, true);
    this->lancar(hoje, 1, 25050, true);
    this->lancar(hoje, 1, 5000, false);
    this->lancar(hoje, 2, 777, true);
    this->lancar(hoje.addDays(-1), 1, 1000, true);
    TFrmCaixa& f = this->mostrar(new TFrmCaixa);
    EXPECT_EQ(FrmCaixa, &f);
    EXPECT_EQ(f.data(), hoje);
    EXPECT_EQ(f.caixa(), 1);
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ 300,50"));
    EXPECT_EQ(f.rotuloSaldo(1)->text(), QStringLiteral("Caixa Mensal: R$ 310,50"));
    EXPECT_EQ(f.rotuloSaldo(2)->text(), QStringLiteral("Somatório dos Caixas (mensal): R$ 318,27"));
    EXPECT_EQ(f.rotuloSaldo(3)->text(), QStringLiteral("Total do caixa: R$ 310,50"));
    EXPECT_EQ(this->dm->TblCaixa->recordCount(), 3);
    EXPECT_EQ(f.relatorioDe()->text(), hoje.toString(QStringLiteral("dd.MM.yyyy")));
    // A posting by another screen shows in the balances and the grid.
    this->lancar(hoje, 1, 1000, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ 310,50"));
    EXPECT_EQ(this->dm->TblCaixa->recordCount(), 4);
    EXPECT_EQ(f.data(), hoje);
    EXPECT_EQ(f.caixa(), 1);

    // Another day: the grid and the balances follow.
    f.seletorData()->setDate(hoje.addDays(-1));
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ 10,00"));
    EXPECT_EQ(f.rotuloSaldo(3)->text(), QStringLiteral("Total do caixa: R$ 320,50"));
    EXPECT_EQ(this->dm->TblCaixa->recordCount(), 1);
    // Closing takes the filter off the shared table.
    this->fechar();
    EXPECT_FALSE(this->dm->TblCaixa->filtered());
    EXPECT_EQ(FrmCaixa, nullptr);
}

TYPED_TEST(TelaCaixa, LancamentoDigitadoTomaDataECaixaDaTelaMesmoDepoisDeOutraPostagem)
{
    nivotest::Roteiro r;
    this->banco().executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Banco")});
    this->banco().executar(QStringLiteral("INSERT INTO plano (nome, entrada, categoria) VALUES (?, ?, ?)"),
                           {QStringLiteral("Luz"), false, QStringLiteral("Despesas")});
    TFrmCaixa& f = this->mostrar(new TFrmCaixa);
    EXPECT_EQ(f.listaContas(), QStringList{QStringLiteral("Luz")});
    f.seletorData()->setDate(QDate(2025, 6, 3));
    f.comboCaixa()->setValorChave(2);
    f.escolherCaixa();
    // A posting from another screen meanwhile.
    this->lancar(QDate(2025, 1, 1), 1, 500, true);
    EXPECT_EQ(f.data(), QDate(2025, 6, 3));
    EXPECT_EQ(f.caixa(), 2);

    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Inserir));
    db::Table& t = *this->dm->TblCaixa;
    ASSERT_EQ(t.state(), db::Estado::Insercao);
    t.campo(campos::Caixa::Descricao).setAsString(QStringLiteral("Luz"));
    f.copiarDoPlano();
    EXPECT_FALSE(t.campo(campos::Caixa::Entrada).asBoolean());
    EXPECT_EQ(t.campo(campos::Caixa::Categoria).asString(), QStringLiteral("Despesas"));
    t.campo(campos::Caixa::Valor).setAsCurrency(Currency::fromReais(40));
    // Enter moves to the next column, Shift+Enter back.
    f.grade()->setCurrentIndex(f.grade()->model()->index(f.grade()->currentIndex().row(), 1));
    QTest::keyClick(f.grade(), Qt::Key_Return);
    EXPECT_EQ(f.grade()->currentIndex().column(), 2);
    QTest::keyClick(f.grade(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(f.grade()->currentIndex().column(), 1);
    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::PagarOuSalvar));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT data FROM caixa WHERE descricao = ?"), {QStringLiteral("Luz")}).toDate(),
        QDate(2025, 6, 3));
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT caixa FROM caixa WHERE descricao = ?"), {QStringLiteral("Luz")}).toInt(), 2);
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ -40,00"));
    EXPECT_FALSE(f.comboFornecedor()->isEnabled());
    f.trocarFornecedor();
    EXPECT_TRUE(f.comboFornecedor()->isEnabled());

    // F5 asks once and deletes one entry.
    r.sim(QStringLiteral("Confirma a exclusão do registro?"));
    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Excluir));
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 1);
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ 0,00"));
}

// Two expenses typed on a day that holds a slip's settlement, then one of them
// corrected: each save writes one "Salvar" row naming the entry written (its
// code, description and amount as saved), never the row the screen shows
// first once it reads its day again.
TYPED_TEST(TelaCaixa, LogDeAcoesNomeiaCadaLancamentoGravado)
{
    nivotest::Roteiro r;
    const QDate hoje = agoraDoTeste.date();
    ASSERT_TRUE(caixa::lancar(*this->dm, {.data = hoje,
                                          .caixa = 1,
                                          .conta = QStringLiteral("Compensação do Boleto"),
                                          .descricao = QStringLiteral("Compensação do Boleto Nº 2"),
                                          .valor = Currency::fromReais(1500),
                                          .entrada = true}));
    TFrmCaixa& f = this->mostrar(new TFrmCaixa);
    db::Table& t = *this->dm->TblCaixa;
    const int antes = this->log(QStringLiteral("TblCaixa")).size();

    auto digitar = [&](const QString& descricao, qint64 centavos) {
        ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Inserir));
        ASSERT_EQ(t.state(), db::Estado::Insercao);
        t.campo(campos::Caixa::Descricao).setAsString(descricao);
        t.campo(campos::Caixa::Entrada).setAsBoolean(false);
        t.campo(campos::Caixa::Valor).setAsCurrency(Currency::fromCentavos(centavos));
        ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::PagarOuSalvar));
        ASSERT_EQ(t.state(), db::Estado::Navegacao);
    };
    digitar(QStringLiteral("Material de escritório"), 3590);
    digitar(QStringLiteral("Café"), 1250);
    auto codigo = [&](const QString& descricao) {
        return this->valor(QStringLiteral("SELECT codigo FROM caixa WHERE descricao = ?"), {descricao}).toString();
    };
    const QString material = codigo(QStringLiteral("Material de escritório"));
    const QString cafe = codigo(QStringLiteral("Café"));
    ASSERT_FALSE(material.isEmpty());
    ASSERT_NE(material, cafe);

    // F2 on the first expense: 35,90 becomes 36,90.
    ASSERT_TRUE(t.locate(QString::fromLatin1(campos::Caixa::Codigo), material.toInt()));
    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Alterar));
    ASSERT_EQ(t.state(), db::Estado::Edicao);
    t.campo(campos::Caixa::Valor).setAsCurrency(Currency::fromCentavos(3690));
    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::PagarOuSalvar));
    ASSERT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ 1.450,60"));

    const QList<LinhaLog> log = this->log(QStringLiteral("TblCaixa")).mid(antes);
    ASSERT_EQ(log.size(), 3);
    const QStringList esperado[] = {
        {QStringLiteral("Salvar"), material, QStringLiteral("Material de escritório"), QStringLiteral("35,9")},
        {QStringLiteral("Salvar"), cafe, QStringLiteral("Café"), QStringLiteral("12,5")},
        {QStringLiteral("Salvar"), material, QStringLiteral("Material de escritório"), QStringLiteral("36,9")},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((QStringList{log[i].operacao, log[i].referencia, log[i].campo1, log[i].campo2})
                      .join(QLatin1Char('|'))
                      .toStdString(),
                  esperado[i].join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(log[i].usuario, QStringLiteral("ana"));
    }
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
}

// "Luz 40,00" typed on 03/06 and not yet saved when the clerk moves the
// picker to the next day: it is saved on 03/06, the day it was typed on.
TYPED_TEST(TelaCaixa, LancamentoPendenteFicaNoDiaEmQueFoiDigitado)
{
    nivotest::Roteiro r;
    this->banco().executar(QStringLiteral("INSERT INTO plano (nome, entrada, categoria) VALUES (?, ?, ?)"),
                           {QStringLiteral("Luz"), false, QStringLiteral("Despesas")});
    TFrmCaixa& f = this->mostrar(new TFrmCaixa);
    f.seletorData()->setDate(QDate(2025, 6, 3));
    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Inserir));
    db::Table& t = *this->dm->TblCaixa;
    ASSERT_EQ(t.state(), db::Estado::Insercao);
    t.campo(campos::Caixa::Descricao).setAsString(QStringLiteral("Luz"));
    f.copiarDoPlano();
    t.campo(campos::Caixa::Valor).setAsCurrency(Currency::fromReais(40));

    // The clerk goes to the picker and steps the day up with the arrow key.
    QDateEdit* picker = f.seletorData();
    picker->setFocus();
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->date(), QDate(2025, 6, 4));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT data FROM caixa WHERE descricao = ?"), {QStringLiteral("Luz")}).toDate(),
        QDate(2025, 6, 3));
    EXPECT_EQ(f.data(), QDate(2025, 6, 4));
    EXPECT_EQ(t.recordCount(), 0); // 04/06 has no entries
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ 0,00"));

    // Back on 03/06 the entry is there.
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ -40,00"));
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// The clerk types an entry in box "Padrão" and, before saving it, picks
// "Banco" in the box combo: the entry is saved in "Padrão", where it was
// typed, and the screen then shows "Banco".
TYPED_TEST(TelaCaixa, LancamentoPendenteFicaNoCaixaEmQueFoiDigitado)
{
    nivotest::Roteiro r;
    this->banco().executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Banco")});
    TFrmCaixa& f = this->mostrar(new TFrmCaixa);
    f.seletorData()->setDate(QDate(2025, 6, 3));
    ASSERT_EQ(f.comboCaixa()->currentText(), QStringLiteral("Padrão"));
    ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Inserir));
    db::Table& t = *this->dm->TblCaixa;
    t.campo(campos::Caixa::Descricao).setAsString(QStringLiteral("Luz"));
    t.campo(campos::Caixa::Entrada).setAsBoolean(false);
    t.campo(campos::Caixa::Valor).setAsCurrency(Currency::fromReais(40));

    // The clerk steps the box combo down to "Banco" with the keyboard.
    f.comboCaixa()->setFocus();
    QTest::keyClick(f.comboCaixa(), Qt::Key_Down);
    ASSERT_EQ(f.comboCaixa()->currentText(), QStringLiteral("Banco"));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT caixa FROM caixa WHERE descricao = ?"), {QStringLiteral("Luz")}).toInt(), 1);
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT data FROM caixa WHERE descricao = ?"), {QStringLiteral("Luz")}).toDate(),
        QDate(2025, 6, 3));
    EXPECT_EQ(f.caixa(), 2);
    EXPECT_EQ(t.recordCount(), 0); // "Banco" has no entries that day
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ 0,00"));
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();

    // Back in "Padrão" the entry is there.
    QTest::keyClick(f.comboCaixa(), Qt::Key_Up);
    EXPECT_EQ(f.caixa(), 1);
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(f.rotuloSaldo(0)->text(), QStringLiteral("Caixa Diário: R$ -40,00"));
}

// An entry left without "Entrada" or "Saída" cannot be saved: moving the
// picker or the box combo shows the message once and keeps the screen on the
// entry's day and box, the entry still pending there; once its type is given
// it is saved on that day, in that box.
TYPED_TEST(TelaCaixa, LancamentoSemTipoFicaPendenteNoSeuDiaECaixa)
{
    this->banco().executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Banco")});
    const QString semTipo = QStringLiteral("Informe Entrada ou Saída no campo Tipo");
    struct Caso {
        const char* nome;
        std::function<void(TFrmCaixa&)> mover;
    };
    const Caso casos[] = {{"picker",
                           [](TFrmCaixa& f) {
                               QDateEdit* picker = f.seletorData();
                               picker->setFocus();
                               picker->setCurrentSection(QDateTimeEdit::DaySection);
                               QTest::keyClick(picker, Qt::Key_Up);
                           }},
                          {"caixa", [](TFrmCaixa& f) {
                               f.comboCaixa()->setFocus();
                               QTest::keyClick(f.comboCaixa(), Qt::Key_Down);
                           }}};
    db::Table& t = *this->dm->TblCaixa;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nivotest::Roteiro r;
        TFrmCaixa& f = this->mostrar(new TFrmCaixa);
        f.seletorData()->setDate(QDate(2025, 6, 3));
        ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::Inserir));
        const QString conta = QStringLiteral("Sem tipo ") + QString::fromLatin1(c.nome);
        t.campo(campos::Caixa::Descricao).setAsString(conta);
        t.campo(campos::Caixa::Valor).setAsCurrency(Currency::fromReais(15));

        c.mover(f);
        EXPECT_EQ(r.mensagens(), QStringList{semTipo});
        EXPECT_EQ(t.state(), db::Estado::Insercao);
        EXPECT_EQ(f.seletorData()->date(), QDate(2025, 6, 3));
        EXPECT_EQ(f.data(), QDate(2025, 6, 3));
        EXPECT_EQ(f.comboCaixa()->currentText(), QStringLiteral("Padrão"));
        EXPECT_EQ(f.caixa(), 1);
        EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE descricao = ?"), {conta}).toInt(), 0);

        // The clerk gives the type and saves with F3.
        t.campo(campos::Caixa::Entrada).setAsBoolean(true);
        ASSERT_TRUE(f.teclas()->disparar(ui::AcaoTecla::PagarOuSalvar));
        EXPECT_EQ(t.state(), db::Estado::Navegacao);
        EXPECT_EQ(this->valor(QStringLiteral("SELECT data FROM caixa WHERE descricao = ?"), {conta}).toDate(),
                  QDate(2025, 6, 3));
        EXPECT_EQ(this->valor(QStringLiteral("SELECT caixa FROM caixa WHERE descricao = ?"), {conta}).toInt(), 1);
        EXPECT_EQ(r.mensagens(), QStringList{semTipo});
        this->fechar();
    }
}

// A second click on "Caixa" brings the open cash screen to the front: there
// is never a second screen whose date and box an entry typed on the first
// one could take.
TYPED_TEST(TelaCaixa, SegundoCliqueEmCaixaTrazATelaAberta)
{
    nivotest::Roteiro r;
    caixa::registrar();
    this->banco().executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Banco")});
    QWidget principal;
    ASSERT_EQ(aberturas::abrir(QStringLiteral("Caixa"), &principal), aberturas::Resultado::Aberto);
    TFrmCaixa* primeira = FrmCaixa;
    ASSERT_NE(primeira, nullptr);
    primeira->seletorData()->setDate(QDate(2025, 6, 3));
    primeira->comboCaixa()->setValorChave(2);
    primeira->escolherCaixa();
    primeira->showMinimized();

    ASSERT_EQ(aberturas::abrir(QStringLiteral("Caixa"), &principal), aberturas::Resultado::Aberto);
    EXPECT_EQ(FrmCaixa, primeira);
    EXPECT_FALSE(primeira->isMinimized());
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_EQ(principal.findChildren<TFrmCaixa*>().size(), 1);

    // What the clerk types there takes that screen's day and box.
    ASSERT_TRUE(primeira->teclas()->disparar(ui::AcaoTecla::Inserir));
    db::Table& t = *this->dm->TblCaixa;
    t.campo(campos::Caixa::Descricao).setAsString(QStringLiteral("Luz"));
    t.campo(campos::Caixa::Entrada).setAsBoolean(false);
    t.campo(campos::Caixa::Valor).setAsCurrency(Currency::fromReais(40));
    ASSERT_TRUE(primeira->teclas()->disparar(ui::AcaoTecla::PagarOuSalvar));
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT data FROM caixa WHERE descricao = ?"), {QStringLiteral("Luz")}).toDate(),
        QDate(2025, 6, 3));
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT caixa FROM caixa WHERE descricao = ?"), {QStringLiteral("Luz")}).toInt(), 2);
    primeira->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmCaixa, nullptr);
}

TYPED_TEST(TelaCaixa, RelatorioSemRegistros)
{
    nivotest::Roteiro r;
    TFrmCaixa& f = this->mostrar(new TFrmCaixa);
    f.visualizarDetalhamento();
    f.imprimirMovimentacao();
    EXPECT_EQ(r.mensagens(), (QStringList{QStringLiteral("Sem registros para o período"),
                                          QStringLiteral("Sem registros para o período")}));
}

TYPED_TEST(TelaCaixa, BotoesDosModulosAbremAsTelas)
{
    nivotest::Roteiro r;
    caixa::registrar();
    contas::registrar();
    comissoes::registrar();
    QWidget principal;
    struct Caso {
        QString nome;
        std::function<QWidget*()> global;
    };
    const Caso casos[] = {{QStringLiteral("Caixa"), [] { return static_cast<QWidget*>(FrmCaixa); }},
                          {QStringLiteral("Contas"), [] { return static_cast<QWidget*>(FrmContas); }},
                          {QStringLiteral("Comissões"), [] { return static_cast<QWidget*>(FrmComissoes); }},
                          {aberturas::nome::PlanoDeContas, [] { return static_cast<QWidget*>(FrmPlano); }},
                          {aberturas::nome::Fornecedores, [] { return static_cast<QWidget*>(FrmFornecedores); }}};
    for (const Caso& c : casos) {
        EXPECT_EQ(aberturas::abrir(c.nome, &principal), aberturas::Resultado::Aberto) << c.nome.toStdString();
        QWidget* w = c.global();
        ASSERT_NE(w, nullptr) << c.nome.toStdString();
        EXPECT_TRUE(w->isVisible());
        // Fits the agency's 1366 x 768 screens.
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 740);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_NE(c.global(), w);
    }
    const auto botoes = aberturas::botoes();
    for (const QString& b : {QStringLiteral("Image8"), QStringLiteral("Image32"), QStringLiteral("Image23")})
        EXPECT_TRUE(std::any_of(botoes.begin(), botoes.end(), [&](const aberturas::Botao& x) {
            return x.botao == b && aberturas::disponivel(x.abertura);
        })) << b.toStdString();
}

} // namespace
