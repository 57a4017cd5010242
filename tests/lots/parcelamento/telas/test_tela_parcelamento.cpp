// The instalment ledger offscreen, driven as a clerk does: opened on a lot by
// its opener (grid, buyer, overdue panel, Price table), an instalment typed
// with F1 that takes the screen's lot, paid with F3 with its receipt
// question, a key scanned for another lot's instalment, a booklet coupon's
// bar code scanned, the multiple payment from its button, the export of the
// Price table, Enter and Shift+Enter in the grid, and the boletos button
// enabled.
#include "core/aberturas.h"
#include "lots/carne_lote/carne_lote_regras.h"
#include "lots/carne_lote/carne_lote_relatorios.h"
#include "lots/parcelamento/parcelamento.h"
#include "lots/parcelamento/parcelamento_registro.h"
#include "platform/ui/janela_modulo.h"
#include "rentals/recibos/recibo.h"
#include "lots/parcelamento/renegociacao_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "rentals/recibos/recibos_regras.h"
#include "tests/support/config_teste.h"
#include "tests/lots/parcelamento/parcelamento_teste.h"
#include "tests/support/apoio_pdf.h"
#include "tests/support/janelas_teste.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include <QtCore/QFile>
#include <QtCore/QPoint>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

using namespace parcelasteste;

namespace {

// The scripted answers, with a look at the screen when a question shows
// (`aoPerguntar`) and, for an input box, the clerk's Enter on the text the
// box opened with (`aceitarPadrao` for that prompt): the answer is then the
// box's own text, recorded in `padroes`.
class Encaminha final : public Dialogos {
public:
    explicit Encaminha(nivotest::Roteiro& roteiro) : r(roteiro), anterior(instalarDialogos(this)) {}
    ~Encaminha() override { instalarDialogos(anterior); }

    std::function<void()> aoPerguntar = [] {};
    QString aceitarPadrao;
    QStringList padroes;

    void informacao(const QString& t, const QString& c) override { r.informacao(t, c); }
    void aviso(const QString& t, const QString& c) override { r.aviso(t, c); }
    void erro(const QString& t, const QString& c) override { r.erro(t, c); }
    bool simNao(const QString& t, const QString& c, Icone i, bool p) override
    {
        aoPerguntar();
        return r.simNao(t, c, i, p);
    }
    Resposta simNaoCancelar(const QString& t, const QString& c, Icone i) override { return r.simNaoCancelar(t, c, i); }
    bool okCancelar(const QString& t, const QString& c, Icone i) override { return r.okCancelar(t, c, i); }
    std::optional<QString> entrada(const QString& c, const QString& p, const QString& d) override
    {
        if (!aceitarPadrao.isEmpty() && p == aceitarPadrao) {
            aceitarPadrao.clear();
            padroes << d;
            return d;
        }
        return r.entrada(c, p, d);
    }
    std::optional<QString> senha(const QString& c, const QString& p) override { return r.senha(c, p); }
    QString abrirArquivo(const QString& c, const QString& f, const QString& p) override
    {
        return r.abrirArquivo(c, f, p);
    }
    QString salvarArquivo(const QString& c, const QString& f, const QString& s) override
    {
        return r.salvarArquivo(c, f, s);
    }
    QString escolherPasta(const QString& c, const QString& p) override { return r.escolherPasta(c, p); }
    DestinoImpressao destinoImpressao(const QString& c) override { return r.destinoImpressao(c); }

private:
    nivotest::Roteiro& r;
    Dialogos* anterior;
};

template <typename B>
class TelaParcelamento : public ParcelasTeste<B> {
public:
    void SetUp() override
    {
        ParcelasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        // 12 x 1.000,00 due on the 20th from January 2025; today is 30/06/2025.
        for (int m = 1; m <= 12; ++m)
            cods << this->parcela(this->loteB7, "1.000,00", QDate(2025, m, 20), QStringLiteral("%1/12").arg(m),
                                  4571 * 100 + m);
        this->bd().executar(QStringLiteral("UPDATE parcelamento SET pago = 1000, dt_pagamento = ? WHERE codigo IN "
                                           "(?, ?, ?, ?)"),
                            {QDate(2025, 1, 20), cods[0], cods[1], cods[2], cods[3]});
        this->bd().executar(QStringLiteral("UPDATE lotes_ SET percentual = 1, quitacao = 2000, lote_conjugado = "
                                           "'Jardim das Flores / B / 8' WHERE codigo = 45"));
        outra = this->parcela({5, QStringLiteral("C"), 2}, "200,00", QDate(2025, 7, 10), QStringLiteral("1/1"), 777);
    }
    void TearDown() override
    {
        tela.reset();
        ParcelasTeste<B>::TearDown();
    }
    TFrmParcelamento& abrirNoLote()
    {
        tela.reset(novoFrmParcelamentoNoLote(nullptr, 3, QStringLiteral("B"), 7));
        tela->definirAbrirArquivo([this](const QString& a) {
            abertos << a;
            return abrirConsegue;
        });
        tela->show();
        return *tela;
    }
    db::Table& t() { return *this->dm->TblParcelamento; }
    bool irPara(qint64 codigo) { return t().locate(QStringLiteral("Codigo"), static_cast<double>(codigo)); }

