// Slips still open while the instalment or rent they bill changes or is paid
// elsewhere, driven as the clerk does: Bruno's plan of 12 x 100,00 (due on
// the 10th from July 2025) with slips issued from the instalment ledger's
// "Gerar Boleto", Carla's instalment and slip beside his, the renegotiation
// from its button, "Boleto Pago" on the billing form, F3 at the counter, and
// Itaú returns written at the bank's positions and read through "Recepcionar
// Retorno". Every case checks the money by hand: what each instalment owes
// and paid, the cash book's total and the receipts written.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/boletos_registro.h"
#include "cobranca/boletos/emissao_regras.h"
#include "cobranca/boletos/remessa_tela.h"
#include "cobranca/boletos/selecaocedente.h"
#include "cobranca/boletos/vinculo.h"
#include "lots/parcelamento/parcelamento.h"
#include "lots/parcelamento/renegociacao_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/navegador.h"
#include "rentals/alugueis/alugueis.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "tests/support/util.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace boletoteste;

namespace {

const QString perguntaRecibos =
    QStringLiteral("CONSIDERAR SOMENTE PARA ALUGUÉIS.  PARA LOTES, CLICAR EM NÃO\rRealizar a impressão dos recibos "
                   "relativo ao arquivo de baixa? (Repasse ficará pendente)");

// The cash box chooser of a posting: the clerk picks the box offered, or box 1.
class EscolheOCaixa : public ISelecaoCaixa {
public:
    std::optional<int> escolher(std::optional<int> inicial) override { return inicial.value_or(1); }
};

// A script that lets another station act while the clerk reads the
// question `texto`.
class RoteiroComOutraEstacao : public nivotest::Roteiro {
public:
    QString texto;
    std::function<void()> enquanto;
    bool simNao(const QString& t, const QString& titulo, Icone icone, bool padraoSim) override
    {
        if (t == texto && enquanto)
            std::exchange(enquanto, nullptr)();
        return nivotest::Roteiro::simNao(t, titulo, icone, padraoSim);
    }
};

// What the money of the agency looks like after each step.
template <typename B>
class Dinheiro : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    int conta = 0;

    void TearDown() override
    {
        cobranca.reset();
        boletos::definirEscolhaCedente(nullptr);
        regrasteste::RegrasTeste<B>::TearDown();
    }
    double totalDoCaixa()
    {
        return this->banco()
            .valor(QStringLiteral("SELECT COALESCE(SUM(CAST(valor AS DOUBLE PRECISION)), 0) FROM caixa"))
            .toDouble();
    }
    int lancamentos() { return this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(); }
    int recibos() { return this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM recibo")).toInt(); }
    double valorDoBoleto(qint64 boleto)
    {
        return this->banco()
            .valor(QStringLiteral("SELECT CAST(valor AS DOUBLE PRECISION) FROM boletos WHERE codigo = ?"),
                   {double(boleto)})
            .toDouble();
    }
    QString numeroDoBoleto(qint64 boleto)
    {
        return QString::number(
            this->banco()
                .valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {double(boleto)})
                .toLongLong());
    }

    // The billing form, its cash box chosen ("Caixa para lançamento").
    std::unique_ptr<TFrmBoletos> cobranca;
    TFrmBoletos& abrirCobranca()
    {
        cobranca = std::make_unique<TFrmBoletos>();
        cobranca->show();
        cobranca->comboCaixa()->setValorChave(1);
        return *cobranca;
    }
    // The billing form's list on slip `boleto`, found by its number.
    void irParaBoleto(TFrmBoletos& form, qint64 boleto)
    {
        form.pesquisaNossoNumero()->setText(numeroDoBoleto(boleto));
        form.localizarNossoNumero();
        db::Table& t = *this->dm->TblBoletos;
        const QString codigo = QString::fromLatin1(campos::Boletos::Codigo);
        while (!t.eof() && t.campo(codigo).asLargeInt() != boleto)
            t.next();
        ASSERT_EQ(t.campo(codigo).asLargeInt(), boleto);
    }
    // "Boleto Pago" on slip `boleto`, with the answers scripted in `r`.
    void boletoPago(qint64 boleto, nivotest::Roteiro& r)
    {
        TFrmBoletos& form = abrirCobranca();
        irParaBoleto(form, boleto);
        form.botaoBoletoPago()->click();
        r.verificar();
    }
    // An Itaú return (CNAB 400, account 0057 / 12345-6) read through
    // "Recepcionar Retorno", with or without receipts; the "Vínculo" list.
    QStringList lerRetorno(nivotest::Roteiro& r, bool comRecibos, const QStringList& detalhes)
    {
        static int lidos = 0;
        const QString nome = pasta.filePath(QStringLiteral("itau-%1.ret").arg(++lidos));
        gravarRetorno(nome, retorno341(detalhes));
        if (comRecibos)
            r.sim(perguntaRecibos).arquivo(nome);
        else
            r.nao(perguntaRecibos).arquivo(nome);
        QStringList linhas;
        bool visto = false;
        QTimer::singleShot(0, [&] {
            ASSERT_NE(FrmVinculo, nullptr);
            visto = true;
            linhas = FrmVinculo->linhas();
            FrmVinculo->accept();
        });
        boletos::comandoRecepcionarRetorno(nullptr, *this->dm);
        EXPECT_TRUE(visto);
        return linhas;
    }
};

