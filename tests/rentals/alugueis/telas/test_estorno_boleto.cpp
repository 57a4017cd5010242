// Reversing, on the rent ledger, a rent its slip settled, then taking the rent
// at the counter, as a clerk does when the tenant's slip was marked paid by
// mistake or the bank's credit did not come: the cash book ends with the money
// really received, once, and the fee row with the commission of that money,
// once. The clerk's path throughout: "Boleto Pago" pressed on the billing
// form, the bank's return read through "Recepcionar Retorno" from a file
// written at the bank's positions, the reversal and the payment on the ledger.
// - "Boleto Pago" with its cash entry ("Compensação do Boleto Nº …"): the
//   reversal posts its counter-entry and the slip opens again;
// - "Boleto Pago" without a cash entry: the slip opens again, nothing to take back;
// - the bank's return (no cash entry): the slip stays paid at the bank, and the
//   clerk is told so;
// - a slip issued late from the ledger, fine and interest in its amount, paid
//   by the bank or by "Boleto Pago": the agency's commission on those charges,
//   in cents, as the counter takes it; the reversal takes it back and the
//   counter payment books it once again;
// - a rent marked paid by "Boleto Pago" before this version (an upgraded
//   database: no movement row; the updater ties the rent to its slip): its
//   compensation entry is found and reversed with the rent when it is the only
//   one, otherwise the clerk is told to reverse it by hand, named;
// - counter payment, "Boleto Pago", then reversal of the counter payment: the
//   slip the clerk closed on that payment opens again, and says so.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/emissao_livros_regras.h"
#include "cobranca/boletos/remessa_tela.h"
#include "cobranca/boletos/vinculo.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/estrutura.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/grade_dados.h"
#include "rentals/alugueis/alugueis.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"
#include "updater/vinculos_migrel.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace alugteste2;

