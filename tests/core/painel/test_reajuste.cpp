// The rent, lot and monthly adjustments on both backends: the amounts, which
// rows change, the notices marked done, and failures that change nothing.
#include "core/reajuste.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/core/painel/agencia_teste.h"

using namespace painelteste;

namespace {

template <typename B>
class Reajuste : public PainelTeste<B> {};
TYPED_TEST_SUITE(Reajuste, dmteste::Backends, dmteste::NomesBackends);

TEST(ReajusteValores, ArredondaEmCentavos)
{
    struct Caso {
        const char* valor;
        double percentual;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1.000,00", 7.5, "1.075,00"}, {"100,00", 7.5, "107,50"}, {"333,33", 3, "343,33"},
        {"333,33", 1.5, "338,33"},     {"100,00", 1.5, "101,50"}, {"0,00", 10, "0,00"},
        {"1.000,00", -10, "900,00"},   {"99,99", 0, "99,99"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(reajuste::reajustar(reais(c.valor), c.percentual), reais(c.esperado))
            << c.valor << " + " << c.percentual << " %";
}

TEST(ReajusteValores, PercentualDigitado)
{
    EXPECT_EQ(reajuste::lerPercentual(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(reajuste::lerPercentual(QStringLiteral(" 7,5 ")), 7.5);
    EXPECT_EQ(reajuste::lerPercentual(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(reajuste::lerPercentual(QStringLiteral("3")), 3.0);
    EXPECT_EQ(reajuste::lerPercentual(QStringLiteral("-2,25")), -2.25);
    EXPECT_FALSE(reajuste::lerPercentual(QString()));
    EXPECT_FALSE(reajuste::lerPercentual(QStringLiteral("abc")));
    EXPECT_FALSE(reajuste::lerPercentual(QStringLiteral("1,5,2")));
}

TYPED_TEST(Reajuste, AluguelEDebitoDaImobiliaria)
{
    auto& a = *this->ag;
    const int d1 = a.debito(10, reais("100,00"));
    const int d2 = a.debito(10, reais("100,00"));
    const int d3 = a.debito(10, reais("100,00"));
    const int hoje = a.aluguel(10, Hoje, reais("1.000,00"), {}, QStringLiteral("6/12"), d1);
    const int depois = a.aluguel(10, Hoje.addMonths(1), reais("1.000,00"), {}, QStringLiteral("7/12"), d2);
    const int pago = a.aluguel(10, Hoje.addMonths(2), reais("1.000,00"), Hoje, QStringLiteral("8/12"), d3);
    const int ontem = a.aluguel(10, Hoje.addDays(-1), reais("1.000,00"), {}, QStringLiteral("5/12"), d3);
    const int outro = a.aluguel(11, Hoje.addMonths(1), reais("1.000,00"), {}, QStringLiteral("7/12"), d3);

    const reajuste::Resultado r = reajuste::reajustarAlugueis(*this->dm, 10, 7.5, Hoje);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.alteradas, 2);
    EXPECT_EQ(r.debitos, 2);
    EXPECT_EQ(a.pagarAluguel(hoje), reais("1.075,00"));
    EXPECT_EQ(a.pagarAluguel(depois), reais("1.075,00"));
    EXPECT_EQ(a.valorDebito(d1), reais("107,50"));
    EXPECT_EQ(a.valorDebito(d2), reais("107,50"));
    EXPECT_EQ(a.pagarAluguel(pago), reais("1.000,00"));
    EXPECT_EQ(a.pagarAluguel(ontem), reais("1.000,00"));
    EXPECT_EQ(a.pagarAluguel(outro), reais("1.000,00"));
    EXPECT_EQ(a.valorDebito(d3), reais("100,00"));
    // The table objects are left without the adjustment's filters.
    EXPECT_FALSE(this->dm->TblAlugueis->filtered());
    EXPECT_FALSE(this->dm->TblC_Debitos->filtered());
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Navegacao);
}

TYPED_TEST(Reajuste, AluguelSemDebitoNaoMudaNada)
{
    auto& a = *this->ag;
    const int d1 = a.debito(10, reais("100,00"));
    const int primeiro = a.aluguel(10, Hoje, reais("1.000,00"), {}, QStringLiteral("6/12"), d1);
    const int semDebito = a.aluguel(10, Hoje.addMonths(1), reais("1.000,00"), {}, QStringLiteral("7/12"));
    const int debitoSumido = a.aluguel(12, Hoje.addMonths(1), reais("800,00"), {}, QStringLiteral("7/12"), 9999);

    reajuste::Resultado r = reajuste::reajustarAlugueis(*this->dm, 10, 7.5, Hoje);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("não tem o lançamento da imobiliária"))) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Nenhum valor foi alterado.")));
    EXPECT_EQ(a.pagarAluguel(primeiro), reais("1.000,00"));
    EXPECT_EQ(a.valorDebito(d1), reais("100,00"));
    EXPECT_EQ(a.pagarAluguel(semDebito), reais("1.000,00"));
    EXPECT_FALSE(this->dm->TblAlugueis->filtered());
    // The table object shows the stored amount again, not the rolled-back one.
    ASSERT_TRUE(this->dm->TblAlugueis->locate(QStringLiteral("Codigo"), primeiro));
    EXPECT_EQ(this->dm->TblAlugueis->campo(QStringLiteral("Pagar")).asCurrency(), reais("1.000,00"));

    r = reajuste::reajustarAlugueis(*this->dm, 12, 7.5, Hoje);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("9999"))) << r.erro.toStdString();
    EXPECT_EQ(a.pagarAluguel(debitoSumido), reais("800,00"));
}

TYPED_TEST(Reajuste, LoteMarcaSoOAvisoDoLote)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    a.loteamento(3, QStringLiteral("Bosque"));
    const int vencida = a.parcela(2, QStringLiteral("A"), 5, Hoje.addMonths(-2), reais("333,33"));
    const int futura = a.parcela(2, QStringLiteral("A"), 5, Hoje.addMonths(6), reais("333,33"));
    const int paga = a.parcela(2, QStringLiteral("A"), 5, Hoje.addMonths(-3), reais("333,33"), Hoje.addMonths(-3));
    const int outraQuadra = a.parcela(2, QStringLiteral("B"), 5, Hoje.addMonths(1), reais("333,33"));
    const int outroLoteamento = a.parcela(3, QStringLiteral("A"), 5, Hoje.addMonths(1), reais("333,33"));
    a.aviso(2, QStringLiteral("A"), 5, Hoje, false);
    a.aviso(3, QStringLiteral("A"), 5, Hoje, false);
    a.aviso(2, QStringLiteral("B"), 5, Hoje, false);