// Bruno Comprador's lot 3/B/7: 12 x 100,00 due on the 10th from July 2025
// (today is 30/06/2025); Carla Vizinha's lot 3/C/2 beside it, one instalment
// of 200,00 due 10/08/2025 with its slip (number 4100) issued by the billing.
template <typename B>
class BoletosEmAberto : public Dinheiro<B> {
public:
    int bruno = 0, carla = 0;
    QList<qint64> parcelas;
    qint64 parcelaCarla = 0, boletoCarla = 0;
    std::unique_ptr<TFrmParcelamento> livro;

    void SetUp() override
    {
        Dinheiro<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        boletos::registrar();
        db::Database& b = this->banco();
        gravarEmpresa(b);
        boletos::ContaBoleto c = conta341();
        c.nossoNumero = 4100;
        c.numeroDocumento = 1;
        this->conta = gravarConta(b, c);
        boletos::PagadorBoleto p = pagador();
        p.nome = QStringLiteral("Bruno Comprador");
        bruno = gravarPagador(b, p);
        p.nome = QStringLiteral("Carla Vizinha");
        carla = gravarPagador(b, p);
        b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (?, ?)"),
                   {3, QStringLiteral("Jardim das Flores")});
        b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)"),
                   {3.0, QStringLiteral("B"), 7.0, double(bruno)});
        b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)"),
                   {3.0, QStringLiteral("C"), 2.0, double(carla)});
        const QString inserir = QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, parcela, pagar, "
                                               "vencimento, dt_cadastro) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int k = 0; k < 12; ++k) {
            b.executar(inserir, {3.0, QStringLiteral("B"), 7.0, QStringLiteral("%1/12").arg(k + 1), 100.0,
                                 QDate(2025, 7, 10).addMonths(k), QDate(2025, 6, 1)});
            parcelas << b.valor(QStringLiteral("SELECT MAX(codigo) FROM parcelamento")).toLongLong();
        }
        b.executar(inserir, {3.0, QStringLiteral("C"), 2.0, QStringLiteral("1/1"), 200.0, QDate(2025, 8, 10),
                             QDate(2025, 6, 1)});
        parcelaCarla = b.valor(QStringLiteral("SELECT MAX(codigo) FROM parcelamento")).toLongLong();
        const boletos::ResultadoEmissao e = boletos::emitirBoletosDeParcelas(*this->dm, this->conta, {{parcelaCarla}});
        ASSERT_EQ(e.boletos.size(), 1) << boletos::resumoEmissao(e).toStdString();
        boletoCarla = e.boletos.first();
        ASSERT_EQ(this->numeroDoBoleto(boletoCarla), QStringLiteral("4100"));
        this->dm->definirSelecaoCaixa(std::make_unique<EscolheOCaixa>());
        const int cedente = this->conta;
        boletos::definirEscolhaCedente([cedente](QWidget*) { return std::optional<int>(cedente); });
    }
    void TearDown() override
    {
        if (FrmBoletos)
            FrmBoletos->close();
        livro.reset();
        Dinheiro<B>::TearDown();
    }
    TFrmParcelamento& abrirLivro()
    {
        if (!livro) {
            livro.reset(novoFrmParcelamentoNoLote(nullptr, 3, QStringLiteral("B"), 7));
            livro->show();
        }
        return *livro;
    }
    bool irPara(qint64 codigo)
    {
        return this->dm->TblParcelamento->locate(QString::fromLatin1(campos::Parcelamento::Codigo), double(codigo));
    }
    // "Gerar Boleto" on instalment k of the ledger; the slip written.
    qint64 emitirPeloLivro(int k)
    {
        TFrmParcelamento& f = abrirLivro();
        EXPECT_TRUE(irPara(parcelas[k]));
        nivotest::Roteiro r;
        f.botaoBoletos()->click();
        EXPECT_TRUE(r.mostrou(QStringLiteral("Boleto gerado com sucesso."))) << r.mensagens().join('|').toStdString();
        if (FrmBoletos)
            FrmBoletos->close();
        return this->banco()
            .valor(QStringLiteral("SELECT boleto FROM parcelamento WHERE codigo = ?"), {double(parcelas[k])})
            .toLongLong();
    }
    // "Renegociar a dívida" with the range and the amount typed.
    void renegociar(nivotest::Roteiro& r, const QString& de, const QString& ate, const QString& valor)
    {
        TFrmParcelamento& f = abrirLivro();
        r.sim(QString::fromUtf8(parcelamento::MsgConfirmaRenegociacao))
            .digitar(de, QString::fromUtf8(parcelamento::MsgVencimentoInicialReneg))
            .digitar(ate, QString::fromUtf8(parcelamento::MsgVencimentoFinalReneg))
            .digitar(valor, QString::fromUtf8(parcelamento::MsgValorReneg));
        auto* botao = f.findChild<QPushButton*>(QStringLiteral("Label23"));
        ASSERT_NE(botao, nullptr);
        ASSERT_EQ(botao->text(), QStringLiteral("Renegociar a dívida"));
        botao->click();
    }
    // What each of Bruno's instalments owes, in cents.
    QList<qint64> devidos()
    {
        QList<qint64> r;
        for (const qint64 p : parcelas)
            r << std::llround(this->banco()
                                  .valor(QStringLiteral("SELECT CAST(pagar AS DOUBLE PRECISION) FROM parcelamento "
                                                        "WHERE codigo = ?"),
                                         {double(p)})
                                  .toDouble() *
                              100);
        return r;
    }
    Pagamento pagamento(int k) { return pagamentoParcela(this->banco(), parcelas[k]); }
    // An older version's renegotiation of July to September to 80,00, as it
    // wrote it: the difference 60,00 spread as 6,67 over each later
    // instalment, without a look at their slips.
    void renegociacaoAntiga()
    {
        db::Database& b = this->banco();
        for (int k = 0; k < 12; ++k)
            b.executar(k < 3 ? QStringLiteral("UPDATE parcelamento SET pagar = 80 WHERE codigo = ?")
                             : QStringLiteral("UPDATE parcelamento SET pagar = pagar + 6.67 WHERE codigo = ?"),
                       {double(parcelas[k])});
    }
};
TYPED_TEST_SUITE(BoletosEmAberto, regrasteste::Backends, regrasteste::NomesBackends);

