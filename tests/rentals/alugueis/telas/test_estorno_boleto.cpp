// Reversing, on the rent ledger, a rent its slip settled, then taking the rent
// at the counter, as a clerk does when the tenant's slip was marked paid by
// mistake or the bank's credit did not come: the cash book ends with the money
// really received, once. Three ways the slip may have settled the rent:
// - "Boleto Pago" on the billing form with its cash entry ("Compensação do
//   Boleto Nº …"): the reversal posts its counter-entry and the slip opens again;
// - "Boleto Pago" without a cash entry: the slip opens again, nothing to take back;
// - the bank's return (no cash entry): the slip stays paid at the bank, and the
//   clerk is told so.
#include "cobranca/boletos/boletos_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "platform/db/database.h"
#include "platform/ui/grade_dados.h"
#include "rentals/alugueis/alugueis.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

using namespace alugteste2;

namespace {

const QString kEstornado = QStringLiteral("Estorno realizado com sucesso");

enum class Baixa { BoletoPagoComCaixa, BoletoPagoSemCaixa, RetornoDoBanco };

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
    };
    return c;
}

template <typename B>
class EstornoDeBoleto : public OperacoesTeste<B> {
public:
    void TearDown() override
    {
        form.reset();
        OperacoesTeste<B>::TearDown();
    }
    // Rent of R$ 4.488,30 due 10/07/2025 and the slip issued for it (nosso
    // número 58, document 31), tied to it, open.
    std::pair<qint64, qint64> aluguelComBoleto()
    {
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO caixas (codigo, nome) VALUES (2, 'Banco')"));
        const qint64 a = this->aluguel(QDate(2025, 7, 10), {{QStringLiteral("Pagar"), 4488.30}});
        b.executar(QStringLiteral("INSERT INTO boletos (sacado, vencimento, data, documento, valor, pago, "
                                  "nossonumero) VALUES (1, ?, ?, 31, 4488.30, ?, 58)"),
                   {QDate(2025, 7, 10), QDate(2025, 6, 1), false});
        const qint64 bol = b.valor(QStringLiteral("SELECT MAX(codigo) FROM boletos")).toLongLong();
        b.executar(QStringLiteral("UPDATE alugueis SET boleto = ?, nossonumero = '58' WHERE codigo = ?"),
                   {double(bol), double(a)});
        return {a, bol};
    }
    bool boletoPago(qint64 bol)
    {
        return this->banco().valor(QStringLiteral("SELECT pago FROM boletos WHERE codigo = ?"), {double(bol)}).toBool();
    }
    void baixar(Baixa baixa, qint64 a, qint64 bol)
    {
        if (baixa == Baixa::RetornoDoBanco) {
            boletos::LeituraRetorno leitura;
            leitura.valido = true;
            boletos::TituloRetorno t;
            t.nossoNumero = QStringLiteral("58");
            t.desfecho = boletos::Desfecho::Baixar;
            t.boleto = bol;
            t.aluguel = a;
            t.data = QDate(2025, 6, 30);
            t.valor = reais("4.488,30");
            leitura.titulos << t;
            ASSERT_TRUE(boletos::baixarSemRecibos(*this->dm, leitura).ok);
            return;
        }
        Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto"));
        if (baixa == Baixa::BoletoPagoComCaixa)
            r.sim(QStringLiteral("Deseja lançar o valor no caixa"));
        else
            r.nao(QStringLiteral("Deseja lançar o valor no caixa"));
        ASSERT_TRUE(boletos::pagarBoleto(*this->dm, bol, 2).pago);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    std::unique_ptr<TFrmAlugueis> form;
};
TYPED_TEST_SUITE(EstornoDeBoleto, Backends, NomesBackends);

TYPED_TEST(EstornoDeBoleto, EstornoEPagamentoNoBalcaoDeixamOCaixaComODinheiroRecebido)
{
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nome);
        this->banco().executar(QStringLiteral("DELETE FROM caixa"));
        this->banco().executar(QStringLiteral("DELETE FROM caixas"));
        this->banco().executar(QStringLiteral("DELETE FROM alugueis"));
        this->banco().executar(QStringLiteral("DELETE FROM boletos"));
        const auto [a, bol] = this->aluguelComBoleto();
        this->baixar(caso.baixa, a, bol);
        ASSERT_FALSE(this->HasFatalFailure());
        EXPECT_EQ(this->lerAluguel(a).pago, reais("4.488,30"));
        EXPECT_TRUE(this->boletoPago(bol));
        EXPECT_EQ(this->saldoCaixa(), caso.caixaDepoisDaBaixa);

        // The clerk reverses the rent on the ledger.
        this->form = std::make_unique<TFrmAlugueis>(nullptr, 15);
        this->form->show();
        TFrmAlugueis& f = *this->form;
        ASSERT_TRUE(f.irPara(a));
        auto* estornar = f.template findChild<QPushButton*>(QStringLiteral("BtnEstornar"));
        ASSERT_NE(estornar, nullptr);
        {
            Roteiro r;
            r.sim(QStringLiteral("Confirma o estorno desta parcela"));
            QTest::mouseClick(estornar, Qt::LeftButton);
            EXPECT_EQ(r.mensagens(), QStringList{kEstornado + QLatin1Char('\n') + caso.avisoDoEstorno});
        }
        EXPECT_FALSE(this->lerAluguel(a).pago.has_value());
        EXPECT_FALSE(this->lerAluguel(a).dtPagamento.isValid());
        EXPECT_EQ(this->boletoPago(bol), caso.boletoPagoDepois);
        EXPECT_EQ(this->saldoCaixa(), Currency()); // nothing was received, as far as the cash book goes

        // The tenant pays at the counter.
        {
            Roteiro r;
            r.digitar(QStringLiteral("0"), QStringLiteral("% de desconto, caso deseje aplicar"))
                .sim(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
                .nao(QStringLiteral("Deseja imprimir o recibo ?"));
            QTest::keyClick(f.grade(), Qt::Key_F3);
            EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(this->lerAluguel(a).pago, reais("4.488,30"));
        EXPECT_EQ(this->saldoCaixa(), reais("4.488,30"));
        this->form.reset();
    }
}

// Reversing the counter payment of a rent whose slip is still open says
// nothing of the slip, which stays open, and takes the payment's money back.
TYPED_TEST(EstornoDeBoleto, EstornoComBoletoEmAbertoSoTiraOPagamentoDoBalcao)
{
    const auto [a, bol] = this->aluguelComBoleto();
    this->form = std::make_unique<TFrmAlugueis>(nullptr, 15);
    this->form->show();
    TFrmAlugueis& f = *this->form;
    ASSERT_TRUE(f.irPara(a));
    {
        Roteiro r;
        r.digitar(QStringLiteral("0"), QStringLiteral("% de desconto, caso deseje aplicar"))
            .sim(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(f.grade(), Qt::Key_F3);
    }
    EXPECT_EQ(this->saldoCaixa(), reais("4.488,30"));
    {
        Roteiro r;
        r.sim(QStringLiteral("Confirma o estorno desta parcela"));
        f.estornar();
        // The slip is open: nothing to say about it.
        EXPECT_EQ(r.mensagens(), QStringList{kEstornado});
    }
    EXPECT_FALSE(this->boletoPago(bol));
    EXPECT_EQ(this->saldoCaixa(), Currency());
}

} // namespace
