// The information panel's content on both backends: late rents with the grace
// days, late lots one entry per lot, rent and contract anniversaries, the lot
// notices and their 60 days, the counts, a failing step, the accounts panel
// and the collection letter.
#include "core/painel.h"
#include "platform/db/database.h"
#include "rentals/encargos.h"
#include "tests/core/painel/agencia_teste.h"

using namespace painelteste;

namespace {

template <typename B>
class PainelServico : public PainelTeste<B> {};
TYPED_TEST_SUITE(PainelServico, dmteste::Backends, dmteste::NomesBackends);

QStringList linhasCom(const QStringList& linhas, const QString& trecho)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.contains(trecho))
            r << l;
    return r;
}

// The limit bound to the SQL agrees with the late-charge module for whole and
// fractional grace days.
TEST(LimiteAtraso, ConcordaComEmAtraso)
{
    for (double g : {0.0, 1.0, 2.5, 5.0, 5.9, 30.0, -1.5}) {
        const QDate limite = painel::limiteAtraso(Hoje, g);
        for (int dias = -5; dias <= 40; ++dias) {
            const QDate vencimento = Hoje.addDays(-dias);
            EXPECT_EQ(vencimento < limite, encargos::emAtraso(vencimento, QDate(), Hoje, g))
                << "carência " << g << ", " << dias << " dias";
        }
    }
}

TYPED_TEST(PainelServico, AluguelAtrasadoRespeitaACarencia)
{
    auto& a = *this->ag;
    a.carencia(5);
    a.aluguel(10, Hoje.addDays(-6), reais("900,00"));                     // late
    a.aluguel(10, Hoje.addDays(-40), reais("900,00"));                    // late too: one entry
    a.aluguel(11, Hoje.addDays(-5), reais("900,00"));                     // inside the grace days
    a.aluguel(12, Hoje.addDays(-30), reais("900,00"), Hoje.addDays(-29)); // paid
    a.aluguel(0, Hoje.addDays(-30), reais("900,00"));                     // no property
    a.aluguel(7, Hoje.addDays(-9), reais("900,00"));

    const painel::Painel p = painel::montar(this->banco(), Hoje);
    EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    EXPECT_EQ(p.imoveisAtrasados, (QList<int>{7, 10}));
}

TYPED_TEST(PainelServico, LotesAtrasadosUmaEntradaPorLote)
{
    auto& a = *this->ag;
    a.carencia(5);
    a.loteamento(1, QStringLiteral("Jardim América"));
    a.loteamento(2, QStringLiteral("Jardim"));
    a.loteamento(3, QStringLiteral("Bosque"));
    for (int meses : {1, 2, 3})
        a.parcela(1, QStringLiteral("A"), 5, Hoje.addMonths(-meses), reais("500,00"));
    a.parcela(1, QStringLiteral("B"), 5, Hoje.addDays(-20), reais("500,00")); // same number, other block
    a.parcela(2, QStringLiteral("B"), 2, Hoje.addDays(-20), reais("500,00"));
    a.parcela(3, QStringLiteral("C"), 1, Hoje.addDays(-5), reais("500,00")); // inside the grace days
    a.parcela(3, QStringLiteral("C"), 2, Hoje.addDays(-60), reais("500,00"), Hoje.addDays(-55)); // paid

    const painel::Painel p = painel::montar(this->banco(), Hoje);
    ASSERT_EQ(p.lotesAtrasados.size(), 3);
    EXPECT_EQ(p.lotesAtrasados[0], (painel::LoteAtrasado{2, QStringLiteral("Jardim"), QStringLiteral("B"), 2}));
    EXPECT_EQ(p.lotesAtrasados[1], (painel::LoteAtrasado{1, QStringLiteral("Jardim América"), QStringLiteral("A"), 5}));
    EXPECT_EQ(p.lotesAtrasados[2], (painel::LoteAtrasado{1, QStringLiteral("Jardim América"), QStringLiteral("B"), 5}));
    EXPECT_EQ(p.lotesAtrasados[0].texto(), QStringLiteral("Jardim,B,2"));
    EXPECT_EQ(p.lotesAtrasados[1].texto(), QStringLiteral("Jardim América,A,5"));
}