// A slip is out for instalment 5 (10/11/2025): renegotiating July to
// September to 80,00 would make it owe 106,67 while its slip still asks
// 100,00. The renegotiation is refused naming the instalment, the slip and
// what to do, and nothing changes. The clerk deletes the slip on the billing
// form, renegotiates, issues the slip again (it asks 106,67) and presses
// "Boleto Pago": the instalment is paid what it owes, asked nothing more.
TYPED_TEST(BoletosEmAberto, RenegociacaoRecusaBoletoEmAbertoEDepoisDeExcluidoOBoletoNovoCobraONovoValor)
{
    const qint64 boleto5 = this->emitirPeloLivro(4);
    ASSERT_EQ(this->numeroDoBoleto(boleto5), QStringLiteral("4101"));
    EXPECT_DOUBLE_EQ(this->valorDoBoleto(boleto5), 100);
    const QList<qint64> antes(12, 10000);
    {
        nivotest::Roteiro r;
        this->renegociar(r, QStringLiteral("01/07/2025"), QStringLiteral("30/09/2025"), QStringLiteral("80"));
        EXPECT_EQ(r.mensagens(), QStringList{parcelamento::mensagemBoletosEmAberto({QStringLiteral(
                                     "parcela 5/12, vencimento 10/11/2025: o boleto de Nosso Número 4101 (R$ 100,00, "
                                     "vencimento 10/11/2025), passaria a dever R$ 106,67")})});
    }
    EXPECT_EQ(this->devidos(), antes);

    // The clerk's next step: the slip deleted on the billing form.
    {
        nivotest::Roteiro r;
        TFrmBoletos& form = this->abrirCobranca();
        this->irParaBoleto(form, boleto5);
        r.sim(QStringLiteral("Confirma a exclusão do registro"));
        form.navegador()->clicar(ui::BotaoNavegador::Excluir);
        r.verificar();
    }
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE codigo = ?"), {double(boleto5)}),
              0);
    {
        nivotest::Roteiro r;
        this->renegociar(r, QStringLiteral("01/07/2025"), QStringLiteral("30/09/2025"), QStringLiteral("80"));
        EXPECT_EQ(r.mensagens(), QStringList{QString::fromUtf8(parcelamento::MsgSucesso)});
    }
    // 3 x 80,00, then 60,00 over nine: six of 106,67 and three of 106,66.
    const QList<qint64> depois{8000, 8000, 8000, 10667, 10667, 10667, 10667, 10667, 10667, 10666, 10666, 10666};
    EXPECT_EQ(this->devidos(), depois);

    const qint64 novo = this->emitirPeloLivro(4);
    EXPECT_DOUBLE_EQ(this->valorDoBoleto(novo), 106.67);
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto")).sim(QStringLiteral("Deseja lançar o valor no caixa"));
        this->boletoPago(novo, r);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(this->pagamento(4), (Pagamento{QDate(2025, 6, 30), 106.67}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 106.67);
    EXPECT_EQ(this->lancamentos(), 1);
    EXPECT_EQ(this->devidos(), depois);
    // Carla's instalment and slip beside them are untouched.
    EXPECT_EQ(pagamentoParcela(this->banco(), this->parcelaCarla), Pagamento{});
    EXPECT_FALSE(boletoPago(this->banco(), this->boletoCarla));
}

