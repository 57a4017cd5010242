// The parser of filter texts, without a database.
#include "platform/db/erro.h"
#include "platform/db/filtro.h"

#include <gtest/gtest.h>

using db::Filtro;

namespace {

struct Caso {
    const char* texto;
    const char* estrutura;
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.texto;
}

class FiltroTexto : public ::testing::TestWithParam<Caso> {};

TEST_P(FiltroTexto, AnalisaNaEstruturaEsperada)
{
    const Caso c = GetParam();
    EXPECT_EQ(Filtro::analisar(QString::fromUtf8(c.texto)).descrever().toStdString(), c.estrutura) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Textos, FiltroTexto,
    ::testing::Values(Caso{"Codigo = 5", "Codigo = 5"}, Caso{"Codigo <> 0", "Codigo <> 0"},
                      Caso{"Quadra = 'A' and Lote = 3", "(Quadra = \"A\" AND Lote = 3)"},
                      Caso{"Pago <> True", "Pago <> true"}, Caso{"Reajuste = False", "Reajuste = false"},
                      Caso{"Nome = 'D''Ávila'", "Nome = \"D'Ávila\""},
                      Caso{"Data ='17/12/2026'and Entrada = True and Caixa = 2",
                           "(Data = \"17/12/2026\" AND Entrada = true AND Caixa = 2)"},
                      Caso{"Dt_pagamento is null", "Dt_pagamento IS NULL"},
                      Caso{"Dt_Cadastro IS NOT NULL", "Dt_Cadastro IS NOT NULL"}, Caso{"Campo = NULL", "Campo IS NULL"},
                      Caso{"Campo <> null", "Campo IS NOT NULL"},
                      Caso{"Cliente = 7 or Proprietario = 7", "(Cliente = 7 OR Proprietario = 7)"},
                      Caso{"(A = 1 or B = 2) and not C = 3", "((A = 1 OR B = 2) AND NOT C = 3)"},
                      Caso{"A = 1 or B = 2 and C = 3", "(A = 1 OR (B = 2 AND C = 3))"},
                      Caso{"Valor >= -12,5", "Valor >= -12.5"}, Caso{"Valor < 1.25", "Valor < 1.25"},
                      Caso{"Vencimento <= '31/12/2026' AND Vencimento >= '01/12/2026'",
                           "(Vencimento <= \"31/12/2026\" AND Vencimento >= \"01/12/2026\")"},
                      Caso{"Nome = 'Jo*'", "Nome STARTS \"Jo\""}, Caso{"Nome <> 'Jo*'", "NOT Nome STARTS \"Jo\""},
                      Caso{"Nome like 'Jo%'", "Nome LIKE \"Jo%\""}, Caso{"Nome not like '%a'", "NOT Nome LIKE \"%a\""},
                      Caso{"Proprietário = True", "Proprietário = true"},
                      Caso{"[Nome do campo] != 'x'", "Nome do campo <> \"x\""}, Caso{"  ", "(tudo)"}));

class FiltroInvalido : public ::testing::TestWithParam<const char*> {};

TEST_P(FiltroInvalido, RecusaComMensagemEmPortugues)
{
    try {
        Filtro::analisar(QString::fromUtf8(GetParam()));
        FAIL() << "aceitou: " << GetParam();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::Filtro);
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Filtro inválido"))) << e.mensagem().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Textos, FiltroInvalido,
                         ::testing::Values("Codigo = ", "Codigo 5", "Nome = 'abc", "(A = 1", "A = 1 B = 2",
                                           "5 = Codigo", "A = 1 and", "A > null", "A = Valor", "A = 12abc", "A is 5",
                                           "and = 1", "A = 1)", "A # 1"));

// Nesting is bounded: the limit itself is read, one more level is refused
// with a message instead of running the stack out; far deeper texts (which
// would overflow a recursive reader) are refused the same way.
TEST(FiltroProfundo, LimiteDeParentesesENot)
{
    const int limite = Filtro::ProfundidadeMaxima;
    auto parenteses = [](int n) {
        return QString(n, QLatin1Char('(')) + QStringLiteral("A = 1") + QString(n, QLatin1Char(')'));
    };
    auto nots = [](int n) { return QStringLiteral("not ").repeated(n) + QStringLiteral("A = 1"); };
    EXPECT_EQ(Filtro::analisar(parenteses(limite)).descrever(), QStringLiteral("A = 1"));
    Filtro f = Filtro::analisar(nots(limite));
    int profundidade = 0;
    for (; f.op() == Filtro::Op::Nao; f = f.partes().first())
        ++profundidade;
    EXPECT_EQ(profundidade, limite);
    // "not (" counts both.
    EXPECT_NO_THROW(Filtro::analisar(QStringLiteral("not (").repeated(limite / 2) + QStringLiteral("A = 1") +
                                     QString(limite / 2, QLatin1Char(')'))));

    for (const QString& texto : {parenteses(limite + 1), nots(limite + 1), parenteses(20000), nots(100000),
                                 QStringLiteral("not (").repeated(limite / 2 + 1) + QStringLiteral("A = 1")}) {
        try {
            Filtro::analisar(texto);
            ADD_FAILURE() << "aceitou " << texto.size() << " caracteres";
        } catch (const db::Erro& e) {
            EXPECT_EQ(e.tipo(), db::TipoErro::Filtro);
            EXPECT_TRUE(e.mensagem().contains(
                QStringLiteral("parênteses ou \"not\" encaixados em mais de %1 níveis").arg(limite)))
                << e.mensagem().left(300).toStdString();
        }
    }
}

// The clerk's text goes into the message as typed, even with "%1" in it.
TEST(FiltroMensagem, TextoComPorcentagemNaoViraMarcador)
{
    try {
        Filtro::analisar(QStringLiteral("Nome = '%1%2' and"));
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Filtro inválido \"Nome = '%1%2' and\": falta o nome de um campo (posição 18)."));
    }
}

TEST(Filtro, CombinaPartesEstruturadas)
{
    const Filtro f = Filtro::igual(QStringLiteral("Quadra"), QStringLiteral("A")) &&
                     Filtro::igual(QStringLiteral("Lote"), 3) && Filtro();
    EXPECT_EQ(f.descrever(), QStringLiteral("(Quadra = \"A\" AND Lote = 3)"));
    EXPECT_TRUE((Filtro() || Filtro::nulo(QStringLiteral("X"))).vazio()); // everything or x is everything
    EXPECT_EQ((!Filtro::naoNulo(QStringLiteral("X"))).descrever(), QStringLiteral("NOT X IS NOT NULL"));
}

} // namespace
