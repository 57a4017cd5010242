// Several instalments at once: the multiple payment of a range, the
// renegotiation of a range with its difference spread in cents, paid rows
// left alone by both, a failure writing nothing, and the deletion of a plan.
#include "lots/parcelamento/renegociacao_regras.h"
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "tests/lots/parcelamento/parcelamento_teste.h"
#include "tests/support/roteiro.h"

using namespace parcelasteste;
using parcelamento::ResultadoRenegociacao;

namespace {

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(Repartir, CentavosSomamADiferenca)
{
    struct Caso {
        const char* diferenca;
        int n;
        QList<const char*> partes;
    };
    const Caso casos[] = {
        {"60,00", 9, {"6,67", "6,67", "6,67", "6,67", "6,67", "6,67", "6,66", "6,66", "6,66"}},
        {"-60,00", 9, {"-6,67", "-6,67", "-6,67", "-6,67", "-6,67", "-6,67", "-6,66", "-6,66", "-6,66"}},
        {"0,02", 3, {"0,01", "0,01", "0,00"}},
        {"100,00", 4, {"25,00", "25,00", "25,00", "25,00"}},
        {"0,00", 2, {"0,00", "0,00"}},
        {"10,00", 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.diferenca);
        const QList<Currency> r = parcelamento::repartir(reais(c.diferenca), c.n);
        QList<Currency> esperado;
        for (const char* p : c.partes)
            esperado << reais(p);
        EXPECT_EQ(r, esperado);
    }
}

template <typename B>
class Varias : public ParcelasTeste<B> {
public:
    // 12 x 100,00 due on the 10th of January to December 2024.
    QList<qint64> plano()
    {
        QList<qint64> r;
        for (int m = 1; m <= 12; ++m)
            r << this->parcela(this->loteB7, "100,00", QDate(2024, m, 10), QStringLiteral("%1/12").arg(m));
        return r;
    }
    Currency total()
    {
        Currency s;
        for (const Linha& l : this->doLote(this->loteB7))
            s += l.pagar;
        return s;
    }
};
TYPED_TEST_SUITE(Varias, Backends, NomesBackends);

TYPED_TEST(Varias, RenegociacaoDeJaneiroAMarcoA80)
{
    this->plano();
    nivotest::Roteiro r;
    EXPECT_EQ(parcelamento::renegociar(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 1, 1), QDate(2024, 3, 31),
                                       reais("80,00")),
              ResultadoRenegociacao::Feita);
    const QList<Linha> ls = this->doLote(this->loteB7);
    ASSERT_EQ(ls.size(), 12);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const char* esperado = k < 3 ? "80,00" : k < 9 ? "106,67" : "106,66";
        EXPECT_EQ(ls[k].pagar, reais(esperado));
    }
    EXPECT_EQ(this->total(), reais("1.200,00"));
    // The ledger stays on the lot alone.
    EXPECT_EQ(this->parcelas().recordCount(), 12);
    EXPECT_EQ(regrasteste::lerLog(this->bd(), QStringLiteral("TblParcelamento")).size(), 12);
}

// Paid rows keep their amount, inside the range and after it, and take no
// share; a higher amount shrinks the later ones.
TYPED_TEST(Varias, RenegociacaoDeixaParcelasPagas)
{
    const QList<qint64> cods = this->plano();
    this->bd().executar(QStringLiteral("UPDATE parcelamento SET pago = 100, dt_pagamento = ? WHERE codigo IN (?, ?)"),
                        {QDate(2024, 2, 9), cods[1], cods[4]});
    nivotest::Roteiro r;
    ASSERT_EQ(parcelamento::renegociar(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 1, 1), QDate(2024, 3, 31),
                                       reais("120,00")),
              ResultadoRenegociacao::Feita);
    const QList<Linha> ls = this->doLote(this->loteB7);
    // D = -40,00 over the eight unpaid later ones: -5,00 each.
    const char* esperado[] = {"120,00", "100,00", "120,00", "95,00", "100,00", "95,00",
                              "95,00",  "95,00",  "95,00",  "95,00", "95,00",  "95,00"};
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ls[k].pagar, reais(esperado[k]));
    }
    EXPECT_EQ(ls[1].dtPagamento, QDate(2024, 2, 9));
    EXPECT_EQ(this->total(), reais("1.200,00"));
}