// Slips of instalments 5, 6 and 7 were out when an older version
// renegotiated (each now owes 106,67, each slip asks 100,00). "Boleto Pago"
// on slip 5 shows the difference and asks: No leaves everything as it was;
// Yes pays it 100,00. A return without receipts pays slip 6 with Carla's slip
// and says the difference on slip 6's line and in the closing message; a
// return with receipts says the same of slip 7.
TYPED_TEST(BoletosEmAberto, BoletoDeRenegociacaoAntigaDizADiferencaNoBoletoPagoENoRetorno)
{
    const qint64 boleto5 = this->emitirPeloLivro(4);
    const qint64 boleto6 = this->emitirPeloLivro(5);
    const qint64 boleto7 = this->emitirPeloLivro(6);
    ASSERT_EQ(this->numeroDoBoleto(boleto6), QStringLiteral("4102"));
    ASSERT_EQ(this->numeroDoBoleto(boleto7), QStringLiteral("4103"));
    this->renegociacaoAntiga();
    const QString pergunta = QStringLiteral(
        "O valor deste boleto não é o que a parcela deve: a parcela 5/12 (vencimento 10/11/2025) deve R$ 106,67 e o "
        "boleto cobra R$ 100,00 (R$ 6,67 a menos).\nA parcela será baixada como paga por R$ 100,00, o valor do "
        "boleto. Confirma a baixa por esse valor?");
    {
        nivotest::Roteiro r;
        r.nao(pergunta);
        this->boletoPago(boleto5, r);
    }
    EXPECT_EQ(this->pagamento(4), Pagamento{});
    EXPECT_FALSE(boletoPago(this->banco(), boleto5));
    EXPECT_EQ(this->lancamentos(), 0);
    {
        nivotest::Roteiro r;
        r.sim(pergunta)
            .sim(QStringLiteral("Confirma o pagamento do boleto"))
            .sim(QStringLiteral("Deseja lançar o valor no caixa"));
        this->boletoPago(boleto5, r);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(this->pagamento(4), (Pagamento{QDate(2025, 6, 30), 100}));
    EXPECT_TRUE(boletoPago(this->banco(), boleto5));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 100);

    {
        nivotest::Roteiro r;
        const QStringList linhas =
            this->lerRetorno(r, false,
                             {detalhe341(QStringLiteral("4100"), "06", QDate(2025, 7, 9), 20000, QDate(2025, 7, 10)),
                              detalhe341(QStringLiteral("4102"), "06", QDate(2025, 7, 9), 10000, QDate(2025, 7, 10))});
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Baixa realizada: 2 título(s) baixado(s).\nAtenção: 1 parcela(s) "
                                             "baixada(s) por valor diferente do que deve(m). Veja na lista a "
                                             "diferença de cada uma.")});
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("Nosso Número:4100 - baixado"), QStringLiteral("Cliente:Carla Vizinha"),
                               QString(),
                               QStringLiteral("Nosso Número:4102 - baixado: valor diferente do que a parcela deve: a "
                                              "parcela 6/12 (vencimento 10/12/2025) deve R$ 106,67 e o boleto cobra "
                                              "R$ 100,00 (R$ 6,67 a menos); a parcela foi baixada por R$ 100,00, o "
                                              "valor pago ao banco"),
                               QStringLiteral("Cliente:Bruno Comprador"), QString()}));
    }
    EXPECT_EQ(this->pagamento(5), (Pagamento{QDate(2025, 7, 10), 100}));
    EXPECT_EQ(pagamentoParcela(this->banco(), this->parcelaCarla), (Pagamento{QDate(2025, 7, 10), 200}));
    {
        nivotest::Roteiro r;
        const QStringList linhas = this->lerRetorno(
            r, true, {detalhe341(QStringLiteral("4103"), "06", QDate(2025, 7, 9), 10000, QDate(2025, 7, 10))});
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Baixa realizada: 1 título(s) baixado(s).\nAtenção: 1 parcela(s) "
                                             "baixada(s) por valor diferente do que deve(m). Veja na lista a "
                                             "diferença de cada uma.")});
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas.first(), QStringLiteral("Nosso Número:4103 - baixado: valor diferente do que a parcela deve: "
                                                 "a parcela 7/12 (vencimento 10/01/2026) deve R$ 106,67 e o boleto "
                                                 "cobra R$ 100,00 (R$ 6,67 a menos); a parcela foi baixada por R$ "
                                                 "100,00, o valor pago ao banco"));
    }
    EXPECT_EQ(this->pagamento(6), (Pagamento{QDate(2025, 7, 10), 100}));
    // The returns post nothing to the cash book: only the counter's 100,00.
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 100);
    EXPECT_EQ(this->lancamentos(), 1);
}

