// Stored login passwords: the protected form, the empty password and the older
// reversible form of earlier installations.
#include <gtest/gtest.h>

#include "modelo/senha_usuario.h"

namespace {

TEST(SenhaUsuario, FormaProtegidaConfereSoComASenhaInteira)
{
    const QString s = ProtegeSenha(QStringLiteral("abcdefghijkl"));
    EXPECT_FALSE(s.contains(QStringLiteral("abcdefghijkl")));
    EXPECT_FALSE(SenhaNaFormaAntiga(s));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("abcdefghijkl"), s));
    // Twelve characters, not the first eight.
    EXPECT_FALSE(ConfereSenha(QStringLiteral("abcdefgh"), s));
    EXPECT_FALSE(ConfereSenha(QString(), s));
    // A new salt each time.
    EXPECT_NE(ProtegeSenha(QStringLiteral("abcdefghijkl")), s);
}

TEST(SenhaUsuario, ValorVazioConfereSoComSenhaVazia)
{
    EXPECT_TRUE(ConfereSenha(QString(), QString()));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("x"), QString()));
    EXPECT_FALSE(SenhaNaFormaAntiga(QString()));
}

TEST(SenhaUsuario, FormaAntigaCalculadaAMao)
{
    const senha_antiga::Constantes c; // 981, 35891, 12674
    // 'A' xor high byte of 981 (0x03) = 'B'; the key then becomes
    // 35891 + 12674 × (981 + 0x42) mod 65536 = 0x06E1, and 'A' xor 0x06 = 'G'.
    EXPECT_EQ(senha_antiga::cifrar(QStringLiteral("A"), c), QStringLiteral("B"));
    EXPECT_EQ(senha_antiga::cifrar(QStringLiteral("AA"), c), QStringLiteral("BG"));
    EXPECT_EQ(senha_antiga::cifrar(QStringLiteral("123456789"), c).size(), 8);
}

TEST(SenhaUsuario, LinhaAntigaConfereComOsOitoPrimeirosCaracteres)
{
    const QString antiga = senha_antiga::cifrar(QStringLiteral("segredo1"), senha_antiga::lerConstantes());
    EXPECT_TRUE(SenhaNaFormaAntiga(antiga));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("segredo1"), antiga));
    // The older column kept 8 characters: what was typed beyond them never counted.
    EXPECT_TRUE(ConfereSenha(QStringLiteral("segredo1xyz"), antiga));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("segredo2"), antiga));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("segredo"), antiga));
}

} // namespace