    const reajuste::Resultado r = reajuste::reajustarLote(*this->dm, 2, QStringLiteral("A"), 5, 3);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.alteradas, 2);
    EXPECT_EQ(r.avisos, 1);
    EXPECT_EQ(a.pagarParcela(vencida), reais("343,33"));
    EXPECT_EQ(a.pagarParcela(futura), reais("343,33"));
    EXPECT_EQ(a.pagarParcela(paga), reais("333,33"));
    EXPECT_EQ(a.pagarParcela(outraQuadra), reais("333,33"));
    EXPECT_EQ(a.pagarParcela(outroLoteamento), reais("333,33"));
    const QString abertos = QStringLiteral("SELECT COUNT(*) FROM reajuste WHERE loteamento = ? AND quadra = ? "
                                           "AND lote = ? AND reajuste = ?");
    EXPECT_EQ(a.contar(abertos, {2, QStringLiteral("A"), 5, false}), 0);
    EXPECT_EQ(a.contar(abertos, {3, QStringLiteral("A"), 5, false}), 1);
    EXPECT_EQ(a.contar(abertos, {2, QStringLiteral("B"), 5, false}), 1);
    EXPECT_FALSE(this->dm->TblParcelamento->filtered());
}

TYPED_TEST(Reajuste, LoteQueFalhaNoMeioNaoMudaNada)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    const int p1 = a.parcela(2, QStringLiteral("A"), 5, Hoje.addMonths(1), reais("500,00"));
    const int p2 = a.parcela(2, QStringLiteral("A"), 5, Hoje.addMonths(2), reais("500,00"));
    a.aviso(2, QStringLiteral("A"), 5, Hoje, false);
    // A rule of the data module that refuses the second instalment.
    int posts = 0;
    this->dm->TblParcelamento->eventos().beforePost = [&posts](db::Table&) {
        if (++posts == 2)
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("Falha simulada na gravação."));
    };

    const reajuste::Resultado r = reajuste::reajustarLote(*this->dm, 2, QStringLiteral("A"), 5, 10);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(posts, 2);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Falha simulada na gravação."))) << r.erro.toStdString();
    EXPECT_EQ(a.pagarParcela(p1), reais("500,00"));
    EXPECT_EQ(a.pagarParcela(p2), reais("500,00"));
    EXPECT_EQ(a.contar(QStringLiteral("SELECT COUNT(*) FROM reajuste WHERE reajuste = ?"), {false}), 1);
    EXPECT_EQ(this->dm->TblParcelamento->state(), db::Estado::Navegacao);
    EXPECT_FALSE(this->dm->TblParcelamento->filtered());
}