// A slip is out for instalment 1 (10/07/2025) and Bruno pays at the counter.
// F3 names the open slip before anything is taken: No takes nothing. Yes
// takes 100,00 into the cash book with its receipt. Then the bank pays the
// slip as well: the return settles Carla's slip and lists Bruno's apart, as
// paid twice, with the amount, the earlier payment and the payer; the
// closing message says how much came in twice. Bruno's payment is kept.
TYPED_TEST(BoletosEmAberto, BalcaoAvisaDoBoletoEmAbertoEORetornoListaOPagoDuasVezes)
{
    const qint64 boleto1 = this->emitirPeloLivro(0);
    ASSERT_EQ(this->numeroDoBoleto(boleto1), QStringLiteral("4101"));
    TFrmParcelamento& f = this->abrirLivro();
    const QString aviso = QStringLiteral(
        "A parcela 1/12 (vencimento 10/07/2025) tem o boleto de Nosso Número 4101 (R$ 100,00, vencimento "
        "10/07/2025) em aberto: se o comprador pagar também o boleto no banco, o valor entrará duas vezes. Depois de "
        "receber aqui, peça ao banco a baixa do boleto e exclua-o na Cobrança.\nRegistrar o pagamento no balcão "
        "mesmo assim?");
    {
        nivotest::Roteiro r;
        ASSERT_TRUE(this->irPara(this->parcelas[0]));
        r.nao(aviso);
        QTest::keyClick(f.grade(), Qt::Key_F3);
    }
    EXPECT_EQ(this->pagamento(0), Pagamento{});
    EXPECT_EQ(this->lancamentos(), 0);
    EXPECT_EQ(this->recibos(), 0);
    {
        nivotest::Roteiro r;
        ASSERT_TRUE(this->irPara(this->parcelas[0]));
        r.sim(aviso)
            .sim(QString::fromUtf8(parcelamento::MsgPerguntaCaixa))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(f.grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(this->pagamento(0), (Pagamento{QDate(2025, 6, 30), 100}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 100);
    EXPECT_EQ(this->recibos(), 1);

    {
        nivotest::Roteiro r;
        const QStringList linhas =
            this->lerRetorno(r, false,
                             {detalhe341(QStringLiteral("4100"), "06", QDate(2025, 7, 9), 20000, QDate(2025, 7, 10)),
                              detalhe341(QStringLiteral("4101"), "06", QDate(2025, 7, 9), 10000, QDate(2025, 7, 10))});
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral(
                      "Baixa realizada: 1 título(s) baixado(s).\nAtenção: 1 boleto(s) pago(s) pelo banco de parcela "
                      "ou aluguel que já estava pago: R$ 100,00 recebido(s) duas vezes. Veja na lista, em \"PAGOS "
                      "DUAS VEZES\", o valor e o pagador, para devolver ou compensar.")});
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("Nosso Número:4100 - baixado"), QStringLiteral("Cliente:Carla Vizinha"),
                               QString(),
                               QStringLiteral("PAGOS DUAS VEZES (o banco pagou o boleto de parcela ou aluguel que já "
                                              "estava pago):"),
                               QStringLiteral("Nosso Número:4101 - o banco pagou R$ 100,00 em 10/07/2025, mas a "
                                              "parcela 1/12 já estava paga em 30/06/2025 (R$ 100,00): o pagador pagou "
                                              "duas vezes; o pagamento registrado antes foi mantido"),
                               QStringLiteral("Pagador:Bruno Comprador"), QString()}));
    }
    EXPECT_EQ(this->pagamento(0), (Pagamento{QDate(2025, 6, 30), 100}));
    EXPECT_TRUE(boletoPago(this->banco(), boleto1));
    EXPECT_EQ(pagamentoParcela(this->banco(), this->parcelaCarla), (Pagamento{QDate(2025, 7, 10), 200}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 100);
    EXPECT_EQ(this->recibos(), 1);
}

