// Conversions of field values, without a database.
#include "platform/db/erro.h"
#include "platform/db/nomes.h"
#include "platform/db/rede.h"
#include "platform/db/valores.h"
#include "platform/text/currency.h"
#include "tests/platform/db/banco_teste.h"

#include <gtest/gtest.h>

using db::TipoCampo;
using dbteste::campo;

namespace {

// Checks three groups of functions with literal inputs and outputs: texts turned into typed values
// and back, physical names for the database, and the codes of network file systems. The conversion
// tests build a field with campo, giving a name, a type and, where it matters, a size and a pair
// of words for true and false. db::converterValor returns a QVariant or throws db::Erro, so the
// refusal tests catch the exception and read its kind and message. No state passes from one test
// to another.
TEST(Valores, TextosDoBalconistaViramOTipoDoCampo)
{
    EXPECT_EQ(db::converterValor(QStringLiteral("17/12/2026"), campo("D", TipoCampo::Date)).toDate(),
              QDate(2026, 12, 17));
    // The ISO order is accepted beside day/month/year, and both must give the same date.
    EXPECT_EQ(db::converterValor(QStringLiteral("2026-12-17"), campo("D", TipoCampo::Date)).toDate(),
              QDate(2026, 12, 17));
    EXPECT_EQ(db::converterValor(QStringLiteral("10:30"), campo("H", TipoCampo::Time)).toTime(), QTime(10, 30));
    EXPECT_EQ(db::converterValor(QStringLiteral("17/12/2026 10:30:05"), campo("DH", TipoCampo::DateTime)).toDateTime(),
              QDateTime(QDate(2026, 12, 17), QTime(10, 30, 5)));
    // The dot groups thousands and the comma marks the decimals, so the result is 1234.5. The
    // refusals below hold the opposite case, "12.5".
    EXPECT_DOUBLE_EQ(db::converterValor(QStringLiteral("1.234,5"), campo("F", TipoCampo::Float)).toDouble(), 1234.5);
    EXPECT_EQ(db::converterValor(QStringLiteral("R$ 1.234,56"), campo("C", TipoCampo::Currency)).value<Currency>(),
              Currency::fromCentavos(123456));
    EXPECT_EQ(db::converterValor(QStringLiteral("42"), campo("I", TipoCampo::Integer)).toInt(), 42);
    // The pair lists the word for true first, so "Não", the second one, is false.
    EXPECT_EQ(db::converterValor(QStringLiteral("Não"), campo("B", TipoCampo::Boolean, 0, "Sim;Não")).toBool(), false);
    // Case is ignored: "sim" matches "Sim".
    EXPECT_EQ(db::converterValor(QStringLiteral("sim"), campo("B", TipoCampo::Boolean, 0, "Sim;Não")).toBool(), true);
    EXPECT_EQ(db::converterValor(QStringLiteral("True"), campo("B", TipoCampo::Boolean)).toBool(), true);
    // An empty text is null for every type but text.
    EXPECT_FALSE(db::converterValor(QString(""), campo("D", TipoCampo::Date)).isValid());
    EXPECT_FALSE(db::converterValor(QString(""), campo("F", TipoCampo::Float)).isValid());
    // A null QVariant also gives an empty toString(), so isValid() has to be asserted first to
    // tell an empty text from null.
    const QVariant vazio = db::converterValor(QString(""), campo("S", TipoCampo::String, 10));
    ASSERT_TRUE(vazio.isValid());
    EXPECT_EQ(vazio.toString(), QString());
}

struct Invalido {
    const char* texto;
    TipoCampo tipo;
    const char* trecho;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Invalido.
void PrintTo(const Invalido& c, std::ostream* os)
{
    *os << c.texto;
}

class ValorInvalido : public ::testing::TestWithParam<Invalido> {};

TEST_P(ValorInvalido, RecusadoComMensagem)
{
    const Invalido c = GetParam();
    try {
        db::converterValor(QString::fromUtf8(c.texto), campo(QStringLiteral("Vencimento"), c.tipo));
        // Reached only when nothing was thrown. FAIL returns from the test instead of throwing, so
        // the handler below never sees it.
        FAIL() << "aceitou " << c.texto;
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::ValorInvalido);
        EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Vencimento")));
    }
}

// Some texts have the right shape and a value out of range: February has no day 31, no hour is 25,
// and 3000000000 is above 2147483647, the largest 32-bit int. Others have the wrong shape, such as
// the two commas of "1,2,3".
INSTANTIATE_TEST_SUITE_P(Casos, ValorInvalido,
                         ::testing::Values(Invalido{"31/02/2026", TipoCampo::Date, "não é uma data válida"},
                                           Invalido{"amanhã", TipoCampo::Date, "não é uma data válida"},
                                           Invalido{"25:00", TipoCampo::Time, "não é uma hora válida"},
                                           Invalido{"12.5", TipoCampo::Float, "não é um número válido"},
                                           Invalido{"abc", TipoCampo::Float, "não é um número válido"},
                                           Invalido{"1,5", TipoCampo::Integer, "não é um número inteiro válido"},
                                           Invalido{"3000000000", TipoCampo::Integer, "não é um número inteiro válido"},
                                           Invalido{"1,2,3", TipoCampo::Currency, "não é um valor válido"},
                                           Invalido{"talvez", TipoCampo::Boolean, "não é um valor lógico válido"}));

TEST(Valores, TextoLongoRecusadoOuCortado)
{
    const auto nome = campo(QStringLiteral("Nome"), TipoCampo::String, 5);
    try {
        db::converterValor(QStringLiteral("abcdef"), nome);
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::TextoLongo);
        EXPECT_EQ(e.mensagem(), QStringLiteral("O texto \"abcdef\" excede o tamanho do campo Nome (5 caracteres)."));
    }
    // A "%1" in the clerk's text is part of the text, not a place for the size.
    try {
        // Six characters again, one over the limit. Chained QString::arg calls would fill the
        // markers that came in with the text and spoil the message.
        db::converterValor(QStringLiteral("a%1b%2"), nome);
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O texto \"a%1b%2\" excede o tamanho do campo Nome (5 caracteres)."));
    }
    // Cutting has to be asked for; without the third argument the same text throws, as above.
    EXPECT_EQ(db::converterValor(QStringLiteral("abcdef"), nome, db::Excesso::Cortar).toString(),
              QStringLiteral("abcde"));
    // Characters, not bytes: five accented letters fit in String(5).
    EXPECT_EQ(db::converterValor(QStringLiteral("ãéíõú"), nome).toString(), QStringLiteral("ãéíõú"));
    // A String without a size holds 20.
    EXPECT_THROW(db::converterValor(QString(21, QLatin1Char('x')), campo("S", TipoCampo::String)), db::Erro);
    // Memo has no limit.
    EXPECT_EQ(db::converterValor(QString(5000, QLatin1Char('x')), campo("M", TipoCampo::Memo, 5)).toString().size(),
              5000);
}