namespace {

const QString kEstornado = QStringLiteral("Estorno realizado com sucesso");
const QString kConfirmaBoleto = QStringLiteral("Confirma o pagamento do boleto");
const QString kCaixaBoleto = QStringLiteral("Deseja lançar o valor no caixa");
const QString kRecibos =
    QStringLiteral("CONSIDERAR SOMENTE PARA ALUGUÉIS.  PARA LOTES, CLICAR EM NÃO\rRealizar a impressão dos recibos "
                   "relativo ao arquivo de baixa? (Repasse ficará pendente)");
const QString kDesconto = QStringLiteral("% de desconto, caso deseje aplicar");
const QString kCaixaPagamento = QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?");
const QString kImprimir = QStringLiteral("Deseja imprimir o recibo ?");

enum class Baixa { BoletoPagoComCaixa, BoletoPagoSemCaixa, RetornoDoBanco, RetornoComRecibos };

struct Caso {
    const char* nome;
    Baixa baixa;
    Currency caixaDepoisDaBaixa;
    QString avisoDoEstorno; // the line after kEstornado
    bool boletoPagoDepois;  // the slip's state after the reversal
};

const QList<Caso>& casos()
{
    static const QList<Caso> c = {
        {"Boleto Pago com lançamento no caixa", Baixa::BoletoPagoComCaixa, reais("4.488,30"),
         QStringLiteral("O boleto de nosso número 58 voltou a ficar em aberto."), false},
        {"Boleto Pago sem lançamento no caixa", Baixa::BoletoPagoSemCaixa, Currency(),
         QStringLiteral("O boleto de nosso número 58 voltou a ficar em aberto."), false},
        {"retorno do banco", Baixa::RetornoDoBanco, Currency(),
         QStringLiteral("O boleto de nosso número 58 continua pago no banco: o estorno reabriu somente o aluguel."),
         true},
        {"retorno do banco com recibos, pagamento lançado no caixa", Baixa::RetornoComRecibos, reais("4.488,30"),
         QStringLiteral("O boleto de nosso número 58 continua pago no banco: o estorno reabriu somente o aluguel."),
         true},
    };
    return c;
}

template <typename B>
class EstornoDeBoleto : public OperacoesTeste<B> {
public:
    void SetUp() override
    {
        OperacoesTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO caixas (codigo, nome) VALUES (2, 'Banco')"));
        // The agency's Itaú account (agency 0057, account 12345-6), numbering from 1.
        conta = boletoteste::gravarConta(b, boletoteste::conta341());
    }
    void TearDown() override
    {
        form.reset();
        OperacoesTeste<B>::TearDown();
    }
    // Rent of R$ 4.488,30 due 10/07/2025 and the slip issued for it (nosso
    // número 58, document 31, of the Itaú account), tied to it, open.
    std::pair<qint64, qint64> aluguelComBoleto()
    {
        db::Database& b = this->banco();
        const qint64 a = this->aluguel(QDate(2025, 7, 10), {{QStringLiteral("Pagar"), 4488.30}});
        const qint64 bol = boletoteste::gravarBoleto(b, conta, 1, 58, 31, reais("4.488,30"), QDate(2025, 7, 10));
        b.executar(QStringLiteral("UPDATE alugueis SET boleto = ?, nossonumero = '58' WHERE codigo = ?"),
                   {double(bol), double(a)});
        return {a, bol};
    }
    bool boletoPago(qint64 bol)
    {
        return this->banco().valor(QStringLiteral("SELECT pago FROM boletos WHERE codigo = ?"), {double(bol)}).toBool();
    }
    QString nossoNumero(qint64 bol)
    {
        return this->banco()
            .valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {double(bol)})
            .toString()
            .section(QLatin1Char('.'), 0, 0);
    }
    // "Boleto Pago" on the billing form: the slip found by its number, the
    // cash box 2 chosen. `respostas` scripts the questions; gives the
    // messages shown.
    QStringList boletoPagoNoFormulario(const QString& numero, const std::function<void(Roteiro&)>& respostas)
    {
        auto boletos = std::make_unique<TFrmBoletos>();
        boletos->show();
        boletos->comboCaixa()->setValorChave(2);
        boletos->pesquisaNossoNumero()->setText(numero);
        boletos->localizarNossoNumero();
        EXPECT_EQ(this->dm->TblBoletos->campo(QString::fromLatin1(campos::Boletos::Nossonumero)).asLargeInt(),
                  numero.toLongLong());
        Roteiro r;
        respostas(r);
        boletos->botaoBoletoPago()->click();
        boletos->close();
        return r.mensagens();
    }
    // The bank's return of slip `numero` paid with `centavos` (Itaú, CNAB
    // 400, written at the bank's positions), read through "Recepcionar
    // Retorno" without receipts. Gives the messages; `vinculo` gets the
    // "Vínculo" list.
    // With `comRecibos`, each rent's payment is answered by `respostas`.
    QStringList retornoNoFormulario(const QString& numero, qint64 centavos, QStringList* vinculo = nullptr,
                                    const std::function<void(Roteiro&)>& comRecibos = {})
    {
        const QString nome = pasta.filePath(QStringLiteral("retorno%1.ret").arg(++retornos));
        boletoteste::gravarRetorno(nome, boletoteste::retorno341({boletoteste::detalhe341(
                                             numero, "06", QDate(2025, 6, 27), centavos, QDate(2025, 6, 30))}));
        Roteiro r;
        if (comRecibos) {
            r.sim(kRecibos).arquivo(nome);
            comRecibos(r);
        } else {
            r.nao(kRecibos).arquivo(nome);
        }
        bool visto = false;
        QTimer::singleShot(0, [&] {
            ASSERT_NE(FrmVinculo, nullptr);
            visto = true;
            if (vinculo)
                *vinculo = FrmVinculo->linhas();
            FrmVinculo->accept();
        });
        boletos::comandoRecepcionarRetorno(nullptr, *this->dm);
        EXPECT_TRUE(visto);
        return r.mensagens();
    }
    void baixar(Baixa baixa, qint64 bol)
    {
        if (baixa == Baixa::RetornoDoBanco) {
            EXPECT_EQ(retornoNoFormulario(nossoNumero(bol), 448830),
                      QStringList{QStringLiteral("Baixa realizada com sucesso")});
            return;
        }
        if (baixa == Baixa::RetornoComRecibos) {
            EXPECT_EQ(retornoNoFormulario(nossoNumero(bol), 448830, nullptr,
                                          [](Roteiro& r) {
                                              r.digitar(QStringLiteral("0"), kDesconto)
                                                  .sim(kCaixaPagamento)
                                                  .nao(kImprimir);
                                          }),
                      (QStringList{QStringLiteral("Boleto a ser tratado Nosso Número: 58\rImóvel: 15\rPagador: Ana "
                                                  "Souza"),
                                   QStringLiteral("Baixa realizada com sucesso")}));
            return;
        }
        const QStringList m = boletoPagoNoFormulario(nossoNumero(bol), [&](Roteiro& r) {
            r.sim(kConfirmaBoleto);
            if (baixa == Baixa::BoletoPagoComCaixa)
                r.sim(kCaixaBoleto);
            else
                r.nao(kCaixaBoleto);
        });
        EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('|')).toStdString();
    }
    // The ledger of property 15 on rent `a`.
    TFrmAlugueis& ledger(qint64 a)
    {
        if (!form) {
            form = std::make_unique<TFrmAlugueis>(nullptr, 15);
            form->show();
        }
        form->carregarImovel();
        EXPECT_TRUE(form->irPara(a));
        return *form;
    }
    // "Estornar Pagamento" on the ledger, confirmed; gives the messages.
    QStringList estornarNoLedger(qint64 a)
    {
        TFrmAlugueis& f = ledger(a);
        auto* estornar = f.template findChild<QPushButton*>(QStringLiteral("BtnEstornar"));
        EXPECT_NE(estornar, nullptr);
        Roteiro r;
        r.sim(QStringLiteral("Confirma o estorno desta parcela"));
        if (estornar)
            QTest::mouseClick(estornar, Qt::LeftButton);
        return r.mensagens();
    }
    // F3 on the ledger: `respostas` answers up to the cash question; the
    // receipt is not printed.
    void pagarNoLedger(qint64 a, const std::function<void(Roteiro&)>& respostas)
    {
        TFrmAlugueis& f = ledger(a);
        Roteiro r;
        // A rent whose slip is open: the counter names the slip first, and
        // the clerk takes the payment all the same.
        if (const auto aviso = alugueis::perguntaBoletoEmAberto(*this->dm, a))
            r.sim(*aviso);
        respostas(r);
        r.sim(kCaixaPagamento).nao(kImprimir);
        QTest::keyClick(f.grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    void pagarNoLedger(qint64 a)
    {
        pagarNoLedger(a, [](Roteiro& r) { r.digitar(QStringLiteral("0"), kDesconto); });
    }
    int movimentos(qint64 a)
    {
        return this->banco()
            .valor(QStringLiteral("SELECT COUNT(*) FROM movimentosaluguel WHERE aluguel = ?"), {double(a)})
            .toInt();
    }
    std::unique_ptr<TFrmAlugueis> form;
    QTemporaryDir pasta;
    int retornos = 0;
    int conta = 0;
};
TYPED_TEST_SUITE(EstornoDeBoleto, Backends, NomesBackends);

TYPED_TEST(EstornoDeBoleto, EstornoEPagamentoNoBalcaoDeixamOCaixaComODinheiroRecebido)
{
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nome);
        this->form.reset();
        this->banco().executar(QStringLiteral("DELETE FROM caixa"));
        this->banco().executar(QStringLiteral("DELETE FROM movimentosaluguel"));
        this->banco().executar(QStringLiteral("DELETE FROM alugueis"));
        this->banco().executar(QStringLiteral("DELETE FROM boletos"));
        const auto [a, bol] = this->aluguelComBoleto();
        this->baixar(caso.baixa, bol);
        ASSERT_FALSE(this->HasFatalFailure());
        EXPECT_EQ(this->lerAluguel(a).pago, reais("4.488,30"));
        EXPECT_TRUE(this->boletoPago(bol));
        EXPECT_EQ(this->saldoCaixa(), caso.caixaDepoisDaBaixa);
        EXPECT_EQ(this->valorComissao(this->comissaoDe(a)), reais("100,00")); // nothing beyond the rent

        // The clerk reverses the rent on the ledger.
        EXPECT_EQ(this->estornarNoLedger(a), QStringList{kEstornado + QLatin1Char('\n') + caso.avisoDoEstorno});
        EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
        EXPECT_FALSE(this->lerAluguel(a).dtPagamento.isValid());
        EXPECT_EQ(this->boletoPago(bol), caso.boletoPagoDepois);
        EXPECT_EQ(this->saldoCaixa(), Currency()); // nothing was received, as far as the cash book goes

        // The tenant pays at the counter.
        this->pagarNoLedger(a);
        EXPECT_EQ(this->lerAluguel(a).pago, reais("4.488,30"));
        EXPECT_EQ(this->saldoCaixa(), reais("4.488,30"));
        EXPECT_EQ(this->valorComissao(this->comissaoDe(a)), reais("100,00"));
    }
}