// A slip is out for instalment 1 (10/07/2025) and the clerk runs the
// multiple payment over July and August from its button. It names the open
// slip of instalment 1 (instalment 2 has none) and asks once: No takes
// nothing; Yes marks both paid once. A range without open slips asks nothing.
// The bank then pays the slip too: the return lists it as paid twice beside
// Carla's slip.
TYPED_TEST(BoletosEmAberto, PagamentoMultiploAvisaDoBoletoEmAbertoEORetornoListaOPagoDuasVezes)
{
    const qint64 boleto1 = this->emitirPeloLivro(0);
    ASSERT_EQ(this->numeroDoBoleto(boleto1), QStringLiteral("4101"));
    TFrmParcelamento& f = this->abrirLivro();
    auto* botao = f.findChild<QPushButton*>(QStringLiteral("Label24"));
    ASSERT_NE(botao, nullptr);
    ASSERT_EQ(botao->text(), QStringLiteral("Realizar pagamento múltiplo"));
    const QString pergunta = QStringLiteral(
        "A parcela 1/12 (vencimento 10/07/2025) tem o boleto de Nosso Número 4101 (R$ 100,00, vencimento "
        "10/07/2025) em aberto: se o comprador pagar também o boleto no banco, o valor entrará duas vezes. Depois de "
        "receber aqui, peça ao banco a baixa do boleto e exclua-o na Cobrança.\nRegistrar o pagamento no balcão "
        "mesmo assim?");
    auto multiplo = [&](nivotest::Roteiro& r, const QString& de, const QString& ate) {
        r.sim(QString::fromUtf8(parcelamento::MsgConfirmaMultiplo))
            .digitar(de, QString::fromUtf8(parcelamento::MsgVencimentoInicialBaixa))
            .digitar(ate, QString::fromUtf8(parcelamento::MsgVencimentoFinalBaixa));
    };
    {
        nivotest::Roteiro r;
        multiplo(r, QStringLiteral("01/07/2025"), QStringLiteral("31/08/2025"));
        r.nao(pergunta);
        botao->click();
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(this->pagamento(0), Pagamento{});
    EXPECT_EQ(this->pagamento(1), Pagamento{});
    EXPECT_EQ(this->lancamentos(), 0);
    {
        nivotest::Roteiro r;
        multiplo(r, QStringLiteral("01/07/2025"), QStringLiteral("31/08/2025"));
        r.sim(pergunta);
        botao->click();
        EXPECT_EQ(r.mensagens(), QStringList{parcelamento::mensagemMultiplo(2)});
    }
    EXPECT_EQ(this->pagamento(0), (Pagamento{QDate(2025, 6, 30), 100}));
    EXPECT_EQ(this->pagamento(1), (Pagamento{QDate(2025, 6, 30), 100}));
    EXPECT_EQ(this->pagamento(2), Pagamento{});
    // No open slip in September and October: no question.
    {
        nivotest::Roteiro r;
        multiplo(r, QStringLiteral("01/09/2025"), QStringLiteral("31/10/2025"));
        botao->click();
        EXPECT_EQ(r.mensagens(), QStringList{parcelamento::mensagemMultiplo(2)});
    }
    EXPECT_EQ(this->pagamento(3), (Pagamento{QDate(2025, 6, 30), 100}));
    EXPECT_EQ(this->pagamento(4), Pagamento{});
    EXPECT_EQ(pagamentoParcela(this->banco(), this->parcelaCarla), Pagamento{});
    EXPECT_FALSE(boletoPago(this->banco(), this->boletoCarla));
    EXPECT_EQ(this->lancamentos(), 0);

    {
        nivotest::Roteiro r;
        const QStringList linhas =
            this->lerRetorno(r, false,
                             {detalhe341(QStringLiteral("4100"), "06", QDate(2025, 7, 9), 20000, QDate(2025, 7, 10)),
                              detalhe341(QStringLiteral("4101"), "06", QDate(2025, 7, 9), 10000, QDate(2025, 7, 10))});
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("Nosso Número:4100 - baixado"), QStringLiteral("Cliente:Carla Vizinha"),
                               QString(),
                               QStringLiteral("PAGOS DUAS VEZES (o banco pagou o boleto de parcela ou aluguel que já "
                                              "estava pago):"),
                               QStringLiteral("Nosso Número:4101 - o banco pagou R$ 100,00 em 10/07/2025, mas a "
                                              "parcela 1/12 já estava paga em 30/06/2025 (R$ 100,00): o pagador pagou "
                                              "duas vezes; o pagamento registrado antes foi mantido"),
                               QStringLiteral("Pagador:Bruno Comprador"), QString()}));
    }
    EXPECT_EQ(this->pagamento(0), (Pagamento{QDate(2025, 6, 30), 100}));
    EXPECT_EQ(pagamentoParcela(this->banco(), this->parcelaCarla), (Pagamento{QDate(2025, 7, 10), 200}));
    EXPECT_EQ(this->lancamentos(), 0);
}