TEST(Valores, TextosDeExibicaoEEdicao)
{
    // The raw value counts ten-thousandths, so 12345678 is 1234.5678. Display rounds it to
    // 1.234,57, while the edit text keeps all four decimals and has no thousands dot, so opening a
    // field for editing loses nothing.
    const QVariant dinheiro = QVariant::fromValue(Currency::fromRaw(12345678));
    EXPECT_EQ(db::textoExibicao(dinheiro, campo("V", TipoCampo::Currency)), QStringLiteral("1.234,57"));
    EXPECT_EQ(db::textoEdicao(dinheiro, campo("V", TipoCampo::Currency)), QStringLiteral("1234,5678"));
    EXPECT_EQ(db::textoExibicao(QDate(2026, 1, 5), campo("D", TipoCampo::Date)), QStringLiteral("05/01/2026"));
    EXPECT_EQ(db::textoExibicao(true, campo("B", TipoCampo::Boolean, 0, "Sim;Não")), QStringLiteral("Sim"));
    EXPECT_EQ(db::textoExibicao(false, campo("B", TipoCampo::Boolean)), QStringLiteral("False"));
    EXPECT_EQ(db::textoExibicao(12.5, campo("F", TipoCampo::Float)), QStringLiteral("12,5"));
    EXPECT_EQ(db::textoExibicao(3.0, campo("F", TipoCampo::Float)), QStringLiteral("3"));
    // Null is shown as an empty text, the mirror of an empty text being read as null.
    EXPECT_EQ(db::textoExibicao(QVariant(), campo("F", TipoCampo::Float)), QString());
}

TEST(Nomes, FisicosEmMinusculasEntreAspas)
{
    EXPECT_EQ(db::nomeFisico(QStringLiteral("Proprietário")), QStringLiteral("proprietário"));
    EXPECT_EQ(db::identificador(QStringLiteral("C_Debitos")), QStringLiteral("\"c_debitos\""));
    // A quote inside the name is doubled, as SQL asks within a quoted identifier; a single one
    // would end the name early.
    EXPECT_EQ(db::identificador(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // The table name goes in front, so indexes of the same name on two tables get different
    // physical names.
    EXPECT_EQ(db::nomeIndice(QStringLiteral("Alugueis"), QStringLiteral("IdxVencimento")),
              QStringLiteral("alugueis__idxvencimento"));
    // Folding drops accents as well as case, while nomeFisico above keeps the "á".
    EXPECT_EQ(db::dobrarTexto(QStringLiteral("ÁVILA São JOSÉ Ç")), QStringLiteral("avila sao jose c"));
}

TEST(Rede, ReconheceOsSistemasDeArquivosDeRede)
{
    // These are the magic numbers that Linux reports for a mounted file system. An empty name
    // means that it is not a network one.
    EXPECT_EQ(db::nomeSistemaDeRede(0x6969), QStringLiteral("NFS"));
    EXPECT_EQ(db::nomeSistemaDeRede(0xFF534D42), QStringLiteral("CIFS"));
    EXPECT_EQ(db::nomeSistemaDeRede(0xFE534D42), QStringLiteral("SMB2"));
    EXPECT_EQ(db::nomeSistemaDeRede(0x517B), QStringLiteral("SMB"));
    EXPECT_EQ(db::nomeSistemaDeRede(0xEF53), QString());     // ext4
    EXPECT_EQ(db::nomeSistemaDeRede(0x01021994), QString()); // tmpfs
    // Holds only where the temporary folder is on a local file system.
    EXPECT_EQ(db::sistemaDeArquivosDeRede(QDir::tempPath()), QString());
}

} // namespace