// Reversing the counter payment of a rent whose slip is still open says
// nothing of the slip, which stays open, and takes the payment's money back.
TYPED_TEST(EstornoDeBoleto, EstornoComBoletoEmAbertoSoTiraOPagamentoDoBalcao)
{
    const auto [a, bol] = this->aluguelComBoleto();
    this->pagarNoLedger(a);
    EXPECT_EQ(this->saldoCaixa(), reais("4.488,30"));
    {
        TFrmAlugueis& f = this->ledger(a);
        Roteiro r;
        r.sim(QStringLiteral("Confirma o estorno desta parcela"));
        f.estornar();
        // The slip is open: nothing to say about it.
        EXPECT_EQ(r.mensagens(), QStringList{kEstornado});
    }
    EXPECT_FALSE(this->boletoPago(bol));
    EXPECT_EQ(this->saldoCaixa(), Currency());
}

// Counter payment, then "Boleto Pago" on the same rent (no cash question: the
// money is in the cash book), then the reversal of the counter payment: the
// slip the clerk closed on that payment opens again with the rent and the
// reversal says so; "Boleto Pago" then asks about the cash book and pays.
TYPED_TEST(EstornoDeBoleto, BoletoPagoSobrePagamentoDoBalcaoReabreComOEstorno)
{
    const auto [a, bol] = this->aluguelComBoleto();
    this->pagarNoLedger(a);
    EXPECT_EQ(this->boletoPagoNoFormulario(QStringLiteral("58"), [](Roteiro& r) { r.sim(kConfirmaBoleto); }),
              QStringList{QStringLiteral("O boleto foi marcado como pago, mas o aluguel já estava pago em 30/06/2025: "
                                         "esse pagamento foi mantido e nada foi lançado no caixa por ele.")});
    EXPECT_TRUE(this->boletoPago(bol));
    EXPECT_EQ(this->saldoCaixa(), reais("4.488,30"));

    EXPECT_EQ(this->estornarNoLedger(a),
              QStringList{kEstornado + QStringLiteral("\nO boleto de nosso número 58 voltou a ficar em aberto.")});
    EXPECT_FALSE(this->boletoPago(bol));
    EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
    EXPECT_EQ(this->saldoCaixa(), Currency());
    EXPECT_EQ(this->movimentos(a), 0);

    const QStringList m = this->boletoPagoNoFormulario(QStringLiteral("58"),
                                                       [](Roteiro& r) { r.sim(kConfirmaBoleto).sim(kCaixaBoleto); });
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(this->lerAluguel(a).pago, reais("4.488,30"));
    EXPECT_EQ(this->saldoCaixa(), reais("4.488,30"));
}

