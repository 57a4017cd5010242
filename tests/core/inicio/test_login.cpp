// The login rules on both backends: who logs in with what, the older stored
// form replaced, the first user of a new database.
#include "core/login.h"
#include "modelo/senha_usuario.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/os/senhas.h"
#include "tests/core/inicio/apoio.h"

using namespace inicioteste;

namespace {

template <typename B>
class LoginTeste : public PorBackend<B> {};
TYPED_TEST_SUITE(LoginTeste, Backends, NomesBackends);

TYPED_TEST(LoginTeste, UsuarioESenha)
{
    this->abrirDm();
    const int ana = this->criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("s3nh@")), 5, true);
    db::Table& seg = *this->dm->TblSeguranca;

    // Unknown user, and a name typed with another letter case: nobody logs in.
    for (const QString& nome : {QStringLiteral("Bia"), QStringLiteral("ana"), QStringLiteral("ANA"), QString()}) {
        const auto t = login::entrar(seg, nome, QStringLiteral("s3nh@"));
        EXPECT_EQ(t.resultado, login::Resultado::UsuarioNaoExiste) << nome.toStdString();
    }
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Ana"), QStringLiteral("S3NH@")).resultado,
              login::Resultado::SenhaIncorreta);
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Ana"), QString()).resultado, login::Resultado::SenhaIncorreta);
    // Failed attempts leave the user's values alone.
    EXPECT_EQ(NivelUsuario, 0);
    EXPECT_TRUE(NomeUsuario.isEmpty());

    const auto t = login::entrar(seg, QStringLiteral("Ana"), QStringLiteral("s3nh@"));
    ASSERT_EQ(t.resultado, login::Resultado::Entrou);
    EXPECT_FALSE(t.semSenha);
    EXPECT_FALSE(t.senhaRegravada);
    EXPECT_EQ(NivelUsuario, 5);
    EXPECT_TRUE(SomenteLeitura);
    EXPECT_EQ(CodigoUsuario, ana);
    EXPECT_EQ(NomeUsuario, QStringLiteral("Ana"));
}

TYPED_TEST(LoginTeste, SenhaVaziaEntraSoComSenhaVazia)
{
    this->abrirDm();
    const int bia = this->criarUsuario(QStringLiteral("Bia"), QString(), 3);
    db::Table& seg = *this->dm->TblSeguranca;
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Bia"), QStringLiteral("x")).resultado,
              login::Resultado::SenhaIncorreta);
    const auto t = login::entrar(seg, QStringLiteral("Bia"), QString());
    ASSERT_EQ(t.resultado, login::Resultado::Entrou);
    EXPECT_TRUE(t.semSenha);
    // Nothing was stored for her: she is asked for a password by the window.
    EXPECT_TRUE(this->senhaArmazenada(bia).isEmpty());

    ASSERT_TRUE(login::gravarSenha(seg, bia, QStringLiteral("nova-senha")));
    const QString gravada = this->senhaArmazenada(bia);
    EXPECT_TRUE(senhas::ehHash(gravada));
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Bia"), QString()).resultado, login::Resultado::SenhaIncorreta);
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Bia"), QStringLiteral("nova-senha")).resultado,
              login::Resultado::Entrou);
    EXPECT_FALSE(login::gravarSenha(seg, 9999, QStringLiteral("x")));
}

TYPED_TEST(LoginTeste, SenhaDeDozeCaracteresNaoECortada)
{
    this->abrirDm();
    this->criarUsuario(QStringLiteral("Caio"), ProtegeSenha(QStringLiteral("abcdefgh1234")), 10);
    db::Table& seg = *this->dm->TblSeguranca;
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Caio"), QStringLiteral("abcdefgh")).resultado,
              login::Resultado::SenhaIncorreta);
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Caio"), QStringLiteral("abcdefgh123")).resultado,
              login::Resultado::SenhaIncorreta);
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Caio"), QStringLiteral("abcdefgh1234")).resultado,
              login::Resultado::Entrou);
}

TYPED_TEST(LoginTeste, FormaAntigaEntraEFicaProtegida)
{
    this->abrirDm();
    const QString antiga = senha_antiga::cifrar(QStringLiteral("velha12"), senha_antiga::lerConstantes());
    ASSERT_TRUE(SenhaNaFormaAntiga(antiga));
    const int dora = this->criarUsuario(QStringLiteral("Dora"), antiga, 7);
    db::Table& seg = *this->dm->TblSeguranca;

    // A wrong password changes nothing.
    EXPECT_EQ(login::entrar(seg, QStringLiteral("Dora"), QStringLiteral("velha13")).resultado,
              login::Resultado::SenhaIncorreta);
    EXPECT_EQ(this->senhaArmazenada(dora), antiga);

    const auto t = login::entrar(seg, QStringLiteral("Dora"), QStringLiteral("velha12"));
    ASSERT_EQ(t.resultado, login::Resultado::Entrou);
    EXPECT_TRUE(t.senhaRegravada);
    const QString nova = this->senhaArmazenada(dora);
    EXPECT_TRUE(senhas::ehHash(nova));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("velha12"), nova));
    // And the next login uses the protected form.
    const auto t2 = login::entrar(seg, QStringLiteral("Dora"), QStringLiteral("velha12"));
    EXPECT_EQ(t2.resultado, login::Resultado::Entrou);
    EXPECT_FALSE(t2.senhaRegravada);
}