// No later instalment, or a later one going negative: nothing changes.
TYPED_TEST(Varias, RenegociacaoSemPosterioresOuNegativaNaoMudaNada)
{
    this->plano();
    nivotest::Roteiro r;
    r.sim(t(parcelamento::MsgConfirmaRenegociacao))
        .digitar(QStringLiteral("01/10/2024"), t(parcelamento::MsgVencimentoInicialReneg))
        .digitar(QStringLiteral("31/12/2024"), t(parcelamento::MsgVencimentoFinalReneg))
        .digitar(QStringLiteral("50,00"), t(parcelamento::MsgValorReneg));
    parcelamento::renegociacao(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 9, 1));
    EXPECT_EQ(r.mensagens(), QStringList{t(parcelamento::MsgErroCalculo)});
    EXPECT_EQ(parcelamento::renegociar(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 1, 1), QDate(2024, 6, 30),
                                       reais("300,00")),
              ResultadoRenegociacao::ValorNegativo);
    for (const Linha& l : this->doLote(this->loteB7))
        EXPECT_EQ(l.pagar, reais("100,00"));
    EXPECT_TRUE(regrasteste::lerLog(this->bd(), QStringLiteral("TblParcelamento")).isEmpty());
}

// The dialog flow: bad date, bad amount, then a good run.
TYPED_TEST(Varias, RenegociacaoPelosDialogos)
{
    this->plano();
    {
        nivotest::Roteiro r;
        r.sim().digitar(QStringLiteral("32/01/2024"));
        parcelamento::renegociacao(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 9, 1));
        EXPECT_EQ(r.mensagens(), QStringList{t(parcelamento::MsgDataInvalida)});
    }
    {
        nivotest::Roteiro r;
        r.sim()
            .digitar(QStringLiteral("01/01/2024"))
            .digitar(QStringLiteral("31/03/2024"))
            .digitar(QStringLiteral("abc"));
        parcelamento::renegociacao(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 9, 1));
        EXPECT_EQ(r.mensagens(), QStringList{t(parcelamento::MsgValorInvalido)});
    }
    EXPECT_EQ(this->total(), reais("1.200,00"));
    EXPECT_EQ(this->doLote(this->loteB7)[0].pagar, reais("100,00"));
    {
        nivotest::Roteiro r;
        r.sim()
            .digitar(QStringLiteral("01/01/2024"))
            .digitar(QStringLiteral("31/03/2024"))
            .digitar(QStringLiteral("80,00"));
        parcelamento::renegociacao(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 9, 1));
        EXPECT_EQ(r.mensagens(), QStringList{t(parcelamento::MsgSucesso)});
    }
    EXPECT_EQ(this->doLote(this->loteB7)[0].pagar, reais("80,00"));
    EXPECT_EQ(this->total(), reais("1.200,00"));
}

// March to May: three rows paid at Pagar with today's date; a row already
// paid keeps its amount and date; rows outside the range and of other lots
// untouched; one action-log row per instalment marked.
TYPED_TEST(Varias, PagamentoMultiploDoPeriodo)
{
    const QList<qint64> cods = this->plano();
    this->bd().executar(QStringLiteral("UPDATE parcelamento SET pago = 90, dt_pagamento = ? WHERE codigo = ?"),
                        {QDate(2024, 4, 1), cods[3]});
    this->bd().executar(QStringLiteral("UPDATE parcelamento SET pagar = 150 WHERE codigo = ?"), {cods[4]});
    const qint64 outro = this->parcela({5, QStringLiteral("C"), 2}, "100,00", QDate(2024, 4, 10));
    const QDate hoje(2024, 6, 2);
    nivotest::Roteiro r;
    r.sim(t(parcelamento::MsgConfirmaMultiplo))
        .digitar(QStringLiteral("01/03/2024"), t(parcelamento::MsgVencimentoInicialBaixa))
        .digitar(QStringLiteral("31/05/2024"), t(parcelamento::MsgVencimentoFinalBaixa));
    parcelamento::pagamentoMultiplo(*this->dm, this->parcelas(), this->loteB7, hoje);
    EXPECT_EQ(r.mensagens(), QStringList{parcelamento::mensagemMultiplo(2)});
    const QList<Linha> ls = this->doLote(this->loteB7);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        if (k == 2 || k == 4) {
            EXPECT_EQ(ls[k].pago, ls[k].pagar);
            EXPECT_EQ(ls[k].dtPagamento, hoje);
        } else if (k == 3) {
            EXPECT_EQ(ls[k].pago, reais("90,00"));
            EXPECT_EQ(ls[k].dtPagamento, QDate(2024, 4, 1));
        } else {
            EXPECT_TRUE(ls[k].pago.isZero());
            EXPECT_FALSE(ls[k].dtPagamento.isValid());
        }
    }
    EXPECT_EQ(ls[4].pago, reais("150,00"));
    EXPECT_FALSE(this->linha(outro).dtPagamento.isValid());
    EXPECT_EQ(regrasteste::lerLog(this->bd(), QStringLiteral("TblParcelamento")).size(), 2);
    EXPECT_EQ(this->contar(QStringLiteral("caixa")), 0);
    EXPECT_EQ(this->contar(QStringLiteral("recibo")), 0);
}