TYPED_TEST(PainelServico, SemParcelaAtrasadaListaVazia)
{
    auto& a = *this->ag;
    a.loteamento(1, QStringLiteral("Bosque"));
    a.parcela(1, QStringLiteral("A"), 1, Hoje.addDays(10), reais("500,00"));
    a.parcela(1, QStringLiteral("A"), 1, Hoje.addDays(-10), reais("500,00"), Hoje.addDays(-12));
    const painel::Painel p = painel::montar(this->banco(), Hoje);
    EXPECT_TRUE(p.erro.isEmpty());
    EXPECT_TRUE(p.lotesAtrasados.isEmpty());
}

TYPED_TEST(PainelServico, AniversarioDeContrato)
{
    auto& a = *this->ag;
    struct Caso {
        int codigo;
        int dias;
        QVariant arquivoMorto;
        bool avisa;
    };
    const Caso casos[] = {
        {1, 372, QVariant(), true},                               // 12.4 "months" of 30 days
        {2, 390, QVariant(), false},                              // 13.0
        {3, 360, false, true},                                    // exactly 12.0
        {4, 359, false, false},       {5, 735, QVariant(), true}, // 24.5
        {6, 372, true, false},                                    // archived
        {7, 2170, QVariant(), true},                              // 72.3
        {8, 2190, QVariant(), false},                             // 73.0
    };
    for (const Caso& c : casos)
        a.imovel({c.codigo, {}, Hoje.addDays(-c.dias), {}, 1, c.arquivoMorto});

    const painel::Painel p = painel::montar(this->banco(), Hoje);
    EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    QList<int> esperados;
    for (const Caso& c : casos)
        if (c.avisa)
            esperados << c.codigo;
    EXPECT_EQ(p.imoveisReajuste, esperados);
    const QStringList linhas = linhasCom(p.controle, QStringLiteral("ALUGUEL: 1 ANO DE CONTRATO"));
    ASSERT_EQ(linhas.size(), esperados.size());
    EXPECT_EQ(linhas.first(), QStringLiteral("ALUGUEL: 1 ANO DE CONTRATO / REAJUSTE SE NECESSÁRIO.  Imóvel número: 1"));
    EXPECT_TRUE(p.comAvisos);
}

TYPED_TEST(PainelServico, AniversarioDeAluguelVencendoHoje)
{
    auto& a = *this->ag;
    a.imovel({20, {}, {}, {}, 1, QVariant()});
    a.imovel({21, {}, {}, {}, 1, true});
    a.imovel({22, {}, {}, {}, 1, false});
    a.aluguel(20, Hoje, reais("900,00"), {}, QStringLiteral("12/36"));
    a.aluguel(21, Hoje, reais("900,00"), {}, QStringLiteral("24/36"));            // archived property
    a.aluguel(22, Hoje, reais("900,00"), {}, QStringLiteral("13/36"));            // no anniversary
    a.aluguel(22, Hoje.addDays(1), reais("900,00"), {}, QStringLiteral("24/36")); // not today
    a.aluguel(22, Hoje, reais("900,00"), {}, QStringLiteral("36/48"));

    const painel::Painel p = painel::montar(this->banco(), Hoje);
    const QStringList linhas = linhasCom(p.controle, QStringLiteral("Imóvel número"));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 ANO DE CONTRATO / REAJUSTE SE NECESSÁRIO.  Imóvel número: 20"),
                                   QStringLiteral("1 ANO DE CONTRATO / REAJUSTE SE NECESSÁRIO.  Imóvel número: 22")}));
    EXPECT_TRUE(p.comAvisos);
}