TYPED_TEST(LoginTeste, FormaAntigaComTabelasSomenteLeituraTentaDeNovoDepois)
{
    this->abrirDm();
    const QString antiga = senha_antiga::cifrar(QStringLiteral("velha"), senha_antiga::lerConstantes());
    const int eva = this->criarUsuario(QStringLiteral("Eva"), antiga, 2);
    db::Table& seg = *this->dm->TblSeguranca;
    // The previous user could only read: the replacement fails, the login does not.
    SomenteLeitura = true;
    this->dm->Leitura();
    const auto t = login::entrar(seg, QStringLiteral("Eva"), QStringLiteral("velha"));
    EXPECT_EQ(t.resultado, login::Resultado::Entrou);
    EXPECT_FALSE(t.senhaRegravada);
    EXPECT_EQ(this->senhaArmazenada(eva), antiga);
    // Her own login lifts the switch; the next login replaces the older form.
    this->dm->Leitura();
    const auto t2 = login::entrar(seg, QStringLiteral("Eva"), QStringLiteral("velha"));
    EXPECT_TRUE(t2.senhaRegravada);
    EXPECT_TRUE(senhas::ehHash(this->senhaArmazenada(eva)));
}

TYPED_TEST(LoginTeste, PrimeiroUsuario)
{
    this->abrirDm();
    db::Table& seg = *this->dm->TblSeguranca;
    // A new database has no user, and none is built in.
    ASSERT_TRUE(login::semUsuarios(this->banco()));
    const int antes = this->linhasDoLog();
    ASSERT_TRUE(login::criarPrimeiroUsuario(seg, QStringLiteral("Gerente"), QStringLiteral("primeira-senha")));
    EXPECT_FALSE(login::semUsuarios(this->banco()));
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT count(*) FROM security")).toInt(), 1);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT nivel FROM security WHERE usuario = ?"), {QStringLiteral("Gerente")})
                  .toInt(),
              10);
    const QString senha = this->banco().valor(QStringLiteral("SELECT senha FROM security")).toString();
    EXPECT_TRUE(senhas::ehHash(senha));
    EXPECT_FALSE(senha.contains(QStringLiteral("primeira-senha")));
    // The save is logged like any other, in the new user's name, without the
    // password; nobody is logged in afterwards.
    EXPECT_EQ(this->linhasDoLog(), antes + 1);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT usuario FROM log WHERE tabela = ?"), {QStringLiteral("TblSeguranca")})
                  .toString(),
              QStringLiteral("Gerente"));
    EXPECT_EQ(NomeUsuario, QString());
    EXPECT_EQ(NivelUsuario, 0);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT count(*) FROM log WHERE campo1 LIKE ? OR campo2 LIKE ?"),
                         {QStringLiteral("%primeira%"), QStringLiteral("%primeira%")})
                  .toInt(),
              0);

    // A second "first user" is refused: one exists already.
    EXPECT_FALSE(login::criarPrimeiroUsuario(seg, QStringLiteral("Outro"), QStringLiteral("x")));
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT count(*) FROM security")).toInt(), 1);

    const auto t = login::entrar(seg, QStringLiteral("Gerente"), QStringLiteral("primeira-senha"));
    EXPECT_EQ(t.resultado, login::Resultado::Entrou);
    EXPECT_EQ(NivelUsuario, 10);
}

TEST(ValidarNovoUsuario, Casos)
{
    struct Caso {
        const char* usuario;
        const char* senha;
        const char* confirmacao;
        const char* erro;
    } casos[] = {
        {"Ana", "abc", "abc", ""},
        {"", "abc", "abc", "Informe o nome do usuário."},
        {"   ", "abc", "abc", "Informe o nome do usuário."},
        {" Ana", "abc", "abc", "O nome do usuário não pode começar nem terminar com espaços."},
        {"Ana", "", "", "Informe a senha."},
        {"Ana", "abc", "abd", "As senhas não conferem."},
        {"Ana", "abc", "ABC", "As senhas não conferem."},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(login::validarNovoUsuario(QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha),
                                            QString::fromUtf8(c.confirmacao)),
                  QString::fromUtf8(c.erro))
            << c.usuario << "/" << c.senha << "/" << c.confirmacao;
}

} // namespace