// The rent ledger's counter: the month billed (two rents of property 71 with
// their slips, Bruno's instalment and slip beside them). F3 on the July rent
// names its open slip: No takes nothing; Yes takes the rent. The bank then
// pays the slip too: read with receipts, the return lists it apart as paid
// twice, the rent keeps the counter's payment and the cash book holds it once.
template <typename B>
class AluguelComBoleto : public Dinheiro<B> {
public:
    Mes mes;
    std::unique_ptr<TFrmAlugueis> livro;
    void SetUp() override
    {
        Dinheiro<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        mes = faturarMes(this->banco(), conta341(), 4100);
        this->dm->definirSelecaoCaixa(std::make_unique<EscolheOCaixa>());
    }
    void TearDown() override
    {
        livro.reset();
        Dinheiro<B>::TearDown();
    }
};
TYPED_TEST_SUITE(AluguelComBoleto, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(AluguelComBoleto, BalcaoAvisaDoBoletoEmAbertoEORetornoListaOPagoDuasVezes)
{
    this->livro = std::make_unique<TFrmAlugueis>(nullptr, 71);
    this->livro->show();
    const QString aviso = QStringLiteral(
        "O aluguel de Julho/2025 do imóvel 71 tem o boleto de Nosso Número 4100 (R$ 1.000,00, vencimento "
        "10/07/2025) em aberto: se o locatário pagar também o boleto no banco, o valor entrará duas vezes. Depois de "
        "receber aqui, peça ao banco a baixa do boleto e exclua-o na Cobrança.\nRegistrar o pagamento no balcão "
        "mesmo assim?");
    {
        nivotest::Roteiro r;
        ASSERT_TRUE(this->livro->irPara(this->mes.aluguel1));
        r.nao(aviso);
        QTest::keyClick(this->livro->grade(), Qt::Key_F3);
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel1), Pagamento{});
    EXPECT_EQ(this->lancamentos(), 0);
    {
        nivotest::Roteiro r;
        ASSERT_TRUE(this->livro->irPara(this->mes.aluguel1));
        r.sim(aviso)
            .digitar(QStringLiteral("0"), QStringLiteral("% de desconto, caso deseje aplicar"))
            .sim(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(this->livro->grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel1), (Pagamento{QDate(2025, 6, 30), 1000}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 1000);
    this->livro.reset();

    {
        nivotest::Roteiro r;
        const QStringList linhas = this->lerRetorno(
            r, true, {detalhe341(QStringLiteral("4100"), "06", QDate(2025, 7, 9), 100000, QDate(2025, 7, 10))});
        EXPECT_TRUE(r.mostrou(QStringLiteral(
            "Baixa realizada.\nAtenção: 1 boleto(s) pago(s) pelo banco de parcela ou aluguel "
            "que já estava pago: R$ 1.000,00 recebido(s) duas vezes. Veja na lista, em \"PAGOS DUAS VEZES\", o valor "
            "e o pagador, para devolver ou compensar.")))
            << r.mensagens().join(u'|').toStdString();
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("PAGOS DUAS VEZES (o banco pagou o boleto de parcela ou aluguel que já "
                                              "estava pago):"),
                               QStringLiteral("Nosso Número:4100 - o banco pagou R$ 1.000,00 em 10/07/2025, mas o "
                                              "aluguel de Julho/2025 do imóvel 71 já estava pago em 30/06/2025 "
                                              "(R$ 1.000,00): o pagador pagou duas vezes; o pagamento registrado "
                                              "antes foi mantido"),
                               QStringLiteral("Pagador:Ana Locatária"), QString()}));
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel1), (Pagamento{QDate(2025, 6, 30), 1000}));
    EXPECT_TRUE(boletoPago(this->banco(), this->mes.boleto[0]));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 1000);
    EXPECT_EQ(this->lancamentos(), 1);
    // The August rent and its slip beside it are untouched.
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel2), Pagamento{});
    EXPECT_FALSE(boletoPago(this->banco(), this->mes.boleto[1]));
}