TYPED_TEST(PainelServico, ContagensEImoveisAlugados)
{
    auto& a = *this->ag;
    a.pessoa({1, QStringLiteral("Ana"), {}, true, false, true, false, false});
    a.pessoa({2, QStringLiteral("Bruno"), {}, true, true, false, true, false});
    a.pessoa({3, QStringLiteral("Carla"), {}, false, false, false, false, true});
    a.imovel({1, 1, {}, {}, 1, {}});
    a.imovel({2, 2, {}, {}, 2, {}});

    const painel::Painel p = painel::montar(this->banco(), Hoje);
    EXPECT_EQ(
        p.controle,
        (QStringList{QStringLiteral("Imóveis: 2"), QStringLiteral("Clientes: 3"), QStringLiteral("Locatários: 2"),
                     QStringLiteral("Locadores: 1"), QStringLiteral("Fiadores: 1"), QStringLiteral("Proprietários: 1"),
                     QStringLiteral("Compradores: 1"), QStringLiteral("Total de imóveis alugados: 1")}));
    EXPECT_FALSE(p.comAvisos);
    EXPECT_TRUE(p.avisosAbertos.isEmpty());
}

TYPED_TEST(PainelServico, AvisoDeLoteUmaVezEm60Dias)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    const QDate fim = Hoje.addYears(5);
    a.lote(2, QStringLiteral("A"), 5, {}, QDate(2023, 6, 3), fim);               // this month two years ago: notice
    a.lote(2, QStringLiteral("A"), 6, {}, QDate(2023, 5, 31), fim);              // another month
    a.lote(2, QStringLiteral("A"), 7, {}, QDate(2023, 6, 30), Hoje.addDays(-1)); // sale ended
    a.lote(2, QStringLiteral("A"), 8, {}, QDate(2025, 6, 1), fim);               // sold this year
    a.lote(2, QStringLiteral("A"), 9, {}, QDate(2004, 6, 10), fim);              // 21 years ago
    a.lote(2, QStringLiteral("B"), 1, {}, QDate(2005, 6, 30), fim);              // 20 years ago: notice

    painel::Painel p = painel::montar(this->banco(), Hoje);
    EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    EXPECT_EQ(p.avisosCriados, 2);
    ASSERT_EQ(p.avisosAbertos.size(), 2);
    EXPECT_EQ(p.avisosAbertos[0].quadra, QStringLiteral("A"));
    EXPECT_EQ(p.avisosAbertos[0].lote, 5);
    EXPECT_EQ(p.avisosAbertos[0].nomeLoteamento, QStringLiteral("Jardim"));
    EXPECT_EQ(p.avisosAbertos[0].data, Hoje);
    EXPECT_TRUE(p.comAvisos);

    // Later rebuilds within 60 days make no second notice.
    p = painel::montar(this->banco(), Hoje);
    EXPECT_EQ(p.avisosCriados, 0);
    p = painel::montar(this->banco(), Hoje.addDays(14));
    EXPECT_EQ(p.avisosCriados, 0);
    EXPECT_EQ(this->ag->contar(QStringLiteral("SELECT COUNT(*) FROM reajuste")), 2);
}

TYPED_TEST(PainelServico, AvisoAntigoNaoImpedeNovo)
{
    auto& a = *this->ag;
    a.loteamento(2, QStringLiteral("Jardim"));
    a.lote(2, QStringLiteral("A"), 5, {}, QDate(2022, 6, 20), Hoje.addYears(3));
    a.lote(2, QStringLiteral("A"), 6, {}, QDate(2022, 6, 20), Hoje.addYears(3));
    a.aviso(2, QStringLiteral("A"), 5, Hoje.addDays(-61), true); // older than 60 days, done
    a.aviso(2, QStringLiteral("A"), 6, Hoje.addDays(-59), true); // within 60 days, done

    const painel::Painel p = painel::montar(this->banco(), Hoje);
    EXPECT_EQ(p.avisosCriados, 1);
    ASSERT_EQ(p.avisosAbertos.size(), 1);
    EXPECT_EQ(p.avisosAbertos[0].lote, 5);
}

TYPED_TEST(PainelServico, PassoQueFalhaParaOPainelEGuardaOQueFez)
{
    auto& a = *this->ag;
    a.aluguel(10, Hoje.addDays(-30), reais("900,00"));
    this->banco().executar(QStringLiteral("DROP TABLE loteamento"));

    const painel::Painel p = painel::montar(this->banco(), Hoje);
    EXPECT_TRUE(p.erro.startsWith(QStringLiteral("Lotes atrasados: "))) << p.erro.toStdString();
    EXPECT_EQ(p.imoveisAtrasados, QList<int>{10});
    EXPECT_EQ(p.controle.size(), 7); // the counts, and nothing after the failure
    EXPECT_TRUE(linhasCom(p.controle, QStringLiteral("Total de imóveis alugados")).isEmpty());
}

