// The report form's decisions without a database: the statement's money text,
// month names, typed periods, the late figures of the clients of a
// subdivision, the buyer statement's columns, the renewal windows and the
// landlord statement's lines of one rent.
#include "reports/relatorios/relatorios_regras.h"
#include "rentals/datas_dinheiro.h"

#include <gtest/gtest.h>

using namespace relatorios;

namespace {

Currency reais(const char* t)
{
    return *Currency::parse(QString::fromUtf8(t));
}

TEST(Formata, TextosDeDinheiro)
{
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {{"", "0,00"},
                 {"R$", "0,00"},
                 {"0", "0,00"},
                 {"7", "7,00"},
                 {"7,5", "7,50"},
                 {"1500", "1.500,00"},
                 {"1234,5", "1.234,50"},
                 {"12345,67", "12.345,67"},
                 {"1234567,8", "1.234.567,80"},
                 {"-1500", "-1.500,00"},
                 {"-12,3", "-12,30"},
                 {"999", "999,00"}};
    for (const auto& c : casos)
        EXPECT_EQ(Formata(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
}

TEST(Formata, DinheiroArredondaAntes)
{
    EXPECT_EQ(dinheiro(reais("1050")), QStringLiteral("1.050,00"));
    // 2,335 is held as 2,33499...: the agency's rounding gives 2,33; 2,345 ties to even.
    EXPECT_EQ(dinheiro(Currency::fromRaw(23350)), QStringLiteral("2,33"));
    EXPECT_EQ(dinheiro(Currency::fromRaw(23450)), QStringLiteral("2,34"));
    EXPECT_EQ(dinheiro(Currency()), QStringLiteral("0,00"));
    EXPECT_EQ(dinheiro(reais("-1500")), QStringLiteral("-1.500,00"));
}

TEST(Meses, PorNome)
{
    EXPECT_EQ(numeroDoMes(QStringLiteral("Dezembro")), 12);
    EXPECT_EQ(numeroDoMes(QStringLiteral("Janeiro")), 1);
    EXPECT_EQ(numeroDoMes(QStringLiteral("Março")), 3);
    EXPECT_EQ(numeroDoMes(QStringLiteral("marco")), 3);
    EXPECT_EQ(numeroDoMes(QStringLiteral("Todos")), 0);
    EXPECT_EQ(nomesDosMeses().size(), 12);
    EXPECT_EQ(nomesDosMeses().at(11), QStringLiteral("Dezembro"));
}

TEST(Periodo, DatasDigitadas)
{
    const auto ok = lerPeriodo(QStringLiteral("01/05/2024"), QStringLiteral("31.05.2024"));
    ASSERT_TRUE(ok.periodo);
    EXPECT_EQ(ok.periodo->de, QDate(2024, 5, 1));
    EXPECT_EQ(ok.periodo->ate, QDate(2024, 5, 31));
    EXPECT_EQ(lerPeriodo(QStringLiteral("  /  /    "), QStringLiteral("31/05/2024")).erro,
              QStringLiteral("Informe a data inicial"));
    EXPECT_EQ(lerPeriodo(QStringLiteral("01/05/2024"), QStringLiteral("31/02/2024")).erro,
              QStringLiteral("Informe a data final"));
    EXPECT_FALSE(lerPeriodo(QStringLiteral("01/05/2024"), QString()).periodo);
}

TEST(FigurasLote, MultaEJurosDeUmaParcelaAtrasada)
{
    const QDate venc(2024, 3, 10);
    Encargos e;
    e.carenciaDias = 5;
    e.multa = 2;
    e.juros = 1;
    e.multaDiaria = 0.033;
    e.diariaMaximo = 30;
    // Two months and one day after the due date.
    const QDate hoje = imoveis::calculames(2, venc).addDays(1);
    const FigurasLote f = figurasLote({{venc, reais("100"), std::nullopt}}, e, hoje);
    EXPECT_EQ(f.emAtraso, 1);
    EXPECT_EQ(f.montanteAtraso, reais("100"));
    EXPECT_EQ(f.comMulta, reais("102"));
    EXPECT_EQ(f.comJurosMensais, reais("105"));
    // 60 days late: 30 days of daily interest.
    const FigurasLote d = figurasLote({{venc, reais("100"), std::nullopt}}, e, venc.addDays(60));
    EXPECT_EQ(d.comJurosDiarios.toString(), QStringLiteral("102,99"));
}

TEST(FigurasLote, CarenciaEPagas)
{
    const QDate hoje(2024, 5, 10);
    Encargos e;
    e.carenciaDias = 5;
    const QList<Parcela> ps = {
        {QDate(2024, 5, 4), reais("100"), std::nullopt}, // late: 4 + 5 < 10
        {QDate(2024, 5, 5), reais("200"), std::nullopt}, // in grace
        {QDate(2024, 4, 1), reais("300"), reais("0")},   // Pago 0: unpaid and late
        {QDate(2024, 4, 1), reais("400"), reais("410")}, // paid
    };
    const FigurasLote f = figurasLote(ps, e, hoje);
    EXPECT_EQ(f.naoPagas, 3);
    EXPECT_EQ(f.montanteNaoPagas, reais("600"));
    EXPECT_EQ(f.pagas, 1);
    EXPECT_EQ(f.montantePagas, reais("410"));
    EXPECT_EQ(f.emAtraso, 2);
    EXPECT_EQ(f.montanteAtraso, reais("400"));
    EXPECT_EQ(f.comMulta, reais("400"));
}

TEST(Comprador, AtrasadaEPago)
{
    const QDate hoje(2024, 5, 10);
    EXPECT_TRUE(atrasada({QDate(2024, 5, 4), reais("100"), std::nullopt}, hoje, 5));
    EXPECT_FALSE(atrasada({QDate(2024, 5, 5), reais("100"), std::nullopt}, hoje, 5));
    EXPECT_TRUE(atrasada({QDate(2024, 5, 4), reais("100"), reais("0")}, hoje, 5)); // Pago 0 is unpaid
    EXPECT_FALSE(atrasada({QDate(2024, 5, 4), reais("100"), reais("100")}, hoje, 5));
    SaldosComprador s;
    somar(s, {QDate(2024, 5, 4), reais("100"), reais("0")}, hoje, 5);
    somar(s, {QDate(2024, 4, 4), reais("100"), reais("120")}, hoje, 5);
    somar(s, {QDate(2024, 6, 4), reais("50"), std::nullopt}, hoje, 5);
    EXPECT_EQ(s.pago, reais("120"));
    EXPECT_EQ(s.devedor, reais("150"));
    EXPECT_EQ(s.atraso, reais("100"));
}

TEST(Renovacao, JanelasEmMesesDoCalendario)
{
    // 365 days ago in a year without 29 February is twelve calendar months.
    const QDate hoje(2025, 5, 10);
    EXPECT_TRUE(emRenovacao(hoje.addDays(-365), hoje));
    EXPECT_FALSE(emRenovacao(hoje.addDays(-400), hoje));
    EXPECT_TRUE(emRenovacao(imoveis::calculames(-72, hoje), hoje)); // the sixth anniversary
    EXPECT_TRUE(emRenovacao(imoveis::calculames(-72, hoje).addDays(-20), hoje));
    EXPECT_FALSE(emRenovacao(imoveis::calculames(-73, hoje), hoje));
    EXPECT_FALSE(emRenovacao(imoveis::calculames(-84, hoje), hoje));
    EXPECT_TRUE(emRenovacao(imoveis::calculames(-24, hoje), hoje));
    EXPECT_FALSE(emRenovacao(imoveis::calculames(-24, hoje).addDays(1), hoje));
    EXPECT_FALSE(emRenovacao(hoje.addDays(-100), hoje));
    EXPECT_FALSE(emRenovacao(QDate(), hoje));
}

QStringList textos(const QList<LinhaExtrato>& l)
{
    QStringList r;
    for (const auto& x : l)
        r << x.texto;
    return r;
}

TEST(ExtratoLocador, LinhasDeUmAluguelComRecibo)
{
    AluguelExtrato a;
    a.mes = QStringLiteral("Maio");
    a.vencimento = QDate(2024, 5, 10);
    a.pagar = reais("1000");
    a.pago = reais("1070");
    a.iptu = reais("50");
    a.agua = reais("20");
    a.temRecibo = true;
    a.reciboValor = reais("1050");
    a.reciboDescricao = QStringLiteral("Aluguel / (+)Iptu: R$ 50,00 / (-)Água: R$ 20,00");
    a.doRepasse = true;
    a.levou = {.aluguel = reais("1000"), .iptu = reais("50"), .agua = reais("20")}; // the payment took both
    a.comissao = reais("100");
    const auto linhas = linhasAluguel(a, std::nullopt);
    const QStringList t = textos(linhas);
    EXPECT_EQ(t.first(), QStringLiteral("Maio - Vencimento: 10/05/2024"));
    EXPECT_TRUE(linhas.first().negrito);
    EXPECT_TRUE(t.contains(QStringLiteral("Valor total recebido: R$ 1.050,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Iptu: R$ 50,00")));
    EXPECT_FALSE(t.join(u'|').contains(QStringLiteral("Água: R$")));
    EXPECT_TRUE(t.contains(QStringLiteral("Aluguel: R$ 1.000,00")));
    // Paid 1.070 for 1.000 due plus 70 of charges: no fine line.
    EXPECT_FALSE(t.join(u'|').contains(QStringLiteral("Multa / Juros")));
    EXPECT_TRUE(t.contains(QStringLiteral("Desconto da Comissão: - R$ 100,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total: R$ 950,00"))); // received less the commission
    EXPECT_FALSE(t.join(u'|').contains(QStringLiteral("Outros Lançamentos")));

    // A receipt marking a tax "(+)" that the tenant's payment did not take
    // (paid 1.020,00: the rent and the water): the tax is not shown.
    a.pago = reais("1020");
    a.levou.iptu = Currency();
    const QStringList semIptu = textos(linhasAluguel(a, std::nullopt));
    EXPECT_FALSE(semIptu.join(u'|').contains(QStringLiteral("Iptu: R$"))) << semIptu.join(u'|').toStdString();
    EXPECT_TRUE(semIptu.contains(QStringLiteral("Aluguel: R$ 1.050,00")));
    EXPECT_FALSE(semIptu.join(u'|').contains(QStringLiteral("Multa / Juros")));
}

TEST(ExtratoLocador, MultaJurosSemReciboEOutrosLancamentos)
{
    AluguelExtrato a;
    a.mes = QStringLiteral("Junho");
    a.vencimento = QDate(2024, 6, 10);
    a.pagar = reais("950");
    a.pago = reais("1000");
    a.levou = {.aluguel = reais("950"), .multaJuros = reais("50")};
    QStringList t = textos(linhasAluguel(a, std::nullopt));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor total recebido: R$ 0,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("----------Detalhamento dos valores----------")));
    EXPECT_TRUE(t.contains(QStringLiteral("Multa / Juros: R$ 50,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Desconto da Comissão: - R$ 0,00")));
    a.pago = a.pagar;
    a.levou = {.aluguel = reais("950")};
    EXPECT_FALSE(textos(linhasAluguel(a, std::nullopt)).join(u'|').contains(QStringLiteral("Multa / Juros")));
    a.temRecibo = true;
    a.reciboValor = reais("950");
    t = textos(linhasAluguel(a, QString()));
    EXPECT_TRUE(t.contains(QStringLiteral("Outros Lançamentos: ")));
    EXPECT_EQ(descricaoExtra(QStringLiteral("Aluguel de Maio / (+)Iptu: R$ 50,00 / (-)Água: R$ 20,00 / "
                                            "Outros Créditos: R$ 5,00 / Chave nova")),
              QStringLiteral("aluguel de maio / chave nova"));
}

TEST(ExtratoLocador, CreditosEDebitosDoRecibo)
{
    AluguelExtrato a;
    a.mes = QStringLiteral("Julho");
    a.vencimento = QDate(2024, 7, 10);
    a.pagar = reais("1000");
    a.pago = reais("1000");
    a.credito = reais("30");
    a.debito = reais("10");
    a.temRecibo = true;
    a.reciboValor = reais("980");
    a.reciboDescricao = QStringLiteral(" / Outros Créditos: R$ 30,00 / Outros Débitos: R$ 10,00");
    a.doRepasse = true;
    a.levou = {.aluguel = reais("970"), .multaJuros = reais("20"), .debito = reais("10")};
    const QStringList t = textos(linhasAluguel(a, std::nullopt));
    EXPECT_TRUE(t.contains(QStringLiteral("Outros créditos: R$ 30,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Outros débitos: R$ 10,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Aluguel: R$ 1.000,00"))); // 980 + 30 - 10
    EXPECT_TRUE(t.contains(QStringLiteral("Multa / Juros: R$ 20,00")));
}

} // namespace
