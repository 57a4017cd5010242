// The network set-up wizard driven as an administrator would, offscreen, with
// its configuration file, program folder and key file in temporary folders.
#include "modelo/configuracao_banco.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "netwizard/assistente_regras.h"
#include "netwizard/janela.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/os/segredos.h"
#include "tests/support/pg.h"
#include "tests/support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace diraroduzu;

namespace {

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Assistente : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        programa = pasta.filePath(QStringLiteral("Nivo/"));
        QDir().mkpath(programa);
        config = pasta.filePath(QStringLiteral("config/nivo/motor.ini"));
        segredos::definirCaminhoChave(pasta.filePath(QStringLiteral("config/nivo/chave-segredos")));
    }
    void TearDown() override { segredos::definirCaminhoChave(QString()); }

    std::unique_ptr<TFrmPrincipal> novo(bool gravaSenha = true)
    {
        AmbienteAssistente a;
        a.pastaPrograma = programa;
        a.destino = Destino{config, gravaSenha};
        a.atrasoPassoMs = 0;
        auto w = std::make_unique<TFrmPrincipal>(a);
        w->show();
        return w;
    }

    QTemporaryDir pasta;
    QString programa;
    QString config;
};

TEST(AssistenteRegras, PastaDoServidorETabelaDoCliente)
{
    EXPECT_EQ(entradaServidorLocal(QStringLiteral("/opt/Sistemas/Nivo/")).pasta,
              QStringLiteral("/opt/Sistemas/Nivo/Banco"));
    EXPECT_EQ(entradaServidorLocal(QStringLiteral("/opt/Sistemas/Nivo")).pasta,
              QStringLiteral("/opt/Sistemas/Nivo/Banco"));
    EXPECT_EQ(entradaServidorLocal(QStringLiteral("/opt/Sistemas/Nivo/")).tipo, configbanco::TipoBanco::SQLite);

    const auto c =
        entradaCliente({QStringLiteral(" SRV01 "), 5432, QStringLiteral("nivo"), QStringLiteral("nivo"), {}}, true);
    EXPECT_EQ(c.tipo, configbanco::TipoBanco::PostgreSQL);
    EXPECT_EQ(c.servidor, QStringLiteral("SRV01"));
    EXPECT_EQ(c.porta, 5432);
    EXPECT_TRUE(c.senhaArmazenada.isEmpty());
}

TEST(AssistenteRegras, ValoresDigitadosConferidos)
{
    struct Caso {
        const char* porta;
        bool aceita;
    };
    for (const Caso& c : {Caso{"5432", true}, Caso{"1", true}, Caso{"65535", true}, Caso{"0", false},
                          Caso{"65536", false}, Caso{"abc", false}, Caso{"", false}, Caso{"-1", false}}) {
        int p = 0;
        EXPECT_EQ(validarPorta(QString::fromLatin1(c.porta), &p).isEmpty(), c.aceita) << c.porta;
    }
    for (const char* bom : {"nivo", "Nivo_2", "a"})
        EXPECT_TRUE(nomeValido(QString::fromLatin1(bom))) << bom;
    for (const char* ruim : {"", "2nivo", "ni vo", "nivo;drop", "nivo\"x", "é"})
        EXPECT_FALSE(nomeValido(QString::fromUtf8(ruim))) << ruim;
    EXPECT_EQ(validarServidor({QStringLiteral("srv; rm"), 5432, QStringLiteral("nivo"), QStringLiteral("nivo"), {}}),
              QStringLiteral("O nome do servidor \"srv; rm\" não é válido"));
    EXPECT_EQ(validarServidor(
                  {QStringLiteral("/pasta/que/nao/existe"), 5432, QStringLiteral("nivo"), QStringLiteral("nivo"), {}}),
              QStringLiteral("A pasta /pasta/que/nao/existe não existe"));
    EXPECT_EQ(validarServidor({QStringLiteral("SRV01"), 5432, {}, QStringLiteral("nivo"), {}}),
              QStringLiteral("Informe todos os campos"));
}

TEST_F(Assistente, FuncaoSemEscolhaFicaNaPagina)
{
    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = novo();
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgP2);
    EXPECT_EQ(w->progresso()->value(), 10);
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgP2);
    EXPECT_TRUE(r.mostrou(QStringLiteral("Selecione uma opção")));
    EXPECT_EQ(w->progresso()->value(), 10);
    instalarDialogos(nullptr);
}

