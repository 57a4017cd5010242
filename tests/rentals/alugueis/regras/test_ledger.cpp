// The rent ledger's decisions: the colour precedence of a rent row, the
// property typed in the combo, the overdue panel and the current month's row.
#include "rentals/alugueis/alugueis_regras.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

using namespace alugteste2;
using alugueis::Situacao;

namespace {

// Checks the ledger's rules in two ways: state, colours, typed property and current row are tested
// as plain functions on fixed values, while the overdue panel is computed from rents written to
// each backend. Every date that stands for today is passed in, so no result depends on the day the
// tests run. The state found for a rent feeds the colour lookup, which also takes a row number for
// the striping of normal rows.
TEST(SituacaoDoAluguel, PrecedenciaDasCores)
{
    const QDate hoje(2025, 6, 30);
    struct Caso {
        const char* nome;
        QDate vencimento, pagamento;
        bool repasse;
        Situacao esperada;
        const char* fundo;
    };
    // With 5 grace days and today 30/06, a rent due on 20/06 is 10 days old and late, while one
    // due on 26/06 is 4 days old and still normal. A transfer without payment wins over lateness.
    const Caso casos[] = {
        {"atrasado", QDate(2025, 6, 20), {}, false, Situacao::EmAtraso, "#ff0000"},
        {"na carência", QDate(2025, 6, 26), {}, false, Situacao::Normal, "#efefef"},
        {"pago, repasse pendente", QDate(2025, 6, 20), QDate(2025, 6, 21), false, Situacao::RepassePendente, "#ffff00"},
        {"pago com atraso e repassado", QDate(2025, 4, 20), QDate(2025, 6, 21), true, Situacao::Concluido, "#008000"},
        {"repassado antes de pago, mesmo atrasado",
         QDate(2025, 4, 20),
         {},
         true,
         Situacao::RepasseAntecipado,
         "#ff8000"},
        {"data zero das tabelas antigas é sem pagamento", QDate(2025, 4, 20), QDate(1899, 12, 30), false,
         Situacao::EmAtraso, "#ff0000"},
        {"a vencer", QDate(2025, 7, 10), {}, false, Situacao::Normal, "#efefef"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Situacao s = alugueis::situacao(c.vencimento, c.pagamento, c.repasse, hoje, 5);
        EXPECT_EQ(s, c.esperada);
        EXPECT_EQ(alugueis::cores(s, 2).fundo, QString::fromLatin1(c.fundo));
    }
    // Row 2 gave #efefef above and row 3 gives white: a normal row's background depends on its
    // number.
    EXPECT_EQ(alugueis::cores(Situacao::Normal, 3).fundo, QStringLiteral("#ffffff"));
    EXPECT_EQ(alugueis::legenda(Situacao::RepasseAntecipado), QStringLiteral("Repasse antecipado"));
    EXPECT_EQ(alugueis::legenda(Situacao::EmAtraso), QStringLiteral("Em atraso"));
}

TEST(ImovelDoTexto, SoNumeroInteiro)
{
    EXPECT_EQ(alugueis::imovelDoTexto(QStringLiteral("15")), 15);
    EXPECT_EQ(alugueis::imovelDoTexto(QStringLiteral(" 7 ")), 7);
    // The whole text must be a positive integer; leading digits are not enough, as "15 or 1=1"
    // shows, and zero is refused too.
    for (const char* t : {"", "15 or 1=1", "1,5", "abc", "-3", "0"})
        EXPECT_FALSE(alugueis::imovelDoTexto(QString::fromLatin1(t)).has_value()) << t;
}

TEST(LinhaMesAtual, UltimoVencimentoDoMes)
{
    const QList<QDate> v = {QDate(2025, 5, 10), QDate(2025, 6, 5), QDate(2025, 6, 25), QDate(2025, 6, 25),
                            QDate(2025, 7, 10)};
    // Rows 1 to 3 fall in June. The latest date, 25/06, is in rows 2 and 3, and the first of the
    // two is chosen.
    EXPECT_EQ(alugueis::linhaMesAtual(v, QDate(2025, 6, 30)), std::optional<qsizetype>(2));
    // Only the month counts: the rent due on 10/05 is found although the day given is 01/05.
    EXPECT_EQ(alugueis::linhaMesAtual(v, QDate(2025, 5, 1)), std::optional<qsizetype>(0));
    EXPECT_FALSE(alugueis::linhaMesAtual(v, QDate(2025, 8, 1)).has_value());
}

// The alias gives these tests a suite name of their own on the shared fixture.
template <typename B>
using Painel = OperacoesTeste<B>;
TYPED_TEST_SUITE(Painel, Backends, NomesBackends);

// Two late rents, one in its grace days, one paid, one of another property:
// the fine at the property's own rate when it has one, monthly interest.
TYPED_TEST(Painel, CalculoDoImovel)
{
    this->aluguel(QDate(2025, 4, 20));
    this->aluguel(QDate(2025, 5, 20));
    this->aluguel(QDate(2025, 6, 27));
    this->aluguel(QDate(2025, 3, 20), {{QStringLiteral("Dt_pagamento"), QDate(2025, 3, 20)}});
    this->aluguel(QDate(2025, 3, 20), {{QStringLiteral("Imovel"), 16.0}});
    const QDate hoje(2025, 6, 30);
    // Late are the April and May rents, 1.000,00 each. The fine is 2 % of 2.000,00; interest
    // counts 20/04, 20/05 and 20/06 for the first and the last two for the second, 5 x 10,00.
    auto p = alugueis::Calculo(*this->dm, 15, true, encargos::TipoJuros::Mensais, hoje);
    EXPECT_EQ(p.parcelasEmAtraso, 2);
    EXPECT_EQ(p.atrasado, reais("2.000,00"));
    EXPECT_EQ(p.multa, reais("40,00")); // settings' 2 %
    EXPECT_EQ(p.juros, reais("50,00")); // 3 + 2 monthly dates at 1 %
    EXPECT_EQ(p.devido, reais("2.090,00"));
    this->banco().executar(QStringLiteral("UPDATE imoveis SET multa_aluguel = 10 WHERE codigo = 15"));
    p = alugueis::Calculo(*this->dm, 15, true, encargos::TipoJuros::Nenhum, hoje);
    EXPECT_EQ(p.multa, reais("200,00"));
    EXPECT_EQ(p.juros, Currency());
    // With the third argument false the fine is left out, although the property's 10 % is still
    // set.
    p = alugueis::Calculo(*this->dm, 15, false, encargos::TipoJuros::Nenhum, hoje);
    EXPECT_EQ(p.devido, reais("2.000,00"));
}

} // namespace
