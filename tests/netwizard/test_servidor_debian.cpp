// The office server as a technician finds it on a freshly installed Debian
// (PostgreSQL from apt-get: peer authentication on the socket, scram-sha-256
// on TCP, the administrator postgres without a password), driven through the
// wizard's server page by the manual's steps (rede.html); and the new user's
// password, which neither the server's log (every statement logged) nor
// LogErros.txt may hold, whether the user's creation fails or succeeds.
#include "modelo/configuracao_banco.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "netwizard/assistente_regras.h"
#include "netwizard/janela.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/os/segredos.h"
#include "tests/netwizard/servidor_debian.h"
#include "tests/support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace diraroduzu;

namespace {

const QString SenhaAdministrador = QStringLiteral("Adm!n 2026 escritório");
// No quote in it: a quote is doubled inside a logged statement, and the
// search for the password in the logs would miss it.
const QString SenhaNova = QStringLiteral("Nov@-s3nha da Ana 74");

class ServidorDebian : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        programa = pasta.filePath(QStringLiteral("Nivo/"));
        QDir().mkpath(programa);
        config = pasta.filePath(QStringLiteral("config/nivo/motor.ini"));
        segredos::definirCaminhoChave(pasta.filePath(QStringLiteral("config/nivo/chave-segredos")));
        logerros::definirPastas(pasta.path(), pasta.path());
    }
    void TearDown() override
    {
        logerros::definirPastas(QString(), QString());
        segredos::definirCaminhoChave(QString());
    }

    // The wizard up to its "Servidor PostgreSQL" page, the new database and
    // user typed.
    std::unique_ptr<TFrmPrincipal> naPaginaDoServidor()
    {
        AmbienteAssistente a;
        a.pastaPrograma = programa;
        a.destino = Destino{config, true};
        a.atrasoPassoMs = 0;
        auto w = std::make_unique<TFrmPrincipal>(a);
        w->show();
        w->next();
        w->opcaoServidor()->setChecked(true);
        w->next();
        w->opcaoPostgres()->setChecked(true);
        w->next();
        EXPECT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
        w->campoNovoBanco()->setText(QStringLiteral("nivo"));
        w->campoNovoUsuario()->setText(QStringLiteral("nivo"));
        w->campoNovaSenha()->setText(SenhaNova);
        return w;
    }
    void administrador(TFrmPrincipal& w, const nivotest::ServidorDebian& s, const QString& servidor,
                       const QString& usuario, const QString& senha)
    {
        w.campoAdmServidor()->setText(servidor);
        w.campoAdmPorta()->setText(QString::number(s.porta()));
        w.campoAdmUsuario()->setText(usuario);
        w.campoAdmSenha()->setText(senha);
    }
    // The manual's step on the server: the administrator gets a password,
    // typed twice at psql's prompt.
    void darSenhaAoAdministrador(const nivotest::ServidorDebian& s)
    {
        QString saida;
        const QByteArray digitado = (SenhaAdministrador + QLatin1Char('\n')).toUtf8();
        ASSERT_EQ(s.comoDono(QStringLiteral("psql"), {QStringLiteral("-c"), QStringLiteral("\\password postgres")},
                             digitado + digitado, &saida),
                  0)
            << saida.toStdString();
    }
    std::unique_ptr<db::Database> comoAdministrador(const nivotest::ServidorDebian& s)
    {
        return db::Database::abrirPostgres({QStringLiteral("localhost"), s.porta(), QStringLiteral("postgres"),
                                            QStringLiteral("postgres"), SenhaAdministrador});
    }
    QString logErros() const
    {
        QStringList r;
        for (const logerros::Linha& l : logerros::ler(QDir(pasta.path()).filePath(logerros::NomeArquivo)))
            r << l.mensagem;
        return r.join(QLatin1Char('\n'));
    }

    QTemporaryDir pasta;
    QString programa;
    QString config;
};

