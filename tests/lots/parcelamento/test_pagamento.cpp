// The counter payment of an instalment: the agency's known answers for fine,
// monthly and daily interest, the grace days, the receipt and the cash entry,
// a row already paid, a bad cash date and failures of the cash entry or the
// receipt leaving nothing half-paid, and a row of another lot keeping its lot.
#include "lots/parcelamento/parcelamento_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/lots/parcelamento/parcelamento_teste.h"
#include "tests/support/roteiro.h"

#include <functional>
#include <utility>

using namespace parcelasteste;
using parcelamento::ResultadoPagamento;
using Estado = ResultadoPagamento::Estado;

namespace {

const QString kPergMulta = QString::fromUtf8(parcelamento::MsgPerguntaMulta);
const QString kPergMensal = QString::fromUtf8(parcelamento::MsgPerguntaJurosMensais);
const QString kPergDiario = QString::fromUtf8(parcelamento::MsgPerguntaJurosDiarios);
const QString kPergCaixa = QString::fromUtf8(parcelamento::MsgPerguntaCaixa);

template <typename B>
class Pagamento : public ParcelasTeste<B> {
public:
    ResultadoPagamento pagar(const QDate& hoje, const QString& dataCaixa = QStringLiteral("22/04/2024"),
                             std::optional<int> caixa = 1)
    {
        return parcelamento::pagarParcela(*this->dm, this->parcelas(), {hoje, dataCaixa, caixa});
    }
};
TYPED_TEST_SUITE(Pagamento, Backends, NomesBackends);

// 500,00 due 10/03/2024 with the agency's settings: the answers to the
// questions and the day paid give the amount; every case writes the receipt.
TYPED_TEST(Pagamento, ValoresConhecidosDeMultaEJuros)
{
    struct Caso {
        const char* nome;
        QDate hoje;
        double diariaMaximo;
        std::optional<bool> multa; // nullopt: no question (not late)
        bool mensais, diarios;
        const char* pago;
    };
    const Caso casos[] = {
        {"multa e juros mensais, 20/04", QDate(2024, 4, 20), 30, true, true, false, "520,00"},
        {"um dia após a carência", QDate(2024, 3, 16), 30, true, true, false, "515,00"},
        {"diários 45 dias, teto 30", QDate(2024, 4, 24), 30, false, false, true, "515,00"},
        {"diários com teto 0", QDate(2024, 4, 24), 0, false, false, true, "500,00"},
        {"sem multa nem juros", QDate(2024, 4, 24), 30, false, false, false, "500,00"},
        {"dentro da carência", QDate(2024, 3, 15), 30, std::nullopt, false, false, "500,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->bd().executar(QStringLiteral("DELETE FROM parcelamento"));
        this->bd().executar(QStringLiteral("DELETE FROM recibo"));
        this->bd().executar(QStringLiteral("DELETE FROM caixa"));
        this->encargos(2, 5, 1, 0.1, c.diariaMaximo);
        const qint64 cod = this->parcela(this->loteB7, "500,00", QDate(2024, 3, 10), QStringLiteral("3/12"));
        this->naParcela(this->loteB7, cod);
        {
            nivotest::Roteiro r;
            if (c.multa) {
                *c.multa ? r.sim(kPergMulta) : r.nao(kPergMulta);
                if (c.mensais)
                    r.sim(kPergMensal);
                else {
                    r.nao(kPergMensal);
                    c.diarios ? r.sim(kPergDiario) : r.nao(kPergDiario);
                }
            }
            r.sim(kPergCaixa);
            const ResultadoPagamento res = this->pagar(c.hoje);
            EXPECT_EQ(res.estado, Estado::Pago);
            EXPECT_EQ(r.mostrou(QString::fromUtf8(parcelamento::MsgMultaAplicada)), c.multa.value_or(false));
        }
        const Linha l = this->linha(cod);
        EXPECT_EQ(l.pago, reais(c.pago));
        EXPECT_EQ(l.dtPagamento, c.hoje);
        const QList<Recibo> rs = this->recibos();
        ASSERT_EQ(rs.size(), 1);
        EXPECT_EQ(rs[0].valor, reais("500,00"));
        EXPECT_EQ(rs[0].multa, reais(c.pago) - reais("500,00"));
        EXPECT_EQ(rs[0].total, reais(c.pago));
        const QList<EntradaCaixa> cx = this->caixa();
        ASSERT_EQ(cx.size(), 1);
        EXPECT_EQ(cx[0].valor, reais(c.pago));
    }
}

// The receipt and the cash entry carry the lot's texts; the box is the one
// chosen in the chooser, preselected with the screen's box.
TYPED_TEST(Pagamento, ReciboELancamentoComOsTextosDoLote)
{
    std::optional<int> preselecionado;
    this->dm->definirSelecaoCaixa(std::make_unique<SeletorFixo>(2, &preselecionado));
    const qint64 cod = this->parcela(this->loteB7, "500,00", QDate(2024, 3, 10), QStringLiteral("3/12"));
    this->naParcela(this->loteB7, cod);
    nivotest::Roteiro r;
    r.sim(kPergMulta).sim(kPergMensal).sim(kPergCaixa);
    const ResultadoPagamento res = this->pagar(QDate(2024, 4, 20), QStringLiteral("19/04/2024"), 3);
    ASSERT_EQ(res.estado, Estado::Pago);
    EXPECT_EQ(preselecionado, std::optional<int>(3));
    EXPECT_GT(res.recibo, 0);

    const QList<Recibo> rs = this->recibos();
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs[0].nome, QStringLiteral("Carla Dias"));
    EXPECT_EQ(rs[0].endereco, QStringLiteral("Rua das Acácias, 70"));
    EXPECT_EQ(rs[0].periodo, QStringLiteral("10/03/2024 - 3/12"));
    EXPECT_EQ(rs[0].parcela, QStringLiteral("3/12"));
    EXPECT_EQ(rs[0].proprietario, 9);
    EXPECT_EQ(rs[0].descricao, QStringLiteral("Parcela 3/12(Jardim das Flores/B/7)"));
    EXPECT_EQ(rs[0].data, QDate(2024, 4, 20));
    EXPECT_EQ(rs[0].multa, reais("20,00"));

    const QList<EntradaCaixa> cx = this->caixa();
    ASSERT_EQ(cx.size(), 1);
    EXPECT_EQ(cx[0].conta, QStringLiteral("Parcela de Loteamento"));
    EXPECT_EQ(cx[0].descricao, QStringLiteral("Loteamento Jardim das Flores - Quadra: B - Lote: 7 - 3/12"));
    EXPECT_EQ(cx[0].valor, reais("520,00"));
    EXPECT_TRUE(cx[0].entrada);
    EXPECT_EQ(cx[0].data, QDate(2024, 4, 19));
    EXPECT_EQ(cx[0].caixa, 2);
}

// No box proposed: box 1 with its message. No cash entry: the receipt alone.
TYPED_TEST(Pagamento, CaixaPadraoOuSemLancamento)
{
    const qint64 a = this->parcela(this->loteB7, "300,00", QDate(2024, 5, 10), QStringLiteral("1/2"));
    const qint64 b = this->parcela(this->loteB7, "300,00", QDate(2024, 6, 10), QStringLiteral("2/2"));
    {
        this->naParcela(this->loteB7, a);
        nivotest::Roteiro r;
        r.sim(kPergCaixa);
        EXPECT_EQ(this->pagar(QDate(2024, 5, 10), QStringLiteral("10/05/2024"), std::nullopt).estado, Estado::Pago);
        EXPECT_TRUE(r.mostrou(QString::fromUtf8(parcelamento::MsgCaixaPadrao)));
    }
    {
        this->naParcela(this->loteB7, b);
        nivotest::Roteiro r;
        r.nao(kPergCaixa);
        EXPECT_EQ(this->pagar(QDate(2024, 6, 1)).estado, Estado::Pago);
    }
    const QList<EntradaCaixa> cx = this->caixa();
    ASSERT_EQ(cx.size(), 1);
    EXPECT_EQ(cx[0].caixa, 1);
    EXPECT_EQ(this->recibos().size(), 2);
    EXPECT_EQ(this->linha(b).pago, reais("300,00"));
}

// A row already paid: no question; a zero Pago becomes Pagar, nothing else.
TYPED_TEST(Pagamento, ParcelaJaPagaSoCompletaOValor)
{
    const qint64 a =
        this->parcela(this->loteB7, "300,00", QDate(2024, 5, 10), QStringLiteral("1/2"), 0, QDate(2024, 5, 9), "0");
    const qint64 b = this->parcela(this->loteB7, "300,00", QDate(2024, 6, 10), QStringLiteral("2/2"), 0,
                                   QDate(2024, 6, 9), "290,00");
    nivotest::Roteiro r;
    this->naParcela(this->loteB7, a);
    EXPECT_EQ(this->pagar(QDate(2024, 8, 1)).estado, Estado::JaPago);
    this->naParcela(this->loteB7, b);
    EXPECT_EQ(this->pagar(QDate(2024, 8, 1)).estado, Estado::JaPago);
    EXPECT_TRUE(r.textos().isEmpty());
    EXPECT_EQ(this->linha(a).pago, reais("300,00"));
    EXPECT_EQ(this->linha(a).dtPagamento, QDate(2024, 5, 9));
    EXPECT_EQ(this->linha(b).pago, reais("290,00"));
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 0);
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 0);
}