// A rent of R$ 2.673,00 due 10/04/2025, its slip issued from the ledger on
// 30/06/2025 with the fine (2 %: 53,46) and the monthly interest (1 % for
// 10/04, 10/05 and 10/06: 80,19) in its amount: R$ 2.806,65. The agency takes
// 10 % of the fine and interest, 13,365, booked in cents half up: 13,37, on
// the fee row of R$ 100,00, whether the bank pays the slip or a clerk presses
// "Boleto Pago"; the reversal takes it back; the counter payment with the same
// fine and interest books it once more, not twice.
TYPED_TEST(EstornoDeBoleto, BoletoComMultaEJurosComissionaComoOBalcao)
{
    struct CasoEncargos {
        const char* nome;
        bool peloBanco;
        Currency caixaDepoisDaBaixa;
        QString avisoDoEstorno;
    };
    const QList<CasoEncargos> casosEncargos = {
        {"retorno do banco", true, Currency(),
         QStringLiteral("O boleto de nosso número %1 continua pago no banco: o estorno reabriu somente o aluguel.")},
        {"Boleto Pago", false, reais("2.806,65"),
         QStringLiteral("O boleto de nosso número %1 voltou a ficar em aberto.")},
    };
    for (const CasoEncargos& caso : casosEncargos) {
        SCOPED_TRACE(caso.nome);
        this->form.reset();
        const qint64 a = this->aluguel(QDate(2025, 4, 10), {{QStringLiteral("Pagar"), 2673.0}});
        const qint64 comissao = this->comissaoDe(a);
        {
            // "Gerar Boleto" on the ledger: the account chosen, the late charges asked.
            Roteiro r;
            r.sim(QStringLiteral("Aluguel em atraso.\nDeseja aplicar a multa moratória ao valor do boleto?"))
                .digitar(QStringLiteral("2"), QStringLiteral("% de multa"))
                .sim(QStringLiteral("Deseja gerar o boleto com juros mensais?"))
                .digitar(QStringLiteral("1"), QStringLiteral("% de juros"));
            const auto res = boletos::emitirDoLivroAlugueis(*this->dm, this->conta, {a});
            ASSERT_TRUE(res.has_value());
            ASSERT_EQ(res->boletos.size(), 1);
        }
        const qint64 bol = this->banco()
                               .valor(QStringLiteral("SELECT boleto FROM alugueis WHERE codigo = ?"), {double(a)})
                               .toLongLong();
        const QString numero = this->nossoNumero(bol);
        EXPECT_EQ(
            this->banco().valor(QStringLiteral("SELECT valor FROM boletos WHERE codigo = ?"), {double(bol)}).toDouble(),
            2806.65);

        if (caso.peloBanco) {
            QStringList vinculo;
            EXPECT_EQ(this->retornoNoFormulario(numero, 280665, &vinculo),
                      QStringList{QStringLiteral("Baixa realizada com sucesso")});
            EXPECT_EQ(vinculo, (QStringList{QStringLiteral("Nosso Número:") + numero + QStringLiteral(" - baixado"),
                                            QStringLiteral("Cliente:Ana Souza"), QString()}));
        } else {
            const QStringList m =
                this->boletoPagoNoFormulario(numero, [](Roteiro& r) { r.sim(kConfirmaBoleto).sim(kCaixaBoleto); });
            EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(this->lerAluguel(a).pago, reais("2.806,65"));
        EXPECT_TRUE(this->boletoPago(bol));
        EXPECT_EQ(this->valorComissao(comissao), reais("113,37"));
        EXPECT_EQ(this->saldoCaixa(), caso.caixaDepoisDaBaixa);

        EXPECT_EQ(this->estornarNoLedger(a),
                  QStringList{kEstornado + QLatin1Char('\n') + caso.avisoDoEstorno.arg(numero)});
        EXPECT_EQ(this->valorComissao(comissao), reais("100,00"));
        EXPECT_EQ(this->saldoCaixa(), Currency());

        // At the counter, with the same fine and interest.
        this->pagarNoLedger(a, [](Roteiro& r) {
            r.sim(QStringLiteral("Aluguel pago com atraso.\nDeseja aplicar a multa moratória?"))
                .digitar(QStringLiteral("2"), QStringLiteral("% de multa"))
                .sim(QStringLiteral("Deseja aplicar os juros mensais?"))
                .digitar(QStringLiteral("1"), QStringLiteral("% de Juros"))
                .digitar(QStringLiteral("0"), kDesconto);
        });
        EXPECT_EQ(this->lerAluguel(a).pago, reais("2.806,65"));
        EXPECT_EQ(this->valorComissao(comissao), reais("113,37"));
        EXPECT_EQ(this->saldoCaixa(), reais("2.806,65"));
        this->banco().executar(QStringLiteral("DELETE FROM caixa"));
        this->banco().executar(QStringLiteral("DELETE FROM movimentosaluguel"));
    }
}

// An agency upgraded from a version whose "Boleto Pago" kept no movement row:
// the rent paid with its slip (nosso número 58, document 31), the slip paid,
// the rent holding the number without a tie, and the cash book as that
// version left it. The updater ties the rent to its slip; then the clerk
// reverses the rent on the ledger.
TYPED_TEST(EstornoDeBoleto, BoletoPagoDeVersaoAnteriorEstornaOLancamentoQuandoEUnico)
{
    struct Lancamento {
        QDate data;
        QString descricao;
        bool entrada;
    };
    const QString compensacao = QStringLiteral("Compensação do Boleto Nº 31");
    struct CasoAntigo {
        const char* nome;
        QList<Lancamento> caixa;
        QString aviso;
        bool boletoReaberto;
        Currency caixaDepois;
    };
    const QList<CasoAntigo> casosAntigos = {
        {"um lançamento",
         {{QDate(2025, 6, 20), compensacao, true}},
         QStringLiteral("O boleto de nosso número 58 voltou a ficar em aberto, e o lançamento \"Compensação do Boleto "
                        "Nº 31\" de R$ 4.488,30 de 20/06/2025 foi estornado no caixa."),
         true,
         Currency()},
        {"um lançamento já estornado e outro não",
         {{QDate(2025, 5, 20), compensacao, true},
          {QDate(2025, 5, 21), QStringLiteral("Estorno - ") + compensacao, false},
          {QDate(2025, 6, 20), compensacao, true}},
         QStringLiteral("O boleto de nosso número 58 voltou a ficar em aberto, e o lançamento \"Compensação do Boleto "
                        "Nº 31\" de R$ 4.488,30 de 20/06/2025 foi estornado no caixa."),
         true,
         Currency()},
        {"dois lançamentos sem estorno",
         {{QDate(2025, 6, 20), compensacao, true}, {QDate(2025, 6, 25), compensacao, true}},
         QStringLiteral("O boleto de nosso número 58 continua marcado como pago: o estorno reabriu somente o aluguel "
                        "e não mexeu no caixa. Há 2 lançamentos \"Compensação do Boleto Nº 31\" de R$ 4.488,30 sem "
                        "estorno no caixa (20/06/2025, 25/06/2025) e não se sabe qual é deste aluguel: estorne à mão, "
                        "no caixa, o lançamento deste aluguel."),
         false,
         reais("8.976,60")},
        {"nenhum lançamento",
         {},
         QStringLiteral("O boleto de nosso número 58 continua marcado como pago: o estorno reabriu somente o aluguel "
                        "e não mexeu no caixa. Não há no caixa um lançamento \"Compensação do Boleto Nº 31\" de R$ "
                        "4.488,30 sem estorno; se este aluguel entrou no caixa por outro lançamento, estorne-o à mão."),
         false,
         Currency()},
    };
    db::Database& b = this->banco();
    for (const CasoAntigo& caso : casosAntigos) {
        SCOPED_TRACE(caso.nome);
        this->form.reset();
        b.executar(QStringLiteral("DELETE FROM caixa"));
        b.executar(QStringLiteral("DELETE FROM movimentosaluguel"));
        b.executar(QStringLiteral("DELETE FROM alugueis"));
        b.executar(QStringLiteral("DELETE FROM boletos"));
        // As that version left them.
        const qint64 a = this->aluguel(QDate(2025, 7, 10), {{QStringLiteral("Pagar"), 4488.30},
                                                            {QStringLiteral("Pago"), 4488.30},
                                                            {QStringLiteral("Dt_pagamento"), QDate(2025, 6, 20)},
                                                            {QStringLiteral("NossoNumero"), QStringLiteral("58")}});
        const qint64 bol =
            boletoteste::gravarBoleto(b, this->conta, 1, 58, 31, reais("4.488,30"), QDate(2025, 7, 10), true);
        for (const Lancamento& l : caso.caixa)
            b.executar(
                QStringLiteral("INSERT INTO caixa (data, descricao, valor, entrada, caixa) VALUES (?, ?, ?, ?, 2)"),
                {l.data, l.descricao, 4488.30, l.entrada});
        const auto passo = migrel::passoVinculosBoletos(b, db::lerEstrutura(b));
        ASSERT_TRUE(passo.has_value());
        passo->executar(b);
        ASSERT_EQ(b.valor(QStringLiteral("SELECT boleto FROM alugueis WHERE codigo = ?"), {double(a)}).toLongLong(),
                  bol);
        ASSERT_EQ(this->movimentos(a), 0);

        EXPECT_EQ(this->estornarNoLedger(a), QStringList{kEstornado + QLatin1Char('\n') + caso.aviso});
        EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
        EXPECT_EQ(this->boletoPago(bol), !caso.boletoReaberto);
        EXPECT_EQ(this->saldoCaixa(), caso.caixaDepois);
        if (caso.boletoReaberto) {
            const QList<LinhaCaixa> c = this->caixa();
            ASSERT_FALSE(c.isEmpty());
            EXPECT_EQ(c.last().descricao, QStringLiteral("Estorno - ") + compensacao);
            EXPECT_FALSE(c.last().entrada);
            EXPECT_EQ(c.last().caixa, 2);
        }

        // The tenant pays at the counter: the rent is in the cash book once.
        this->pagarNoLedger(a);
        EXPECT_EQ(this->saldoCaixa(), caso.caixaDepois + reais("4.488,30"));
    }
}

} // namespace