TYPED_TEST(PainelServico, ContasEmQuatroGrupos)
{
    auto& a = *this->ag;
    a.conta(QStringLiteral("Luz"), false, Hoje, QVariant()); // Pago null: unpaid
    a.conta(QStringLiteral("Aluguel sala"), true, Hoje.addDays(-3), false);
    a.conta(QStringLiteral("Água"), false, Hoje.addDays(1), false);
    a.conta(QStringLiteral("Telefone"), false, Hoje.addDays(9), QVariant());
    a.conta(QStringLiteral("Internet"), false, Hoje.addDays(-1), true); // paid
    a.conta(QStringLiteral("Sem tipo"), QVariant(), Hoje, false);       // no type

    EXPECT_EQ(painel::contas(this->banco(), Hoje),
              (QStringList{QStringLiteral("Conta vencendo hoje - Luz - 16/06/2025: Saída"),
                           QStringLiteral("Conta vencida - Aluguel sala - 13/06/2025: Entrada"),
                           QStringLiteral("Conta vencendo amanhã - Água - 17/06/2025: Saída"),
                           QStringLiteral("Conta a vencer - Telefone - 25/06/2025: Saída")}));
}

TYPED_TEST(PainelServico, CartaDeCobrancaSoComAlugueisAtrasados)
{
    auto& a = *this->ag;
    a.carencia(5);
    a.empresa(QStringLiteral("Imobiliária Horizonte"), QStringLiteral("Goiânia"));
    a.modeloCarta(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Prezado cliente,\\par "
                                 "consta em aberto o aluguel abaixo.\\par}"));
    a.pessoa({4, QStringLiteral("Maria Souza"), QStringLiteral("(62)99999-1234"), true});
    a.imovel({30, 4, {}, {}, 1, {}, QStringLiteral("Rua das Acácias, 10")});
    a.aluguel(30, Hoje.addDays(-1), reais("1.000,00"), {}, QStringLiteral("2/12"), {}, QStringLiteral("Junho"));
    a.aluguel(30, Hoje.addDays(3), reais("1.000,00"), {}, QStringLiteral("3/12"), {}, QStringLiteral("Julho"));

    auto c = painel::cartaCobranca(this->banco(), 30, Hoje);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->alugueisAtrasados, 0);
    EXPECT_EQ(c->atrasos.first(), QStringLiteral("Meses em atraso"));
    EXPECT_EQ(c->atrasos.at(1), QString());
    EXPECT_EQ(c->atrasos.at(2), QStringLiteral("Localização do imóvel com pendências:"));

    a.aluguel(30, Hoje.addDays(-10), reais("1.234,56"), {}, QStringLiteral("1/12"), {}, QStringLiteral("Maio"));
    c = painel::cartaCobranca(this->banco(), 30, Hoje);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->alugueisAtrasados, 1);
    EXPECT_EQ(c->atrasos, (QStringList{QStringLiteral("Meses em atraso"), QStringLiteral("Maio/2025: 1.234,56"),
                                       QString(), QStringLiteral("Localização do imóvel com pendências:"),
                                       QStringLiteral("Rua das Acácias, 10"), QStringLiteral("Jardim Goiás"),
                                       QStringLiteral("Goiânia / GO"), QStringLiteral("Cep: 74.810-100")}));
    EXPECT_EQ(c->texto,
              (QStringList{QString(), QString(), QString(), QStringLiteral("Caro Sr(a). Maria Souza"),
                           QStringLiteral("Rua 7, 120"), QStringLiteral("Setor Oeste - Cep: 74.000-000"),
                           QStringLiteral("Goiânia / GO"), QString(), QString(), QStringLiteral("Prezado cliente,"),
                           QStringLiteral("consta em aberto o aluguel abaixo."), QString(), QString(),
                           QStringLiteral("________________________________________"),
                           QStringLiteral("Imobiliária Horizonte")}));

    EXPECT_FALSE(painel::cartaCobranca(this->banco(), 999, Hoje));
}

} // namespace