// The page that asks for the computer's role says, before anything is
// written, which file the set-up goes to and whom it serves: run as root, the
// system's file for every user of the machine.
TEST_F(Assistente, DizOndeGravaAntesDeGravar)
{
    struct Caso {
        bool gravaSenha;
        const char* trecho;
    };
    for (const Caso& c : {Caso{false, "todos os usuários deste computador"}, Caso{true, "só para o seu usuário"}}) {
        nivotest::Roteiro r;
        instalarDialogos(&r);
        auto w = novo(c.gravaSenha);
        w->next();
        ASSERT_EQ(w->currentId(), TFrmPrincipal::PgP2);
        ASSERT_NE(w->avisoDestino(), nullptr);
        EXPECT_TRUE(w->avisoDestino()->isVisible());
        EXPECT_TRUE(w->avisoDestino()->text().contains(config)) << w->avisoDestino()->text().toStdString();
        EXPECT_TRUE(w->avisoDestino()->text().contains(QString::fromUtf8(c.trecho)))
            << w->avisoDestino()->text().toStdString();
        EXPECT_FALSE(QFile::exists(config));
        instalarDialogos(nullptr);
    }
}

TEST_F(Assistente, ServidorDeUmComputadorUsaAPastaBanco)
{
    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = novo();
    w->next();
    w->opcaoServidor()->setChecked(true);
    w->next();
    EXPECT_EQ(w->progresso()->value(), 20);
    EXPECT_TRUE(w->ehServidor());
    ASSERT_EQ(w->currentId(), TFrmPrincipal::PgP10);
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgP10);
    EXPECT_TRUE(r.mostrou(QStringLiteral("Selecione uma opção")));
    w->opcaoPastaLocal()->setChecked(true);
    w->next();
    ASSERT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->progresso()->value(), 100);
    instalarDialogos(nullptr);

    // The alias names the folder Banco under the program folder, and a new
    // database with its settings row is there.
    const auto local = configbanco::resolver(AliasPadrao, programa, {config, QString()});
    EXPECT_EQ(local.tipo, configbanco::TipoBanco::SQLite);
    EXPECT_EQ(local.pasta, QDir::cleanPath(programa + QStringLiteral("Banco")));
    EXPECT_TRUE(QFile::exists(local.arquivo()));
    EXPECT_EQ(QFile(config).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // The data folder is the user's alone.
    EXPECT_EQ(QFileInfo(local.pasta).permissions() & 0x0077, QFileDevice::Permissions());

    // A second run replaces the alias, and nothing provisional is left behind.
    auto w2 = novo();
    w2->next();
    w2->opcaoServidor()->setChecked(true);
    w2->next();
    w2->opcaoPastaLocal()->setChecked(true);
    w2->next();
    EXPECT_EQ(w2->currentId(), TFrmPrincipal::PgServidor);
    EXPECT_EQ(QDir(QFileInfo(config).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".novo")),
              QStringList());
}

TEST_F(Assistente, ConexaoQueFalhaDeixaAConfiguracaoAnterior)
{
    // A configuration the office had before.
    QDir().mkpath(QFileInfo(config).path());
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Nivo]\nTipo=SQLite\nPasta=/srv/nivo/Banco\n\n[Outro]\nTipo=SQLite\nPasta=/srv/outro\n");
    }
    const QByteArray antes = conteudo(config);
    QTemporaryDir semServidor; // a socket folder where no server listens

    nivotest::Roteiro r;
    instalarDialogos(&r);
    auto w = novo();
    w->next();
    w->opcaoCliente()->setChecked(true);
    w->next();
    w->next();
    ASSERT_EQ(w->currentId(), TFrmPrincipal::PgCliente);
    EXPECT_EQ(w->progresso()->value(), 40);

    w->campoServidor()->setEditText(QString());
    w->next();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Informe todos os campos")));
    w->campoServidor()->setEditText(semServidor.path());
    w->campoPorta()->setText(QStringLiteral("70000"));
    w->next();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Informe uma porta entre 1 e 65535")));
    w->campoPorta()->setText(QStringLiteral("5432"));
    w->campoSenha()->setText(QStringLiteral("segredo"));
    r.limparRegistro();
    logerros::definirPastas(pasta.path(), pasta.path());
    w->next();
    EXPECT_EQ(w->currentId(), TFrmPrincipal::PgCliente);
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().first().startsWith(QStringLiteral("Houve um erro ao proceder esta configuração")));
    // The reason, in Portuguese, on the screen and in the error log.
    const QString motivo = QStringLiteral("o servidor não responde (desligado, endereço ou porta errados, ou rede fora "
                                          "do ar)");
    EXPECT_TRUE(r.mensagens().first().contains(motivo)) << r.mensagens().first().toStdString();
    QStringList log;
    for (const logerros::Linha& l : logerros::ler(QDir(pasta.path()).filePath(logerros::NomeArquivo)))
        log << l.mensagem;
    logerros::definirPastas(QString(), QString());
    EXPECT_EQ(log.filter(motivo).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("segredo")));
    EXPECT_EQ(w->progresso()->value(), 40);
    instalarDialogos(nullptr);

    EXPECT_EQ(conteudo(config), antes);
    EXPECT_EQ(QDir(QFileInfo(config).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("motor")),
              QStringList{QStringLiteral("motor.ini")});
}