    QList<qint64> cods;
    qint64 outra = 0;
    QStringList abertos;
    bool abrirConsegue = true;
    std::unique_ptr<TFrmParcelamento> tela;
};
TYPED_TEST_SUITE(TelaParcelamento, Backends, NomesBackends);

TYPED_TEST(TelaParcelamento, AbertaNoLote)
{
    nivotest::Roteiro r;
    TFrmParcelamento& f = this->abrirNoLote();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Parcelamento"));
    EXPECT_EQ(f.comboLoteamento()->currentText(), QStringLiteral("Jardim das Flores"));
    EXPECT_EQ(f.rotuloCliente()->text(), QStringLiteral("Carla Dias"));
    EXPECT_EQ(this->t().recordCount(), 12);
    EXPECT_EQ(f.lotesConjugados()->toPlainText(), QStringLiteral("Jardim das Flores / B / 8"));
    // Colours: January paid, May late, July odd or even by its code.
    const QAbstractItemModel* m = f.grade()->model();
    const auto fundo = [m](int linha) { return m->index(linha, 0).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(fundo(0), QColor(0, 128, 0));
    EXPECT_EQ(fundo(4), QColor(Qt::red));
    EXPECT_EQ(m->index(4, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(fundo(6), this->cods[6] % 2 ? QColor(Qt::white) : QColor(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(fundo(7), this->cods[7] % 2 ? QColor(Qt::white) : QColor(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(m->index(4, 1).data(Qt::DisplayRole).toString(), QStringLiteral("1.000,00"));
    // Late on 30/06/2025 (5 days of grace): May and June. Fine 2 % of 2.000;
    // monthly interest: May twice (20/05, 20/06), June once.
    EXPECT_EQ(f.totalAtrasado()->text(), QStringLiteral("2.000,00"));
    EXPECT_EQ(f.totalDevido()->text(), QStringLiteral("2.070,00"));
    f.multa()->setChecked(false);
    EXPECT_EQ(f.totalDevido()->text(), QStringLiteral("2.030,00"));
    f.jurosDiarios()->setChecked(true); // May 30 days (the cap), June 10, of 1,00
    EXPECT_EQ(f.totalDevido()->text(), QStringLiteral("2.040,00"));
    // The Price table of the plan: PV 10.000,00 at 1 %.
    ASSERT_EQ(f.gradePrice()->rowCount(), 12);
    EXPECT_EQ(f.gradePrice()->item(0, 1)->text(), QStringLiteral("R$ 888,49"));
    EXPECT_EQ(f.gradePrice()->item(0, 4)->text(), QStringLiteral("R$ 9.211,51"));
    // OK on the tab keeps the inputs in the lot and recomputes; a rate that
    // is no number is refused and changes nothing.
    configteste::digitar(f.percentual(), QStringLiteral("1,5"));
    configteste::digitar(f.entrada(), QStringLiteral("3.000,00"));
    f.calcularPrice();
    EXPECT_DOUBLE_EQ(this->bd().valor(QStringLiteral("SELECT percentual FROM lotes_ WHERE codigo = 45")).toDouble(),
                     1.5);
    EXPECT_DOUBLE_EQ(this->bd().valor(QStringLiteral("SELECT quitacao FROM lotes_ WHERE codigo = 45")).toDouble(),
                     3000);
    ASSERT_EQ(f.linhasPrice().size(), 12);
    EXPECT_EQ(f.linhasPrice()[0].juros, reais("135,00")); // 1,5 % of 9.000,00
    configteste::digitar(f.percentual(), QStringLiteral("x"));
    f.calcularPrice();
    EXPECT_EQ(r.mensagens().size(), 1);
    EXPECT_DOUBLE_EQ(this->bd().valor(QStringLiteral("SELECT percentual FROM lotes_ WHERE codigo = 45")).toDouble(),
                     1.5);
    // Boletos from the selected instalments.
    EXPECT_TRUE(f.botaoBoletos()->isEnabled());
}

// Every caption of the instalment grid is whole: each column at least as
// wide as its caption in the header's font ("Data de Pagament" was cut on an
// X server's font).
TYPED_TEST(TelaParcelamento, LegendasDaGradeInteiras)
{
    nivotest::Roteiro r;
    // A font wider than the one the widths were chosen on.
    const QFont antiga = QApplication::font();
    QFont larga = antiga;
    larga.setPointSizeF(antiga.pointSizeF() * 1.4);
    QApplication::setFont(larga);
    const auto restaurar = qScopeGuard([&] { QApplication::setFont(antiga); });
    TFrmParcelamento& f = this->abrirNoLote();
    QHeaderView* h = f.grade()->horizontalHeader();
    const QAbstractItemModel* m = f.grade()->model();
    ASSERT_GE(m->columnCount(), 8);
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString legenda = m->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(legenda)) << legenda.toStdString();
    }
}

// F1 then typing: the row takes the screen's lot; F3 pays the current row,
// asks about the receipt; Esc drops an edit.
TYPED_TEST(TelaParcelamento, InsercaoEPagamentoPelasTeclas)
{
    TFrmParcelamento& f = this->abrirNoLote();
    QTest::keyClick(f.grade(), Qt::Key_F1);
    ASSERT_EQ(this->t().state(), db::Estado::Insercao);
    this->t().campo(campos::Parcelamento::Pagar).setAsCurrency(reais("50,00"));
    this->t().campo(campos::Parcelamento::Vencimento).setAsDate(QDate(2025, 7, 1));
    this->t().campo(campos::Parcelamento::Parcela).setAsString(QStringLiteral("extra"));
    ASSERT_TRUE(this->t().post());
    const QList<Linha> ls = this->doLote(this->loteB7);
    ASSERT_EQ(ls.size(), 13);
    EXPECT_EQ(ls[6].pagar, reais("50,00"));

    ASSERT_TRUE(this->irPara(this->cods[4])); // May: late
    nivotest::Roteiro r;
    r.sim(QString::fromUtf8(parcelamento::MsgPerguntaMulta))
        .sim(QString::fromUtf8(parcelamento::MsgPerguntaJurosMensais))
        .sim(QString::fromUtf8(parcelamento::MsgPerguntaCaixa))
        .nao(QStringLiteral("Deseja imprimir o recibo ?"));
    QTest::keyClick(f.grade(), Qt::Key_F3);
    const Linha maio = this->linha(this->cods[4]);
    EXPECT_EQ(maio.pago, reais("1.040,00"));
    EXPECT_EQ(maio.dtPagamento, QDate(2025, 6, 30));
    EXPECT_EQ(this->caixa().value(0).data, QDate(2025, 6, 30));       // the cash date shown: today
    EXPECT_EQ(f.totalAtrasado()->text(), QStringLiteral("1.000,00")); // June

    ASSERT_TRUE(this->irPara(this->cods[6]));
    QTest::keyClick(f.grade(), Qt::Key_F2);
    EXPECT_EQ(this->t().state(), db::Estado::Edicao);
    this->t().campo(campos::Parcelamento::Pagar).setAsCurrency(reais("1,00"));
    QTest::keyClick(f.grade(), Qt::Key_Escape);
    EXPECT_EQ(this->t().state(), db::Estado::Navegacao);
    EXPECT_EQ(this->linha(this->cods[6]).pagar, reais("1.000,00"));
}

// F3 on an instalment paid by cheque: the receipt gets the cheque sentence the
// rent receipts use; with the bank left blank, no ", ." in the middle of it.
TYPED_TEST(TelaParcelamento, ReciboDePagamentoEmChequeSemBanco)
{
    TFrmParcelamento& f = this->abrirNoLote();
    QStringList cheques;
    aberturas::registrarImpressaoRecibo([&](QWidget*, qint64, const QString& cheque) {
        cheques << cheque;
        return true;
    });
    // No test of this program prints a receipt from the instalment window: the
    // hook goes back to absent, as these tests start.
    const auto restaurar = qScopeGuard([] { aberturas::registrarImpressaoRecibo({}); });

    ASSERT_TRUE(this->irPara(this->cods[5])); // June
    nivotest::Roteiro r;
    // The clerk presses Enter on the number's box as it opens, then types a
    // zero and a word: none is a cheque's number, each is asked again.
    Encaminha enter(r);
    enter.aceitarPadrao = QStringLiteral("Número do cheque");
    r.nao(QString::fromUtf8(parcelamento::MsgPerguntaMulta))
        .nao(QString::fromUtf8(parcelamento::MsgPerguntaJurosMensais))
        .nao(QString::fromUtf8(parcelamento::MsgPerguntaJurosDiarios))
        .nao(QString::fromUtf8(parcelamento::MsgPerguntaCaixa))
        .sim(QStringLiteral("Deseja imprimir o recibo ?"))
        .sim(QStringLiteral("O pagamento foi realizado em CHEQUE"))
        .digitar(QStringLiteral("000"), QStringLiteral("Número do cheque"))
        .digitar(QStringLiteral("cheque"), QStringLiteral("Número do cheque"))
        .digitar(QStringLiteral("004512"), QStringLiteral("Número do cheque"))
        .digitar(QString(), QStringLiteral("Nome do Banco"));
    QTest::keyClick(f.grade(), Qt::Key_F3);
    EXPECT_EQ(this->linha(this->cods[5]).dtPagamento, QDate(2025, 6, 30));
    EXPECT_EQ(enter.padroes, QStringList{QString()}) << "the box opens empty";
    EXPECT_EQ(r.mensagens(), QStringList(3, recibos::MsgNumeroChequeInvalido));
    ASSERT_EQ(cheques.size(), 1);
    EXPECT_EQ(cheques[0], QStringLiteral("Pagamento realizado com cheque Nº 004512.  Este recibo somente terá "
                                         "validade após a compensação do cheque mencionado."));
}

// A key of another lot's instalment: paid, keeps its lot; the header and the
// grid then show that lot (the one paid). A key without a match says so.
TYPED_TEST(TelaParcelamento, ChaveDeOutroLote)
{
    TFrmParcelamento& f = this->abrirNoLote();
    {
        nivotest::Roteiro r;
        configteste::digitar(f.chave(), QStringLiteral("123"));
        QTest::keyClick(f.chave(), Qt::Key_Return);
        EXPECT_EQ(r.mensagens(), QStringList{QString::fromUtf8(parcelamento::MsgNenhumRegistro)});
    }
    nivotest::Roteiro r;
    r.nao(QString::fromUtf8(parcelamento::MsgPerguntaCaixa)).nao(QStringLiteral("Deseja imprimir o recibo ?"));
    configteste::digitar(f.chave(), QStringLiteral("777"));
    QTest::keyClick(f.chave(), Qt::Key_Return);
    const Linha l = this->linha(this->outra);
    EXPECT_EQ(l.pago, reais("200,00"));
    EXPECT_EQ(l.loteamento, 5);
    EXPECT_EQ(l.quadra, QStringLiteral("C"));
    EXPECT_EQ(l.lote, 2);
    EXPECT_TRUE(f.chave()->text().isEmpty());
    EXPECT_EQ(f.comboLoteamento()->currentText(), QStringLiteral("Vila Nova"));
    EXPECT_EQ(f.editQuadra()->text(), QStringLiteral("C"));
    EXPECT_EQ(f.editLote()->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.rotuloCliente()->text().isEmpty()); // the lot has no buyer
    EXPECT_EQ(this->t().recordCount(), 1);
}

// A coupon scanned on a screen opened without a lot (the cashier's counter):
// the header names whose lot is being paid (subdivision, block, lot and
// buyer) while the payment asks its questions, and the grid shows that
// lot's instalments afterwards.
TYPED_TEST(TelaParcelamento, CupomEscaneadoMostraOLoteNoCabecalho)
{
    TFrmParcelamento f;
    f.show();
    ASSERT_TRUE(f.comboLoteamento()->currentText().isEmpty());
    QStringList cabecalho; // as the clerk sees it at the first question
    const auto ler = [&] {
        return QStringList{f.comboLoteamento()->currentText(), f.editQuadra()->text(), f.editLote()->text(),
                           f.rotuloCliente()->text()};
    };
    nivotest::Roteiro r;
    r.nao(QString::fromUtf8(parcelamento::MsgPerguntaCaixa)).nao(QStringLiteral("Deseja imprimir o recibo ?"));
    // The script's answers, the header read when the first question shows.
    Encaminha olhar(r);
    olhar.aoPerguntar = [&] {
        if (cabecalho.isEmpty())
            cabecalho = ler();
    };
    f.chave()->setFocus();
    QTest::keyClicks(f.chave(), QStringLiteral("457107")); // July's coupon of lot B/7, as scanned
    QTest::keyClick(f.chave(), Qt::Key_Return);
    EXPECT_EQ(this->linha(this->cods[6]).dtPagamento, QDate(2025, 6, 30));
    const QStringList esperado{QStringLiteral("Jardim das Flores"), QStringLiteral("B"), QStringLiteral("7"),
                               QStringLiteral("Carla Dias")};
    EXPECT_EQ(cabecalho, esperado);
    EXPECT_EQ(ler(), esperado);
    EXPECT_EQ(this->t().recordCount(), 12);
}

// The booklet's coupon 1/12 of lot B/7 (subdivision 3, record 45), its bar
// code decoded from the printed page and scanned into the key field: the
// scan pays 1/12 and leaves 12/12 (whose key is the scan's digits without
// the padding) open.
TYPED_TEST(TelaParcelamento, CupomDoCarneEscaneadoPagaASuaParcela)
{
    for (int k = 1; k <= 12; ++k)
        this->bd().executar(QStringLiteral("UPDATE parcelamento SET barras = ?, pago = 0, dt_pagamento = NULL "
                                           "WHERE codigo = ?"),
                            {QStringLiteral("3457%1").arg(k).toDouble(), this->cods[k - 1]});
    QTemporaryDir pasta;
    const auto carne = carnelote::carneDoLote(this->bd(), 45, {QDate(2025, 1, 1), QDate(2025, 1, 31)});
    ASSERT_EQ(carne.cupons.size(), 1u);
    ASSERT_EQ(carne.cupons[0].parcela, QStringLiteral("1/12"));
    auto rel = carnelote::relatorioCarneLote(carne, QDateTime(QDate(2025, 1, 5), QTime(8, 0)));
    const QString pdf = pasta.filePath(QStringLiteral("carne.pdf"));
    QString erro;
    ASSERT_TRUE(rel->gerarPdf(pdf, &erro)) << erro.toStdString();
    const QStringList lidas = apoio::decodificarBarras(pdf, 1, pasta.path());
    ASSERT_EQ(lidas, QStringList{QStringLiteral("EAN-13:0000000345712")});

    TFrmParcelamento& f = this->abrirNoLote();
    nivotest::Roteiro r;
    r.nao(QString::fromUtf8(parcelamento::MsgPerguntaMulta))
        .nao(QString::fromUtf8(parcelamento::MsgPerguntaJurosMensais))
        .nao(QString::fromUtf8(parcelamento::MsgPerguntaJurosDiarios))
        .nao(QString::fromUtf8(parcelamento::MsgPerguntaCaixa))
        .nao(QStringLiteral("Deseja imprimir o recibo ?"));
    f.chave()->setFocus();
    QTest::keyClicks(f.chave(), lidas[0].mid(7)); // the scanner types the digits and Enter
    QTest::keyClick(f.chave(), Qt::Key_Return);
    EXPECT_EQ(this->linha(this->cods[0]).dtPagamento, QDate(2025, 6, 30));
    EXPECT_EQ(this->linha(this->cods[0]).pago, reais("1.000,00"));
    EXPECT_FALSE(this->linha(this->cods[11]).dtPagamento.isValid());
    EXPECT_EQ(this->linha(this->cods[11]).pago, Currency());
}

// The multiple payment from its button, then the Price export where the
// clerk chose.
TYPED_TEST(TelaParcelamento, PagamentoMultiploEExportacao)
{
    TFrmParcelamento& f = this->abrirNoLote();
    auto* botao = f.findChild<QPushButton*>(QStringLiteral("Label24"));
    ASSERT_NE(botao, nullptr);
    {
        nivotest::Roteiro r;
        r.sim().digitar(QStringLiteral("01/01/2025")).digitar(QStringLiteral("31/07/2025"));
        botao->click();
        EXPECT_EQ(r.mensagens(), QStringList{parcelamento::mensagemMultiplo(3)});
    }
    const QList<Linha> ls = this->doLote(this->loteB7);
    EXPECT_EQ(ls[0].dtPagamento, QDate(2025, 1, 20)); // paid before: kept
    EXPECT_EQ(ls[6].dtPagamento, QDate(2025, 6, 30));
    EXPECT_FALSE(ls[7].dtPagamento.isValid());
    EXPECT_EQ(f.totalAtrasado()->text(), QStringLiteral("0,00"));

    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("evolucao.csv"));
    nivotest::Roteiro r;
    r.arquivo(caminho);
    f.exportarEvolucao();
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll().count('\n'), 14);
    EXPECT_EQ(this->abertos, QStringList{caminho});
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();

    // A desktop without a program for the file: the file stays, the clerk is told where.
    this->abrirConsegue = false;
    const QString outro = dir.filePath(QStringLiteral("evolucao2.csv"));
    r.arquivo(outro);
    f.exportarEvolucao();
    EXPECT_TRUE(QFile::exists(outro));
    EXPECT_EQ(r.mensagens(), QStringList{parcelamento::mensagemEvolucaoNaoAberta(outro)});
}

// Enter moves to the next column and from the last to the first of the next
// row; Shift+Enter walks back, from the first column to the last of the row above.
TYPED_TEST(TelaParcelamento, EnterEShiftEnterPercorremAsColunas)
{
    TFrmParcelamento& f = this->abrirNoLote();
    nivotest::Roteiro r;
    auto* g = f.grade();
    const int ultima = g->model()->columnCount() - 1;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 0));
    const auto atual = [g] { return QPoint(g->currentIndex().column(), g->currentIndex().row()); };
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(atual(), QPoint(1, 0));
    QTest::keyClick(g, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(atual(), QPoint(0, 0));
    g->setCurrentIndex(g->model()->index(0, ultima));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(atual(), QPoint(0, 1));
    QTest::keyClick(g, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(atual(), QPoint(ultima, 0));
    EXPECT_EQ(this->t().state(), db::Estado::Navegacao);
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
}

TYPED_TEST(TelaParcelamento, SemLoteNadaAteDigitarOLote)
{
    // Without lot the screen shows nothing and inserts nothing.
    nivotest::Roteiro r;
    TFrmParcelamento f;
    EXPECT_EQ(this->t().recordCount(), 0);
    QTest::keyClick(f.grade(), Qt::Key_F1);
    EXPECT_EQ(this->t().state(), db::Estado::Navegacao);
    EXPECT_EQ(r.mensagens().size(), 1);
    f.escolherLoteamento(3);
    configteste::digitar(f.editQuadra(), QStringLiteral("B"));
    configteste::digitar(f.editLote(), QStringLiteral("7"));
    EXPECT_EQ(this->t().recordCount(), 12); // the inputs load the lot as typed
    EXPECT_EQ(f.rotuloCliente()->text(), QStringLiteral("Carla Dias"));
}

// The printed ledger: the lot, its buyer and every instalment shown.
TYPED_TEST(TelaParcelamento, ImpressaoDoParcelamento)
{
    TFrmParcelamento& f = this->abrirNoLote();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("parcelamento.pdf"));
    {
        nivotest::Roteiro r;
        r.destino(DestinoImpressao::Pdf).arquivo(pdf);
        f.botaoImprimir()->click();
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    const QString texto = QString::fromUtf8(
        nivotest::executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    for (const char* t :
         {"Loteamento: Jardim das Flores", "Quadra: B", "Lote: 7", "Comprador: Carla Dias", "Ano", "Valor a Pagar",
          "Valor Pago", "Dt. Pagamento", "Descrição", "12/12", "20/12/2025", "Parcela 5/12"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(texto.count(QStringLiteral("1.000,00")), 12 + 4); // due on every row, paid on four
    EXPECT_FALSE(texto.contains(QStringLiteral("Vila Nova")));
}

// The screen the clerk works in stays in front of the main window: every
// payment path ends with it active although the window system handed the
// front to the main window whenever a question, the receipt's date box, the
// print question or the PDF chooser closed. And the main window's button
// raises the screen already open instead of opening a second, empty one.
TYPED_TEST(TelaParcelamento, VoltaAFrenteDepoisDeCadaPagamentoESoUmaTela)
{
    QWidget principal;
    principal.setWindowTitle(QStringLiteral("Nivo"));
    principal.resize(1000, 700);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    this->tela.reset(novoFrmParcelamentoNoLote(&principal, 3, QStringLiteral("B"), 7));
    // A child of the main window: freed before it.
    const auto liberar = qScopeGuard([this] { this->tela.reset(); });
    TFrmParcelamento& f = *this->tela;
    ui::exibirJanela(&f);
    f.setAttribute(Qt::WA_DeleteOnClose, false); // the fixture frees it
    ASSERT_TRUE(nivotest::naFrente(&f));
    // The receipt as the program prints it.
    aberturas::registrarImpressaoRecibo([](QWidget* pai, qint64 codigo, const QString& cheque) {
        return imprimirRecibo(pai, codigo, !cheque.isEmpty(), cheque);
    });
    const auto restaurar = qScopeGuard([] { aberturas::registrarImpressaoRecibo({}); });
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));

    struct Caso {
        const char* nome;
        std::function<void(nivotest::Roteiro&)> respostas;
        std::function<void()> pagar;
        qint64 parcela;
    };
    const auto f3 = [&] { QTest::keyClick(f.grade(), Qt::Key_F3); };
    const auto escanear = [&](const QString& chave) {
        return [&f, chave] {
            f.chave()->setFocus();
            QTest::keyClicks(f.chave(), chave);
            QTest::keyClick(f.chave(), Qt::Key_Return);
        };
    };
    const auto semEncargos = [](nivotest::Roteiro& r) -> nivotest::Roteiro& {
        r.nao(QString::fromUtf8(parcelamento::MsgPerguntaMulta))
            .nao(QString::fromUtf8(parcelamento::MsgPerguntaJurosMensais))
            .nao(QString::fromUtf8(parcelamento::MsgPerguntaJurosDiarios))
            .nao(QString::fromUtf8(parcelamento::MsgPerguntaCaixa));
        return r;
    };
    const Caso casos[] = {
        {"F3, recibo em PDF",
         [&](nivotest::Roteiro& r) {
             semEncargos(r)
                 .sim(QStringLiteral("Deseja imprimir o recibo ?"))
                 .nao(QStringLiteral("O pagamento foi realizado em CHEQUE"))
                 .digitar(QStringLiteral("30/06/2025"), QStringLiteral("Confirme a data do recibo"))
                 .destino(DestinoImpressao::Pdf)
                 .arquivo(pdf);
         },
         f3, this->cods[4]},
        {"F3, \"Não\" ao recibo",
         [&](nivotest::Roteiro& r) { semEncargos(r).nao(QStringLiteral("Deseja imprimir o recibo ?")); }, f3,
         this->cods[5]},
        {"cupom escaneado, \"Não\" ao recibo",
         [&](nivotest::Roteiro& r) {
             r.nao(QString::fromUtf8(parcelamento::MsgPerguntaCaixa)).nao(QStringLiteral("Deseja imprimir o recibo ?"));
         },
         escanear(QStringLiteral("457107")), this->cods[6]},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(this->irPara(c.parcela));
        nivotest::Roteiro r;
        nivotest::DialogosComJanelas d(r, principal);
        c.respostas(r);
        c.pagar();
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(this->linha(c.parcela).dtPagamento, QDate(2025, 6, 30));
        EXPECT_TRUE(nivotest::naFrente(&f))
            << "ativa: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                             : std::string("nenhuma"));
    }
    EXPECT_TRUE(QFile::exists(pdf));

    // The button of the main window, with the screen hidden behind it.
    parcelamento::registrar();
    this->bd().executar(QStringLiteral("DELETE FROM nivel WHERE modulo = ?"), {QStringLiteral("Parcelamentos")});
    this->bd().executar(QStringLiteral("INSERT INTO nivel (modulo, nivel) VALUES (?, 1)"),
                        {QStringLiteral("Parcelamentos")});
    principal.raise();
    principal.activateWindow();
    ASSERT_TRUE(nivotest::naFrente(&principal));
    const int janelas = QApplication::topLevelWidgets().size();
    nivotest::Roteiro r;
    EXPECT_EQ(aberturas::abrir(QStringLiteral("Parcelamentos"), &principal), aberturas::Resultado::Aberto);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), janelas) << "uma segunda tela foi aberta";
    EXPECT_EQ(FrmParcelamento, &f);
    EXPECT_TRUE(nivotest::naFrente(&f));
    EXPECT_EQ(f.rotuloCliente()->text(), QStringLiteral("Carla Dias")); // the lot still on screen
}

} // namespace

namespace {

// July's instalment paid with F3 (the money into the cash book, its receipt
// written). The clerk then clears its "Data de Pagamento" in the grid
// (double-click, clear, Enter) and leaves the row: refused with the reason,
// nothing written; Esc drops the edit. F3 again on the row books nothing
// more: the cash book and the receipts hold the payment once.
TYPED_TEST(TelaParcelamento, ApagarADataDeUmaParcelaPagaNaGradeERecusado)
{
    TFrmParcelamento& f = this->abrirNoLote();
    ASSERT_TRUE(this->irPara(this->cods[6]));
    {
        nivotest::Roteiro r;
        r.sim(QString::fromUtf8(parcelamento::MsgPerguntaCaixa)).nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(f.grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    ASSERT_EQ(this->linha(this->cods[6]).dtPagamento, QDate(2025, 6, 30));
    ASSERT_EQ(this->caixa().size(), 1);
    ASSERT_EQ(this->recibos().size(), 1);

    ui::GradeDados* g = f.grade();
    const QAbstractItemModel* m = g->model();
    int coluna = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Data de Pagamento"))
            coluna = c;
    ASSERT_GE(coluna, 0);
    int linha = -1;
    for (int l = 0; l < m->rowCount(); ++l)
        if (m->index(l, coluna).data().toString() == QStringLiteral("30/06/2025"))
            linha = l;
    ASSERT_GE(linha, 0);
    const QModelIndex celula = m->index(linha, coluna);
    {
        nivotest::Roteiro r;
        g->scrollTo(celula);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center());
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
        // Leaving the row saves it.
        QTest::keyClick(g, Qt::Key_Down);
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral(
                      "A parcela 7/12 foi paga em 30/06/2025 (R$ 1.000,00): o pagamento não pode ser desfeito "
                      "apagando a data de pagamento, porque o lançamento no caixa e o recibo desse pagamento "
                      "continuariam valendo e um novo pagamento os faria de novo. A alteração não foi gravada: "
                      "pressione Esc para cancelá-la.")})
            << r.mensagens().join(u'|').toStdString();
        QTest::keyClick(g, Qt::Key_Escape);
        EXPECT_EQ(this->t().state(), db::Estado::Navegacao);
    }
    EXPECT_EQ(this->linha(this->cods[6]).dtPagamento, QDate(2025, 6, 30));
    EXPECT_EQ(this->linha(this->cods[6]).pago, reais("1.000,00"));
    {
        nivotest::Roteiro r;
        ASSERT_TRUE(this->irPara(this->cods[6]));
        QTest::keyClick(f.grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    ASSERT_EQ(this->caixa().size(), 1);
    EXPECT_EQ(this->caixa().value(0).valor, reais("1.000,00"));
    EXPECT_EQ(this->recibos().size(), 1);
}

} // namespace
