// Blocks of a fixed width (cnab::Bloco): each piece formats as the files' N and
// A fields do, pieces add up in place, a table code of another width is a
// programming fault. (Pieces whose widths do not add up do not compile:
// aux_tabela_invalida.cpp, cases BLOCO_*.)
#include "boleto/motor/cnab_bloco.h"
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace {

using namespace cnab::blocos;

static_assert(!std::is_convertible_v<cnab::Bloco<5>, cnab::Bloco<6>>);
static_assert(std::is_same_v<decltype(Lit("030")), cnab::Bloco<3>>);
static_assert(std::is_same_v<decltype(Num<2>(u"1") + Alfa<3>(u"x")), cnab::Bloco<5>>);

TEST(BlocoCnab, PecasFormatadasComoOsCamposNeA)
{
    struct {
        QString obtido;
        QString esperado;
    } casos[] = {
        {Num<5>(u"123").texto(), QStringLiteral("00123")},
        {Num<3>(u"123456").texto(), QStringLiteral("456")}, // the last digits stay
        {Num<4>(u" 12 ").texto(), QStringLiteral("0012")},  // trimmed
        {Num<6>(qint64(42)).texto(), QStringLiteral("000042")},
        {Num<2>(qint64(1234)).texto(), QStringLiteral("34")},
        {Num<4>(qint64(-5)).texto(), QStringLiteral("00-5")},
        {Alfa<6>(u"ação").texto(), QStringLiteral("ACAO  ")}, // upper case, folded
        {Alfa<3>(u"abcdef").texto(), QStringLiteral("ABC")},  // the first characters stay
        {Brancos<3>().texto(), QStringLiteral("   ")},
        {Zeros<3>().texto(), QStringLiteral("000")},
        {Lit("CSP0").texto(), QStringLiteral("CSP0")},
        {Caractere(u'7').texto(), QStringLiteral("7")},
        {Fixo<2>(u"09", "moeda").texto(), QStringLiteral("09")},
        {(Num<2>(u"1") + Lit("-") + Alfa<4>(u"ab")).texto(), QStringLiteral("01-AB  ")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST(BlocoCnab, CodigoDeOutraLarguraEFalhaDoPrograma)
{
    EXPECT_THROW(Fixo<2>(u"1", "espécie"), std::logic_error);
    EXPECT_THROW(Fixo<2>(u"123", "espécie"), std::logic_error);
    EXPECT_EQ(Lit("ab"), Fixo<2>(u"ab", "x"));
    EXPECT_FALSE(Lit("ab") == Lit("ac"));
}

} // namespace