TEST_F(Assistente, ServidorPostgresEClienteAbremOMesmoBanco)
{
    if (!nivotest::pgDisponivel())
        GTEST_SKIP() << "sem servidor PostgreSQL de teste";
    const nivotest::ServidorPg pg = nivotest::servidorPg();
    const QString sufixo = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString banco = QStringLiteral("assist_") + sufixo;
    const QString papel = QStringLiteral("papel_") + sufixo;

    {
        nivotest::Roteiro r;
        instalarDialogos(&r);
        auto w = novo();
        w->next();
        w->opcaoServidor()->setChecked(true);
        w->next();
        w->opcaoPostgres()->setChecked(true);
        w->next();
        ASSERT_EQ(w->currentId(), TFrmPrincipal::PgPostgres);
        EXPECT_EQ(w->progresso()->value(), 40);
        w->campoAdmServidor()->setText(pg.host);
        w->campoAdmPorta()->setText(QString::number(pg.porta));
        w->campoAdmUsuario()->setText(pg.usuario);
        w->campoNovoBanco()->setText(banco);
        w->campoNovoUsuario()->setText(papel);
        w->campoNovaSenha()->setText(QStringLiteral("s3nh'a"));
        w->next();
        ASSERT_EQ(w->currentId(), TFrmPrincipal::PgServidor) << r.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->progresso()->value(), 100);
        instalarDialogos(nullptr);
    }
    // The password is stored encrypted, never in clear.
    const QByteArray texto = conteudo(config);
    EXPECT_FALSE(texto.contains("s3nh"));
    EXPECT_TRUE(texto.contains("nivo1:"));

    // A client station set up by the wizard opens that database with nivo's
    // data module and reads the settings row.
    const QString configCliente = pasta.filePath(QStringLiteral("cliente/motor.ini"));
    {
        nivotest::Roteiro r;
        instalarDialogos(&r);
        AmbienteAssistente a;
        a.pastaPrograma = programa;
        a.destino = Destino{configCliente, true};
        a.atrasoPassoMs = 0;
        TFrmPrincipal w(a);
        w.show();
        w.next();
        w.opcaoCliente()->setChecked(true);
        w.next();
        w.next();
        w.campoServidor()->setEditText(pg.host);
        w.campoPorta()->setText(QString::number(pg.porta));
        w.campoBanco()->setText(banco);
        w.campoUsuario()->setText(papel);
        w.campoSenha()->setText(QStringLiteral("s3nh'a"));
        w.next();
        ASSERT_EQ(w.currentId(), TFrmPrincipal::PgFinalCliente) << r.textos().join(QLatin1Char('|')).toStdString();
        instalarDialogos(nullptr);
    }
    {
        OpcoesDm o;
        o.pastaPrograma = programa;
        o.aliasBanco = AliasPadrao;
        o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{configCliente, QString()};
        TdmDados dm(o);
        ASSERT_TRUE(dm.conectado()) << dm.erroConexao().toStdString();
        EXPECT_TRUE(dm.banco().ehPostgres());
        dm.TblConfiguracoes->open();
        dm.TblConfiguracoes->first();
        EXPECT_FALSE(dm.TblConfiguracoes->isEmpty());
    }
    // The role owns the database it got.
    {
        auto adm = db::Database::abrirPostgres({pg.host, pg.porta, QStringLiteral("postgres"), pg.usuario, {}});
        EXPECT_EQ(
            adm->valor(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?"), {banco})
                .toString(),
            papel);
        adm->executar(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(banco));
        adm->executar(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(papel));
    }
}

} // namespace
