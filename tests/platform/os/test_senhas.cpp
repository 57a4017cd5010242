// One-way protection of login passwords.
#include <gtest/gtest.h>

#include "platform/os/senhas.h"

#include <sodium.h>

namespace {

TEST(Senhas, HashConfereSoComASenhaCerta)
{
    struct Caso {
        QString senha;
        QString errada;
    };
    // Each wrong password is a near miss: a changed last character, the accents dropped, one space
    // against nothing, a difference only at character 1000, and the right password with one
    // character added.
    const Caso casos[] = {
        {QStringLiteral("abc123"), QStringLiteral("abc124")},
        {QStringLiteral("Açúcar €"), QStringLiteral("Acucar €")},
        {QString(), QStringLiteral(" ")},
        // A long password is checked in full, not cut.
        {QString(1000, QLatin1Char('x')), QString(999, QLatin1Char('x')) + QLatin1Char('y')},
        {QStringLiteral("12345678"), QStringLiteral("123456789")},
    };
    for (const auto& c : casos) {
        const QString hash = senhas::gerarHash(c.senha);
        EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
        EXPECT_LE(hash.size(), senhas::TamanhoMaximoHash);
        // Every string contains the empty string, so the null password would fail this check
        // without the second condition.
        EXPECT_FALSE(hash.contains(c.senha) && !c.senha.isEmpty());
        EXPECT_TRUE(senhas::ehHash(hash));
        EXPECT_TRUE(senhas::conferir(hash, c.senha)) << c.senha.left(20).toStdString();
        EXPECT_FALSE(senhas::conferir(hash, c.errada)) << c.errada.left(20).toStdString();
        EXPECT_FALSE(senhas::precisaRefazer(hash));
    }
}

TEST(Senhas, SalAleatorio)
{
    const QString a = senhas::gerarHash(QStringLiteral("mesma"));
    const QString b = senhas::gerarHash(QStringLiteral("mesma"));
    // The salt is drawn anew for each call and kept inside the hash text, so conferir needs only
    // that text and the password.
    EXPECT_NE(a, b);
    EXPECT_TRUE(senhas::conferir(a, QStringLiteral("mesma")));
    EXPECT_TRUE(senhas::conferir(b, QStringLiteral("mesma")));
}

TEST(Senhas, TextosQueNaoSaoHash)
{
    for (const QString& t : {QString(), QStringLiteral("abc123"), QStringLiteral("$argon2id$lixo"),
                             QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$ç$ç")}) {
        // The text is passed both as hash and as password: a password kept in plain form must not
        // match itself.
        EXPECT_FALSE(senhas::conferir(t, t)) << t.toStdString();
        EXPECT_TRUE(senhas::precisaRefazer(t)) << t.toStdString();
    }
    EXPECT_FALSE(senhas::ehHash(u"abc123"));
    EXPECT_FALSE(senhas::ehHash(u""));
}

TEST(Senhas, HashDeOutrosLimitesConfereMasPedeRefazer)
{
    // sodium_init returns 1 when the library is already set up, so zero or more means success.
    ASSERT_GE(sodium_init(), 0);
    char antigo[crypto_pwhash_STRBYTES];
    // The 5 is the byte length of "velha", without the terminator.
    ASSERT_EQ(crypto_pwhash_str(antigo, "velha", 5, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    const QString hash = QString::fromLatin1(antigo);
    // The hash text records the limits it was made with, so it still verifies under them.
    EXPECT_TRUE(senhas::conferir(hash, QStringLiteral("velha")));
    EXPECT_TRUE(senhas::precisaRefazer(hash));
}

} // namespace