// The clerk of this station is at the first question when another station
// (a second data module on the same database) pays the same instalment: this
// one is told when it writes, and the cash book and receipts count once.
TYPED_TEST(Pagamento, OutraEstacaoPagaDuranteAsPerguntas)
{
    struct RoteiroComPausa : nivotest::Roteiro {
        std::function<void()> pausa;
        bool simNao(const QString& t, const QString& c, Icone i, bool p) override
        {
            if (auto f = std::exchange(pausa, nullptr))
                f();
            return nivotest::Roteiro::simNao(t, c, i, p);
        }
    };
    const qint64 cod = this->parcela(this->loteB7, "500,00", QDate(2024, 3, 10), QStringLiteral("3/12"));
    this->naParcela(this->loteB7, cod);
    TdmDados* const principal = dmDados;
    auto outra = this->criarDm();
    dmDados = principal;
    ASSERT_TRUE(outra->abrirTabelas().isEmpty());
    outra->definirRelogio([] { return regrasteste::agoraDoTeste; });
    outra->definirSelecaoCaixa(std::make_unique<SeletorFixo>(1));
    db::Table& delaParcelas = *outra->TblParcelamento;
    delaParcelas.setFiltro(parcelamento::filtroLote(this->loteB7));
    delaParcelas.refresh();
    ASSERT_TRUE(delaParcelas.locate(QStringLiteral("Codigo"), static_cast<double>(cod)));

    RoteiroComPausa r;
    r.pausa = [&] {
        nivotest::Roteiro r2;
        r2.nao(kPergMulta).nao(kPergMensal).nao(kPergDiario).sim(kPergCaixa);
        EXPECT_EQ(parcelamento::pagarParcela(*outra, delaParcelas, {QDate(2024, 4, 20), QStringLiteral("20/04/2024"), 1})
                      .estado,
                  Estado::Pago);
    };
    r.sim(kPergMulta).sim(kPergMensal).sim(kPergCaixa);
    EXPECT_EQ(this->pagar(QDate(2024, 4, 20), QStringLiteral("20/04/2024"), 1).estado, Estado::JaPago);
    EXPECT_EQ(r.mensagens(), (QStringList{QString::fromUtf8(parcelamento::MsgMultaAplicada),
                                          QString::fromUtf8(parcelamento::MsgJaPagaOutraEstacao)}));
    EXPECT_EQ(this->linha(cod).pago, reais("500,00")); // the other station's answers
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 1);
    EXPECT_EQ(this->caixa().size(), 1);
}

