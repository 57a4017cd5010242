// The logged-in user's values and his Security row's flags.
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;

namespace {

TEST(Sessao, EntradaLogoffELimpeza)
{
    sessao::limpar();
    EXPECT_EQ(NivelUsuario, 0);
    EXPECT_EQ(CodigoUsuario, 0);
    EXPECT_TRUE(NomeUsuario.isEmpty());
    EXPECT_FALSE(SomenteLeitura);
    sessao::entrar({7, QStringLiteral("Carla"), 8, true});
    EXPECT_EQ(NivelUsuario, 8);
    EXPECT_EQ(CodigoUsuario, 7);
    EXPECT_EQ(NomeUsuario, QStringLiteral("Carla"));
    EXPECT_TRUE(SomenteLeitura);
    // A logoff takes the level only; the rest stays until the next login.
    sessao::logoff();
    EXPECT_EQ(NivelUsuario, 0);
    EXPECT_EQ(CodigoUsuario, 7);
    EXPECT_EQ(NomeUsuario, QStringLiteral("Carla"));
    EXPECT_TRUE(SomenteLeitura);
    sessao::limpar();
    EXPECT_THROW(Abortar(), db::Abortar);
    const QTime h = Hora();
    EXPECT_EQ(h.msec(), 0);
}

template <typename B>
class SessaoBancoTeste : public RegrasTeste<B> {};
TYPED_TEST_SUITE(SessaoBancoTeste, Backends, NomesBackends);

TYPED_TEST(SessaoBancoTeste, FlagsDaLinhaDoUsuario)
{
    db::Database& b = this->banco();
    const int corretor = criarCorretor(b, QStringLiteral("lia"));
    const int lia = criarUsuario(b, QStringLiteral("lia"), true, true);
    const int jose = criarUsuario(b, QStringLiteral("jose"), true, false); // exclusive, but no broker of that name
    const int rosa = criarUsuario(b, QStringLiteral("rosa"), false, false);
    struct Caso {
        int codigo;
        bool impressao;
        std::optional<int> corretor;
    };
    const Caso casos[] = {
        {lia, true, corretor},
        {jose, false, std::nullopt},
        {rosa, false, std::nullopt},
        {0, false, std::nullopt}, // nobody logged in
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        sessao::entrar({c.codigo, QStringLiteral("x"), 5, false});
        EXPECT_EQ(sessao::impressaoRestrita(b), c.impressao);
        EXPECT_EQ(sessao::corretorExclusivo(b), c.corretor);
        EXPECT_EQ(sessao::usuarioLogado(b).has_value(), c.codigo != 0);
    }
    // The flags are read afresh: a change in the settings counts at once.
    sessao::entrar({lia, QStringLiteral("lia"), 5, false});
    b.executar(QStringLiteral("UPDATE security SET impressao = ? WHERE codigo = ?"), {false, lia});
    EXPECT_FALSE(sessao::impressaoRestrita(b));
}

} // namespace