// The multiple payment of property 71 over August and September: August's
// rent has its open slip 4101, September's (added by hand) none; July's rent
// and slip (outside the range) and Bruno's instalment and slip stay as they
// are. It names August's slip and asks once: No takes nothing; Yes marks both
// rents paid once. The bank then pays slip 4101 too: the return lists it as
// paid twice.
TYPED_TEST(AluguelComBoleto, PagamentoMultiploAvisaDoBoletoEmAberto)
{
    this->banco().executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento) VALUES "
                                          "(?, ?, ?, ?, ?)"),
                           {71.0, QStringLiteral("Setembro"), 2025.0, 1200.0, QDate(2025, 9, 10)});
    const qint64 setembro = this->banco().valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
    this->livro = std::make_unique<TFrmAlugueis>(nullptr, 71);
    this->livro->show();
    auto* botao = this->livro->template findChild<QPushButton*>(QStringLiteral("Label27"));
    ASSERT_NE(botao, nullptr);
    ASSERT_EQ(botao->text(), QStringLiteral("Realizar pagamento múltiplo"));
    const QString pergunta = QStringLiteral(
        "O aluguel de Agosto/2025 do imóvel 71 tem o boleto de Nosso Número 4101 (R$ 1.000,00, vencimento "
        "10/08/2025) em aberto: se o locatário pagar também o boleto no banco, o valor entrará duas vezes. Depois de "
        "receber aqui, peça ao banco a baixa do boleto e exclua-o na Cobrança.\nRegistrar o pagamento no balcão "
        "mesmo assim?");
    auto multiplo = [&](nivotest::Roteiro& r) {
        r.sim(QStringLiteral("Confirma o pagamento múltiplo de parcelas?"))
            .digitar(QStringLiteral("01/08/2025"), QStringLiteral("Informe o vencimento inicial para a baixa"))
            .digitar(QStringLiteral("30/09/2025"), QStringLiteral("Informe o vencimento final para a baixa"));
    };
    {
        nivotest::Roteiro r;
        multiplo(r);
        r.nao(pergunta);
        botao->click();
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel2), Pagamento{});
    EXPECT_EQ(pagamentoAluguel(this->banco(), setembro), Pagamento{});
    EXPECT_EQ(this->lancamentos(), 0);
    {
        nivotest::Roteiro r;
        multiplo(r);
        r.sim(pergunta);
        botao->click();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("2 aluguel(éis) marcado(s) como pago(s).")});
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel2), (Pagamento{QDate(2025, 6, 30), 1000}));
    EXPECT_EQ(pagamentoAluguel(this->banco(), setembro), (Pagamento{QDate(2025, 6, 30), 1200}));
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel1), Pagamento{});
    EXPECT_EQ(pagamentoParcela(this->banco(), this->mes.parcela), Pagamento{});
    EXPECT_EQ(this->lancamentos(), 0);
    this->livro.reset();

    {
        nivotest::Roteiro r;
        const QStringList linhas = this->lerRetorno(
            r, false, {detalhe341(QStringLiteral("4101"), "06", QDate(2025, 8, 9), 100000, QDate(2025, 8, 10))});
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("PAGOS DUAS VEZES (o banco pagou o boleto de parcela ou aluguel que já "
                                              "estava pago):"),
                               QStringLiteral("Nosso Número:4101 - o banco pagou R$ 1.000,00 em 10/08/2025, mas o "
                                              "aluguel de Agosto/2025 do imóvel 71 já estava pago em 30/06/2025 "
                                              "(R$ 1.000,00): o pagador pagou duas vezes; o pagamento registrado "
                                              "antes foi mantido"),
                               QStringLiteral("Pagador:Ana Locatária"), QString()}));
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel2), (Pagamento{QDate(2025, 6, 30), 1000}));
    EXPECT_EQ(this->lancamentos(), 0);
}

// While the clerk reads the multiple payment's question about August's slip,
// another station ties a slip to September's rent: September, whose slip the
// clerk was not told of, is left alone and named as changed elsewhere;
// August is marked. The clerk's next multiple payment names September's slip.
TYPED_TEST(AluguelComBoleto, PagamentoMultiploDeixaOAluguelCujoBoletoSaiuDepoisDaPergunta)
{
    this->banco().executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento) VALUES "
                                          "(?, ?, ?, ?, ?)"),
                           {71.0, QStringLiteral("Setembro"), 2025.0, 1200.0, QDate(2025, 9, 10)});
    const qint64 setembro = this->banco().valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
    this->livro = std::make_unique<TFrmAlugueis>(nullptr, 71);
    this->livro->show();
    auto* botao = this->livro->template findChild<QPushButton*>(QStringLiteral("Label27"));
    ASSERT_NE(botao, nullptr);
    const QString depois = QStringLiteral(
        " em aberto: se o locatário pagar também o boleto no banco, o valor entrará duas vezes. Depois de receber "
        "aqui, peça ao banco a baixa do boleto e exclua-o na Cobrança.\nRegistrar o pagamento no balcão mesmo assim?");
    auto multiplo = [&](nivotest::Roteiro& r) {
        r.sim(QStringLiteral("Confirma o pagamento múltiplo de parcelas?"))
            .digitar(QStringLiteral("01/08/2025"), QStringLiteral("Informe o vencimento inicial para a baixa"))
            .digitar(QStringLiteral("30/09/2025"), QStringLiteral("Informe o vencimento final para a baixa"));
    };
    {
        RoteiroComOutraEstacao r;
        r.texto = QStringLiteral("O aluguel de Agosto/2025 do imóvel 71 tem o boleto de Nosso Número 4101 (R$ "
                                 "1.000,00, vencimento 10/08/2025)") +
                  depois;
        r.enquanto = [&] {
            this->banco().executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"),
                                   {double(this->mes.boleto[3]), double(setembro)});
        };
        multiplo(r);
        r.sim(r.texto);
        botao->click();
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("1 aluguel(éis) marcado(s) como pago(s).\nAlterado(s) em outra estação "
                                             "durante a baixa e não marcado(s): vencimento 10/09/2025. Confira "
                                             "esse(s) aluguel(éis).")});
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), this->mes.aluguel2), (Pagamento{QDate(2025, 6, 30), 1000}));
    EXPECT_EQ(pagamentoAluguel(this->banco(), setembro), Pagamento{});
    {
        nivotest::Roteiro r;
        multiplo(r);
        r.nao(QStringLiteral("O aluguel de Setembro/2025 do imóvel 71 tem o boleto de Nosso Número 4103 (R$ 80,00, "
                             "vencimento 20/07/2025)") +
              depois);
        botao->click();
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(pagamentoAluguel(this->banco(), setembro), Pagamento{});
    EXPECT_EQ(this->lancamentos(), 0);
}

} // namespace