// A cash date that is not a date, or a chooser closed, writes nothing.
TYPED_TEST(Pagamento, DataDoCaixaInvalidaOuCaixaCanceladoNaoGravaNada)
{
    const qint64 cod = this->parcela(this->loteB7, "500,00", QDate(2024, 3, 10), QStringLiteral("3/12"));
    this->naParcela(this->loteB7, cod);
    {
        nivotest::Roteiro r;
        r.sim(kPergMulta).sim(kPergMensal).sim(kPergCaixa);
        EXPECT_EQ(this->pagar(QDate(2024, 4, 20), QStringLiteral("31/02/2024")).estado, Estado::DataInvalida);
        EXPECT_EQ(r.mensagens(), (QStringList{QString::fromUtf8(parcelamento::MsgMultaAplicada),
                                              QString::fromUtf8(parcelamento::MsgDataCaixaInvalida)}));
    }
    {
        this->dm->definirSelecaoCaixa(std::make_unique<SeletorFixo>(std::nullopt));
        nivotest::Roteiro r;
        r.nao(kPergMulta).nao(kPergMensal).nao(kPergDiario).sim(kPergCaixa);
        EXPECT_EQ(this->pagar(QDate(2024, 4, 20)).estado, Estado::Desistiu);
    }
    const Linha l = this->linha(cod);
    EXPECT_TRUE(l.pago.isZero());
    EXPECT_FALSE(l.dtPagamento.isValid());
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 0);
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 0);
}

