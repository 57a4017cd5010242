// A PostgreSQL connection that fails says why, in Portuguese, with what to
// do: a wrong or missing password (a second cluster of the test's own that
// asks passwords), an unknown user, a missing database (the test cluster), a
// socket folder where no server answers. The server's own words go to the
// detail, never the password.
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/falha_conexao.h"
#include "tests/support/pg.h"
#include "tests/support/pg_senha.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using db::MotivoConexao;

// What the connection attempt threw; fails the test when it connected.
db::Erro falhaAoConectar(const db::ConfigPostgres& c)
{
    try {
        db::Database::abrirPostgres(c);
    } catch (const db::Erro& e) {
        return e;
    }
    ADD_FAILURE() << "conectou a " << c.host.toStdString() << " como " << c.usuario.toStdString();
    return db::Erro(db::TipoErro::Comando, QString());
}

TEST(FalhaConexao, MotivoLidoDoTextoDoServidorOuDaBiblioteca)
{
    struct Caso {
        const char* texto;
        MotivoConexao motivo;
    };
    const Caso casos[] = {
        {"connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  password authentication failed for "
         "user \"ana\"",
         MotivoConexao::SenhaErrada},
        {"FATAL:  autenticação do tipo password falhou para o usuário \"ana\"", MotivoConexao::SenhaErrada},
        {"connection to server at \"srv\" (10.0.0.5), port 5432 failed: fe_sendauth: no password supplied",
         MotivoConexao::SemSenha},
        {"connection to server on socket \"/var/run/postgresql/.s.PGSQL.5432\" failed: FATAL:  Peer authentication "
         "failed for user \"postgres\"",
         MotivoConexao::AutenticacaoDoSistema},
        {"FATAL:  autenticação do tipo peer falhou para usuário \"postgres\"", MotivoConexao::AutenticacaoDoSistema},
        {"FATAL:  Ident authentication failed for user \"ana\"", MotivoConexao::AutenticacaoDoSistema},
        {"FATAL:  role \"ana\" does not exist", MotivoConexao::UsuarioInexistente},
        {"FATAL:  role \"ana\" não existe", MotivoConexao::UsuarioInexistente},
        {"FATAL:  database \"nivo\" does not exist", MotivoConexao::BancoInexistente},
        {"FATAL:  banco de dados \"nivo\" não existe", MotivoConexao::BancoInexistente},
        {"FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"ana\", database \"nivo\", no encryption",
         MotivoConexao::AcessoNaoPermitido},
        {"could not translate host name \"srv\" to address: Name or service not known",
         MotivoConexao::ServidorDesconhecido},
        {"connection to server at \"10.0.0.5\", port 5432 failed: Connection refused", MotivoConexao::SemResposta},
        {"connection to server on socket \"/run/postgresql/.s.PGSQL.5432\" failed: No such file or directory",
         MotivoConexao::SemResposta},
        {"connection to server at \"10.0.0.5\", port 5432 failed: timeout expired", MotivoConexao::SemResposta},
        {"FATAL:  sorry, too many clients already", MotivoConexao::Outro},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(db::motivoConexao(QString::fromUtf8(c.texto)), c.motivo) << c.texto;
    // An unknown refusal is told in the server's words.
    const db::ConfigPostgres cfg{QStringLiteral("srv"), 5432, QStringLiteral("nivo"), QStringLiteral("ana"), {}};
    EXPECT_EQ(db::mensagemFalhaConexao(cfg, QStringLiteral("FATAL:  sorry, too many clients already")),
              QStringLiteral("Não foi possível conectar ao servidor PostgreSQL srv:5432 (banco nivo, usuário ana): o "
                             "servidor respondeu \"FATAL: sorry, too many clients already\"."));
}

TEST(FalhaConexao, SenhaErradaOuFaltando)
{
    const QString senha = QStringLiteral("s3nh@-do-servidor");
    nivotest::ServidorPgComSenha servidor(senha);
    if (!servidor.ok())
        GTEST_SKIP() << "servidor com senha: " << servidor.motivo().toStdString();
    db::ConfigPostgres c{servidor.host(), servidor.porta(), QStringLiteral("postgres"), servidor.usuario(), senha};
    // The right password opens.
    EXPECT_NO_THROW(db::Database::abrirPostgres(c));

    struct Caso {
        QString senha;
        QString motivo;
    };
    const Caso casos[] = {
        {QStringLiteral("senha-errada"), QStringLiteral("a senha do usuário %1 foi recusada pelo servidor")},
        {QString(), QStringLiteral("o servidor pede a senha do usuário %1 e nenhuma senha foi informada")},
    };
    qunsetenv("PGPASSWORD");
    for (const Caso& caso : casos) {
        c.senha = caso.senha;
        const db::Erro e = falhaAoConectar(c);
        EXPECT_EQ(e.tipo(), db::TipoErro::Conexao);
        EXPECT_TRUE(e.mensagem().startsWith(
            QStringLiteral("Não foi possível conectar ao servidor PostgreSQL %1:%2 (banco postgres, usuário %3): ")
                .arg(servidor.host(), QString::number(servidor.porta()), servidor.usuario())))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(caso.motivo.arg(servidor.usuario()))) << e.mensagem().toStdString();
        EXPECT_FALSE(e.detalhe().isEmpty());
        EXPECT_FALSE(e.textoCompleto().contains(QStringLiteral("senha-errada")));
        EXPECT_FALSE(e.textoCompleto().contains(senha));
    }
}

TEST(FalhaConexao, UsuarioOuBancoQueNaoExistem)
{
    if (!nivotest::pgDisponivel())
        GTEST_SKIP() << "sem servidor PostgreSQL de teste";
    const nivotest::ServidorPg pg = nivotest::servidorPg();
    struct Caso {
        QString banco;
        QString usuario;
        QString motivo;
    };
    const Caso casos[] = {
        {QStringLiteral("postgres"), QStringLiteral("usuario_inexistente"),
         QStringLiteral("o usuário usuario_inexistente não existe no servidor.")},
        {QStringLiteral("banco_inexistente"), pg.usuario,
         QStringLiteral("o banco banco_inexistente não existe no servidor.")},
    };
    for (const Caso& c : casos) {
        const db::Erro e = falhaAoConectar({pg.host, pg.porta, c.banco, c.usuario, {}});
        EXPECT_EQ(e.tipo(), db::TipoErro::Conexao);
        EXPECT_TRUE(e.mensagem().contains(c.motivo)) << e.mensagem().toStdString();
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("does not exist"))) << e.detalhe().toStdString();
    }
}

TEST(FalhaConexao, NenhumServidorResponde)
{
    QTemporaryDir vazia; // a socket folder where no server listens
    const db::Erro e = falhaAoConectar({vazia.path(), 5432, QStringLiteral("nivo"), QStringLiteral("ana"), {}});
    EXPECT_EQ(e.tipo(), db::TipoErro::Conexao);
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("o servidor não responde"))) << e.mensagem().toStdString();
}

} // namespace
