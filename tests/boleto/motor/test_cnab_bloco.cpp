// Blocks of a fixed width (cnab::Bloco): each piece formats as the files' N and
// A fields do, pieces add up in place, a table code of another width is a
// programming fault. (Pieces whose widths do not add up do not compile:
// aux_tabela_invalida.cpp, cases BLOCO_*.)
#include "boleto/motor/banco_base.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/rotinas.h"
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

// A numeric piece of digits alone is written without the formatter; every
// other text goes through it: either way the block holds what the formatter
// writes, at every width around the text's length.
TEST(BlocoCnab, NumeroIgualAoFormatadorEmTodaLargura)
{
    const QString textos[] = {
        QString(), QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("123"), QStringLiteral("0012345"),
        QStringLiteral("98765432109876543210"), QStringLiteral(" 12"), QStringLiteral("12 "), QStringLiteral("1 2"),
        QStringLiteral("12a"), QStringLiteral("-5"), QStringLiteral("1.234"), QStringLiteral("ab"),
        QString::fromUtf16(u"\u0663\u0664"), // digits of another script: not 0-9
        QString::fromUtf16(u"12\u00e9"), QStringLiteral("\t9"), QStringLiteral("/")};
    for (const QString& t : textos) {
        const std::string nome = t.toStdString();
        EXPECT_EQ(Num<1>(t).texto(), FormatarCampo(t, 1, false, u'0')) << nome;
        EXPECT_EQ(Num<2>(t).texto(), FormatarCampo(t, 2, false, u'0')) << nome;
        EXPECT_EQ(Num<3>(t).texto(), FormatarCampo(t, 3, false, u'0')) << nome;
        EXPECT_EQ(Num<7>(t).texto(), FormatarCampo(t, 7, false, u'0')) << nome;
        EXPECT_EQ(Num<20>(t).texto(), FormatarCampo(t, 20, false, u'0')) << nome;
        EXPECT_EQ(Alfa<4>(t).texto(), FormatarCampo(t, 4, true, u' ')) << nome;
    }
}

// Fields formatted straight into a free field are the sum of their blocks;
// when the room is already taken they are appended all the same.
TEST(BlocoCnab, FormatadosNoCampoLivreComoOsBlocos)
{
    const QString textos[][4] = {
        {QStringLiteral("12"), QStringLiteral("123"), QStringLiteral("1234"), QStringLiteral("abc")},
        {QStringLiteral(" 9 "), QStringLiteral("x1"), QString(), QStringLiteral("ação")},
        {QStringLiteral("123456"), QStringLiteral("98765432109876"), QStringLiteral("0"), QStringLiteral("9")},
    };
    for (const auto& t : textos) {
        TCampoLivre campo;
        EscreverFormatados(campo, NumEm<2>(t[0]), NumEm<11>(t[1]), NumEm<4>(t[2]), AlfaEm<8>(t[3]));
        const cnab::Bloco<25> blocos = Num<2>(t[0]) + Num<11>(t[1]) + Num<4>(t[2]) + Alfa<8>(t[3]);
        EXPECT_EQ(campo.texto(), blocos.texto());

        TCampoLivre ocupado;
        ocupado << QStringLiteral("X");
        EscreverFormatados(ocupado, NumEm<2>(t[0]), NumEm<11>(t[1]), NumEm<4>(t[2]), AlfaEm<8>(t[3]));
        EXPECT_EQ(ocupado.texto(), u'X' + blocos.texto());
    }
}

TEST(BlocoCnab, CodigoDeOutraLarguraEFalhaDoPrograma)
{
    EXPECT_THROW(Fixo<2>(u"1", "espécie"), std::logic_error);
    EXPECT_THROW(Fixo<2>(u"123", "espécie"), std::logic_error);
    EXPECT_EQ(Lit("ab"), Fixo<2>(u"ab", "x"));
    EXPECT_FALSE(Lit("ab") == Lit("ac"));
}

} // namespace