TYPED_TEST(Reajuste, MensalSoParcelasEmAbertoDoPeriodo)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    a.loteamento(3, QStringLiteral("Bosque"));
    const QDate de(2025, 1, 1), ate(2025, 3, 31);
    const int inicio = a.parcela(2, QStringLiteral("A"), 1, de, reais("100,00"));
    const int fim = a.parcela(2, QStringLiteral("B"), 2, ate, reais("333,33"));
    const int paga = a.parcela(2, QStringLiteral("A"), 1, QDate(2025, 2, 1), reais("100,00"), QDate(2025, 2, 1));
    const int antes = a.parcela(2, QStringLiteral("A"), 1, de.addDays(-1), reais("100,00"));
    const int depois = a.parcela(2, QStringLiteral("A"), 1, ate.addDays(1), reais("100,00"));
    const int outro = a.parcela(3, QStringLiteral("A"), 1, QDate(2025, 2, 1), reais("100,00"));

    const auto p = reajuste::lerPercentual(QStringLiteral("1,5"));
    ASSERT_TRUE(p);
    const reajuste::Resultado r = reajuste::reajusteMensal(this->banco(), 2, *p, de, ate);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.alteradas, 2);
    EXPECT_EQ(a.pagarParcela(inicio), reais("101,50"));
    EXPECT_EQ(a.pagarParcela(fim), reais("338,33"));
    for (int intacta : {paga, antes, depois, outro})
        EXPECT_EQ(a.pagarParcela(intacta), reais("100,00"));
}

TYPED_TEST(Reajuste, MensalComPeriodoInvalidoNaoMudaNada)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    const int p = a.parcela(2, QStringLiteral("A"), 1, QDate(2025, 2, 1), reais("100,00"));
    for (const auto& [de, ate] :
         {std::pair{QDate(2025, 3, 1), QDate(2025, 1, 1)}, std::pair{QDate(), QDate(2025, 1, 1)}}) {
        const reajuste::Resultado r = reajuste::reajusteMensal(this->banco(), 2, 10, de, ate);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Parâmetros incorretos.  Impossível aplicar o reajuste")));
    }
    EXPECT_EQ(a.pagarParcela(p), reais("100,00"));
}

TYPED_TEST(Reajuste, ImoveisPorFimDeContrato)
{
    auto& a = *this->ag;
    a.imovel({1, {}, {}, QDate(2025, 7, 1), 1, {}});
    a.imovel({2, {}, {}, QDate(2025, 7, 31), 1, {}});
    a.imovel({3, {}, {}, QDate(2025, 8, 1), 1, {}});
    a.imovel({4, {}, {}, QDate(2025, 7, 15), 2, {}});
    a.imovel({5, {}, {}, QDate(2025, 6, 30), 1, {}});
    EXPECT_EQ(reajuste::imoveisPorFim(this->banco(), QDate(2025, 7, 1), QDate(2025, 7, 31), 1), (QList<int>{1, 2}));
    EXPECT_EQ(reajuste::imoveisPorFim(this->banco(), QDate(2025, 7, 1), QDate(2025, 7, 31), 2), QList<int>{4});
}

} // namespace