// From a fresh Debian server to a working office database by the manual: the
// socket refused by peer authentication and the missing password are told in
// Portuguese with the step that gives the administrator a password; after
// that step the page, with localhost, makes the database, and nivo's data
// module opens it with the new user.
TEST_F(ServidorDebian, DoServidorRecemInstaladoAoBancoDoEscritorioPeloManual)
{
    nivotest::ServidorDebian s;
    if (!s.ok())
        GTEST_SKIP() << "servidor como o do Debian: " << s.motivo().toStdString();
    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = naPaginaDoServidor();

    // The socket folder, the administrator postgres, no password.
    administrador(*w, s, s.soquete(), QStringLiteral("postgres"), QString());
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
    ASSERT_EQ(r.mensagens().size(), 1) << r.textos().join(QLatin1Char('|')).toStdString();
    const QString peer = r.mensagens().first();
    EXPECT_TRUE(peer.startsWith(QStringLiteral("Erro ao proceder esta configuração:\nO assistente não conseguiu entrar "
                                               "no servidor como administrador. Não foi possível conectar ao servidor "
                                               "PostgreSQL %1:%2 (banco postgres, usuário postgres): pelo soquete "
                                               "local, o servidor só aceita o usuário postgres para o usuário do "
                                               "sistema de mesmo nome")
                                    .arg(s.soquete())
                                    .arg(s.porta())))
        << peer.toStdString();
    EXPECT_TRUE(peer.contains(passoSenhaDoAdministrador())) << peer.toStdString();
    EXPECT_FALSE(peer.contains(QStringLiteral("Peer authentication failed"))) << peer.toStdString();
    EXPECT_TRUE(logErros().contains(QStringLiteral("Peer authentication failed for user \"postgres\"")))
        << logErros().toStdString();

    // localhost without a password: the server asks one that does not exist yet.
    r.limparRegistro();
    administrador(*w, s, QStringLiteral("localhost"), QStringLiteral("postgres"), QString());
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().first().contains(QStringLiteral("o servidor pede a senha do usuário postgres e nenhuma "
                                                              "senha foi informada")))
        << r.mensagens().first().toStdString();
    EXPECT_TRUE(r.mensagens().first().contains(passoSenhaDoAdministrador())) << r.mensagens().first().toStdString();
    EXPECT_FALSE(QFile::exists(config));

    // The manual's step, in a terminal of the server, then the page again.
    darSenhaAoAdministrador(s);
    r.limparRegistro();
    administrador(*w, s, QStringLiteral("localhost"), QStringLiteral("postgres"), SenhaAdministrador);
    w->next();
    ASSERT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->campoAdmSenha()->text().isEmpty());
    instalarDialogos(nullptr);

    // nivo on this computer opens the office database with the new user.
    OpcoesDm o;
    o.pastaPrograma = programa;
    o.aliasBanco = AliasPadrao;
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{config, QString()};
    {
        TdmDados dm(o);
        ASSERT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
        EXPECT_TRUE(dm.banco().ehPostgres());
        EXPECT_EQ(dm.banco().valor(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("nivo"));
        dm.TblConfiguracoes->open();
        dm.TblConfiguracoes->first();
        EXPECT_FALSE(dm.TblConfiguracoes->isEmpty());
    }
    // The server keeps the new user's password as a SCRAM verifier; neither
    // password is in the server's log or in LogErros.txt.
    auto adm = comoAdministrador(s);
    EXPECT_TRUE(adm->valor(QStringLiteral("SELECT rolpassword LIKE 'SCRAM-SHA-256$%' FROM pg_authid WHERE "
                                          "rolname = 'nivo'"))
                    .toBool());
    const QString logServidor = s.log();
    for (const QString& senha : {SenhaNova, SenhaAdministrador}) {
        EXPECT_FALSE(logServidor.contains(senha)) << senha.toStdString();
        EXPECT_FALSE(logErros().contains(senha)) << senha.toStdString();
    }
}

// The user's creation fails (an administrator without the right to create
// users) on a server that logs every statement: the wizard says what failed,
// not to restore a copy; the password is in neither log; nothing is left on
// the server; the technician's next step (the superuser) makes it to the end,
// and that run leaves no password in the logs either.
TEST_F(ServidorDebian, UsuarioQueNaoPodeSerCriadoNaoDeixaASenhaEmNenhumLog)
{
    nivotest::ServidorDebian s({QStringLiteral("-c log_statement=all"),
                                QStringLiteral("-c log_min_error_statement=info"),
                                QStringLiteral("-c log_min_messages=info")});
    if (!s.ok())
        GTEST_SKIP() << "servidor como o do Debian: " << s.motivo().toStdString();
    darSenhaAoAdministrador(s);
    // An administrator who may create databases but not users.
    {
        auto adm = comoAdministrador(s);
        adm->executar(QStringLiteral("CREATE ROLE gerente LOGIN CREATEDB PASSWORD 'Gerente 1'"));
    }

    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = naPaginaDoServidor();
    administrador(*w, s, QStringLiteral("localhost"), QStringLiteral("gerente"), QStringLiteral("Gerente 1"));
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
    ASSERT_EQ(r.mensagens().size(), 1) << r.textos().join(QLatin1Char('|')).toStdString();
    const QString m = r.mensagens().first();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Erro ao proceder esta configuração:\nO usuário nivo não pôde ser criado "
                                            "no servidor: o administrador gerente não tem permissão para isso (criar "
                                            "usuários: CREATEROLE). Informe um administrador que a tenha")))
        << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("Nada foi criado no servidor."))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("restaure"), Qt::CaseInsensitive)) << m.toStdString();
    EXPECT_TRUE(logErros().contains(QStringLiteral("O usuário nivo não pôde ser criado no servidor")))
        << logErros().toStdString();
    EXPECT_TRUE(s.log().contains(QStringLiteral("permission denied to create role"))) << s.log().toStdString();
    EXPECT_FALSE(s.log().contains(SenhaNova));
    EXPECT_FALSE(logErros().contains(SenhaNova)) << logErros().toStdString();
    {
        auto adm = comoAdministrador(s);
        EXPECT_FALSE(adm->valor(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = 'nivo'")).isValid());
        EXPECT_FALSE(adm->valor(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = 'nivo'")).isValid());
    }
    EXPECT_FALSE(QFile::exists(config));

    // The superuser instead: done, and the new user logs in with its password.
    r.limparRegistro();
    administrador(*w, s, QStringLiteral("localhost"), QStringLiteral("postgres"), SenhaAdministrador);
    w->next();
    ASSERT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
    instalarDialogos(nullptr);
    auto nivo = db::Database::abrirPostgres(
        {QStringLiteral("localhost"), s.porta(), QStringLiteral("nivo"), QStringLiteral("nivo"), SenhaNova});
    EXPECT_EQ(nivo->valor(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("nivo"));
    // The server logged the statements that set it (every one), not the password.
    const QString logServidor = s.log();
    EXPECT_TRUE(logServidor.contains(QStringLiteral("CREATE ROLE nivo LOGIN"))) << logServidor.toStdString();
    EXPECT_FALSE(logServidor.contains(SenhaNova));
    EXPECT_FALSE(logErros().contains(SenhaNova));
}

} // namespace