// A failure half-way (the table refusing edits) leaves every row unpaid.
TYPED_TEST(Varias, PagamentoMultiploComFalhaNaoBaixaNada)
{
    this->plano();
    this->parcelas().setReadOnly(true);
    nivotest::Roteiro r;
    EXPECT_EQ(parcelamento::baixarPeriodo(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 1, 1),
                                          QDate(2024, 12, 31), QDate(2024, 6, 2)),
              std::nullopt);
    this->parcelas().setReadOnly(false);
    EXPECT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().value(0).startsWith(t(parcelamento::MsgErroBaixa)));
    for (const Linha& l : this->doLote(this->loteB7))
        EXPECT_FALSE(l.dtPagamento.isValid());
    {
        nivotest::Roteiro r2;
        r2.sim().digitar(QStringLiteral("xx"));
        parcelamento::pagamentoMultiplo(*this->dm, this->parcelas(), this->loteB7, QDate(2024, 6, 2));
        EXPECT_EQ(r2.mensagens(), QStringList{t(parcelamento::MsgDataInvalida)});
    }
}

// The whole plan of the lot goes, paid rows too; other lots stay; a
// read-only user deletes nothing.
TYPED_TEST(Varias, ExclusaoDoPlano)
{
    const QList<qint64> cods = this->plano();
    this->bd().executar(QStringLiteral("UPDATE parcelamento SET dt_pagamento = ? WHERE codigo = ?"),
                        {QDate(2024, 1, 9), cods[0]});
    this->parcela({5, QStringLiteral("C"), 2}, "100,00", QDate(2024, 4, 10));
    {
        nivotest::Roteiro r;
        r.sim(t(parcelamento::MsgConfirmaExclusao));
        parcelamento::exclusaoDoPlano(*this->dm, this->parcelas(), this->loteB7, true);
        EXPECT_EQ(r.mensagens(), QStringList{t(parcelamento::MsgSemPermissaoExcluir)});
        EXPECT_EQ(this->doLote(this->loteB7).size(), 12);
    }
    {
        nivotest::Roteiro r;
        r.nao(t(parcelamento::MsgConfirmaExclusao));
        parcelamento::exclusaoDoPlano(*this->dm, this->parcelas(), this->loteB7, false);
        EXPECT_EQ(this->doLote(this->loteB7).size(), 12);
    }
    nivotest::Roteiro r;
    r.sim(t(parcelamento::MsgConfirmaExclusao));
    parcelamento::exclusaoDoPlano(*this->dm, this->parcelas(), this->loteB7, false);
    EXPECT_EQ(r.mensagens(), QStringList{t(parcelamento::MsgSucesso)});
    EXPECT_TRUE(this->doLote(this->loteB7).isEmpty());
    EXPECT_EQ(this->doLote({5, QStringLiteral("C"), 2}).size(), 1);
    EXPECT_EQ(this->parcelas().recordCount(), 0);
    const auto log = regrasteste::lerLog(this->bd(), QStringLiteral("TblParcelamento"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].operacao, QStringLiteral("Exclusão"));
}

} // namespace
