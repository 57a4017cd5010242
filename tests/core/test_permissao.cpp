// Module access by the levels of `Nivel`.
#include "modelo/permissao.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;

namespace {

template <typename B>
class PermissaoTeste : public RegrasTeste<B> {};
TYPED_TEST_SUITE(PermissaoTeste, Backends, NomesBackends);

TYPED_TEST(PermissaoTeste, NivelDaLinhaDoModulo)
{
    db::Database& b = this->banco();
    b.executar(QStringLiteral("DELETE FROM nivel WHERE modulo = ?"), {QStringLiteral("Caixa")});
    b.executar(QStringLiteral("INSERT INTO nivel (modulo, nivel) VALUES (?, ?)"), {QStringLiteral("caixa"), 5.0});

    // A user of level 5 opens "Caixa" when its row says 5 (written in lower case).
    EXPECT_TRUE(permissao::permitido(b, QStringLiteral("Caixa"), 5));
    EXPECT_FALSE(permissao::permitido(b, QStringLiteral("Caixa"), 4));
    b.executar(QStringLiteral("UPDATE nivel SET nivel = 6 WHERE modulo = ?"), {QStringLiteral("caixa")});
    EXPECT_FALSE(permissao::permitido(b, QStringLiteral("Caixa"), 5));

    // A module without a row is refused even to level 10; accents and case are honoured.
    EXPECT_FALSE(permissao::permitido(b, QStringLiteral("Módulo Inexistente"), 10));
    EXPECT_TRUE(permissao::permitido(b, QStringLiteral("CONFIGURAÇÕES"), 10));
    EXPECT_FALSE(permissao::permitido(b, QStringLiteral("Configurações"), 9));

    // The global check reads the logged-in user's level.
    sessao::entrar({1, QStringLiteral("ana"), 6, false});
    EXPECT_TRUE(Permissao(QStringLiteral("Caixa")));
    sessao::logoff();
    EXPECT_FALSE(Permissao(QStringLiteral("Caixa")));
}

} // namespace
