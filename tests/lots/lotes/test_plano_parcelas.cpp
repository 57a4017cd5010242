// The instalment plan without a table: the payment key, the due dates with
// February's moves, the months between two dates, the value of each
// instalment and the plan adding up to the total.
#include "lots/lotes/plano_parcelas.h"

#include <gtest/gtest.h>

using namespace lotes;

namespace {

Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromUtf8(texto));
}

TEST(PlanoParcelas, ChaveDeBarrasJuntaOsDigitos)
{
    EXPECT_EQ(chaveBarras({3, 45, 7}, 12), QStringLiteral("345712"));
    EXPECT_EQ(chaveBarras({3, 45, 7}, 1), QStringLiteral("34571"));
    // Not unique: subdivision 1 with record 23 and subdivision 12 with record 3.
    EXPECT_EQ(chaveBarras({1, 23, 4}, 5), chaveBarras({12, 3, 4}, 5));
}

TEST(PlanoParcelas, VencimentoNoDiaEscolhidoComFevereiroNo28)
{
    struct Caso {
        int dia, ano, mes;
        QDate esperado;
    };
    const Caso casos[] = {
        {10, 2024, 1, QDate(2024, 1, 10)},
        {30, 2024, 2, QDate(2024, 2, 28)},
        {29, 2024, 2, QDate(2024, 2, 28)},
        {29, 2023, 2, QDate(2023, 2, 28)},
        {28, 2024, 2, QDate(2024, 2, 28)},
        {30, 2024, 3, QDate(2024, 3, 30)},
        {1, 2024, 12, QDate(2024, 12, 1)},
        {31, 2024, 1, QDate()},
        {0, 2024, 1, QDate()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.dia).arg(c.mes).arg(c.ano).toStdString());
        EXPECT_EQ(vencimentoParcela(c.dia, c.ano, c.mes), c.esperado);
    }
}

TEST(PlanoParcelas, MesesEntreAsDatasContamOsDois)
{
    EXPECT_EQ(mesesEntre(QDate(2024, 1, 10), QDate(2024, 12, 10)), 12);
    EXPECT_EQ(mesesEntre(QDate(2024, 1, 31), QDate(2024, 1, 1)), 1);
    EXPECT_EQ(mesesEntre(QDate(2024, 1, 10), QDate(2025, 2, 10)), 14);
    EXPECT_EQ(mesesEntre(QDate(2024, 2, 10), QDate(2024, 1, 10)), 0);
    EXPECT_EQ(mesesEntre(QDate(), QDate(2024, 1, 10)), 0);
}

TEST(PlanoParcelas, ValorDeCadaParcela)
{
    EXPECT_EQ(valorDaParcela(reais("1.200,00"), 12), reais("100,00"));
    EXPECT_EQ(valorDaParcela(reais("1.000,00"), 3), reais("333,33"));
    EXPECT_EQ(valorDaParcela(reais("2.000,00"), 3), reais("666,67"));
    EXPECT_FALSE(valorDaParcela(reais("1.000,00"), 0));
}

TEST(PlanoParcelas, DozeMesesDeJaneiroADezembro)
{
    PedidoPlano p;
    p.lote = {3, 45, 7};
    p.primeira = QDate(2024, 1, 10);
    p.ultima = QDate(2024, 12, 10);
    p.dia = 10;
    p.numero = 12;
    p.valor = reais("100,00");
    const auto plano = planejarParcelas(p);
    ASSERT_EQ(plano.size(), 12u);
    const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int k = 1; k <= 12; ++k) {
        const ParcelaPlanejada& r = plano[size_t(k - 1)];
        EXPECT_EQ(r.numero, k);
        EXPECT_EQ(r.parcela, QStringLiteral("%1/12").arg(k));
        EXPECT_EQ(r.ano, 2024);
        EXPECT_EQ(r.mes, QString::fromUtf8(meses[k - 1]));
        EXPECT_EQ(r.vencimento, QDate(2024, k, 10));
        EXPECT_EQ(r.pagar, reais("100,00"));
        EXPECT_EQ(r.barras, QStringLiteral("3457%1").arg(k));
    }
}

TEST(PlanoParcelas, SoOMesDaPrimeiraDataConta)
{
    PedidoPlano p;
    p.lote = {1, 1, 1};
    p.primeira = QDate(2024, 1, 31);
    p.ultima = QDate(2024, 3, 1);
    p.dia = 15;
    p.numero = 3;
    p.valor = reais("10,00");
    const auto plano = planejarParcelas(p);
    ASSERT_EQ(plano.size(), 3u);
    EXPECT_EQ(plano[0].vencimento, QDate(2024, 1, 15));
    EXPECT_EQ(plano[1].vencimento, QDate(2024, 2, 15));
    EXPECT_EQ(plano[2].vencimento, QDate(2024, 3, 15));
    // A year's turn.
    p.primeira = QDate(2024, 11, 5);
    p.ultima = QDate(2025, 2, 5);
    p.dia = 30;
    const auto virada = planejarParcelas(p);
    ASSERT_EQ(virada.size(), 4u);
    EXPECT_EQ(virada[1].vencimento, QDate(2024, 12, 30));
    EXPECT_EQ(virada[2].ano, 2025);
    EXPECT_EQ(virada[2].mes, QStringLiteral("Janeiro"));
    EXPECT_EQ(virada[3].vencimento, QDate(2025, 2, 28));
}

TEST(PlanoParcelas, UltimaParcelaFechaOTotalSoQuandoPedido)
{
    PedidoPlano p;
    p.lote = {1, 1, 1};
    p.primeira = QDate(2024, 1, 10);
    p.ultima = QDate(2024, 3, 10);
    p.dia = 10;
    p.numero = 3;
    p.valor = reais("333,33");
    p.totalAjustado = reais("1.000,00");
    auto plano = planejarParcelas(p);
    ASSERT_EQ(plano.size(), 3u);
    EXPECT_EQ(plano[0].pagar, reais("333,33"));
    EXPECT_EQ(plano[1].pagar, reais("333,33"));
    EXPECT_EQ(plano[2].pagar, reais("333,34"));
    p.totalAjustado.reset();
    plano = planejarParcelas(p);
    EXPECT_EQ(plano[2].pagar, reais("333,33"));
}

TEST(PlanoParcelas, DiaForaDe1a30OuDatasInvertidasNaoFazemPlano)
{
    PedidoPlano p;
    p.lote = {1, 1, 1};
    p.primeira = QDate(2024, 1, 10);
    p.ultima = QDate(2024, 3, 10);
    p.numero = 3;
    p.valor = reais("1,00");
    for (int dia : {0, 31, 32, -1}) {
        p.dia = dia;
        EXPECT_TRUE(planejarParcelas(p).empty()) << dia;
    }
    p.dia = 10;
    p.ultima = QDate(2023, 12, 10);
    EXPECT_TRUE(planejarParcelas(p).empty());
}

} // namespace