// A cash entry refused (a negative amount reaching the cash book) or a
// receipt that cannot be written: the instalment stays unpaid and nothing
// else remains.
TYPED_TEST(Pagamento, FalhaNoCaixaOuNoReciboDesfazTudo)
{
    const qint64 cod = this->parcela(this->loteB7, "500,00", QDate(2024, 3, 10), QStringLiteral("3/12"));
    {
        this->naParcela(this->loteB7, cod);
        nivotest::Roteiro r;
        EXPECT_EQ(parcelamento::registrarPagamento(*this->dm, this->parcelas(),
                                                   {cod, reais("-1,00"), QDate(2024, 4, 20), 2, QDate(2024, 4, 20)})
                      .estado,
                  Estado::Falhou);
        EXPECT_FALSE(r.mensagens().isEmpty());
    }
    {
        this->dm->TblRecibo->setReadOnly(true);
        this->naParcela(this->loteB7, cod);
        nivotest::Roteiro r;
        r.nao(kPergMulta).nao(kPergMensal).nao(kPergDiario).sim(kPergCaixa);
        EXPECT_EQ(this->pagar(QDate(2024, 4, 20)).estado, Estado::Falhou);
        EXPECT_FALSE(r.mensagens().isEmpty());
        this->dm->TblRecibo->setReadOnly(false);
    }
    const Linha l = this->linha(cod);
    EXPECT_TRUE(l.pago.isZero());
    EXPECT_FALSE(l.dtPagamento.isValid());
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 0);
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 0);
    // The ledger's cursor is back on the unpaid row.
    EXPECT_EQ(this->parcelas().campo(campos::Parcelamento::Codigo).asLargeInt(), cod);
    EXPECT_TRUE(this->parcelas().campo(campos::Parcelamento::Pago).asCurrency().isZero());
    // Paid afterwards as usual.
    nivotest::Roteiro r;
    r.nao(kPergMulta).nao(kPergMensal).nao(kPergDiario).sim(kPergCaixa);
    EXPECT_EQ(this->pagar(QDate(2024, 4, 20)).estado, Estado::Pago);
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 1);
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 1);
}

// A row of another lot paid while the ledger shows lot B/7 keeps its own lot.
TYPED_TEST(Pagamento, ParcelaDeOutroLoteMantemSeuLote)
{
    regrasteste::ParcelamentoFalso tela(3, QStringLiteral("B"), 7);
    const parcelamento::ChaveLote outro{5, QStringLiteral("C"), 2};
    const qint64 cod = this->parcela(outro, "200,00", QDate(2024, 7, 10), QStringLiteral("1/1"));
    this->naParcela(outro, cod);
    nivotest::Roteiro r;
    r.nao(kPergCaixa);
    ASSERT_EQ(this->pagar(QDate(2024, 7, 1)).estado, Estado::Pago);
    const Linha l = this->linha(cod);
    EXPECT_EQ(l.loteamento, 5);
    EXPECT_EQ(l.quadra, QStringLiteral("C"));
    EXPECT_EQ(l.lote, 2);
    EXPECT_EQ(l.pago, reais("200,00"));
    const QList<Recibo> rs = this->recibos();
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs[0].descricao, QStringLiteral("Parcela 1/1(Vila Nova/C/2)"));
    EXPECT_EQ(rs[0].proprietario, 0);
}

// The settlement core: the bank's date and amount, no question asked.
TYPED_TEST(Pagamento, BaixaComDataEValorDoBanco)
{
    const qint64 cod = this->parcela(this->loteB7, "500,00", QDate(2024, 3, 10), QStringLiteral("3/12"));
    this->naParcela(this->loteB7, cod);
    nivotest::Roteiro r;
    const ResultadoPagamento res = parcelamento::registrarPagamento(
        *this->dm, this->parcelas(), {cod, reais("512,34"), QDate(2024, 3, 20), 2, QDate(2024, 3, 21)});
    ASSERT_EQ(res.estado, Estado::Pago);
    EXPECT_TRUE(r.textos().isEmpty());
    EXPECT_EQ(this->linha(cod).pago, reais("512,34"));
    EXPECT_EQ(this->linha(cod).dtPagamento, QDate(2024, 3, 20));
    EXPECT_EQ(this->caixa().value(0).data, QDate(2024, 3, 21));
    // Twice: the second finds it paid and writes nothing more.
    EXPECT_EQ(parcelamento::registrarPagamento(*this->dm, this->parcelas(),
                                               {cod, reais("512,34"), QDate(2024, 3, 22), 2, QDate(2024, 3, 22)})
                  .estado,
              Estado::JaPago);
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 1);
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 1);
}

} // namespace
