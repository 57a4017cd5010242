// The error log: an error that escapes a slot, a timer or an event handler
// lands in LogErros.txt (and nothing is shown); before the main window shows,
// it is shown instead. The file's rows, their widths, and where the file goes.
#include "core/erros_registro.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/falha_conexao.h"
#include "tests/core/inicio/apoio.h"
#include "tests/support/disco_cheio.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ErrosTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        logerros::definirPastas(m_programa.path(), m_dados.path());
        erros::instalarRegistraErro();
    }
    void TearDown() override
    {
        erros::definirTratador({});
        QFile::setPermissions(m_programa.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        inicioteste::restaurarPastasDoLog();
    }
    QString arquivoPrograma() const { return QDir(m_programa.path()).filePath(QStringLiteral("LogErros.txt")); }
    QString arquivoDados() const { return QDir(m_dados.path()).filePath(QStringLiteral("LogErros.txt")); }

    QTemporaryDir m_programa;
    QTemporaryDir m_dados;
};

TEST_F(ErrosTeste, ErroNumSlotVaiParaOLog)
{
    nivotest::Roteiro r; // nothing may be shown
    QWidget janela;
    janela.setObjectName(QStringLiteral("FrmAlugueis"));
    auto* edit = new QLineEdit(&janela);
    edit->setObjectName(QStringLiteral("Edit1"));
    auto* botao = new QPushButton(QStringLiteral("Pagar"), &janela);
    botao->setObjectName(QStringLiteral("Button1"));
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(edit);
    layout->addWidget(botao);
    QObject::connect(botao, &QPushButton::clicked, [] { throw std::runtime_error("Falha ao gravar o pagamento"); });
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    edit->setFocus();

    ASSERT_FALSE(QFile::exists(arquivoPrograma()));
    // A real click: the event goes through the application object.
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(arquivoPrograma()));
    auto linhas = logerros::ler(arquivoPrograma());
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).form, QStringLiteral("FrmAlugueis"));
    EXPECT_EQ(linhas.at(0).mensagem, QStringLiteral("Falha ao gravar o pagamento"));
    EXPECT_EQ(linhas.at(0).dataHora.size(), 19); // dd/mm/yyyy hh:mm:ss
    EXPECT_EQ(linhas.at(0).dataHora.mid(2, 1), QStringLiteral("/"));

    // A timer's slot, and a database error with its detail: a second row.
    QTimer::singleShot(0, [] {
        throw db::Erro(db::TipoErro::Comando, QStringLiteral("Erro na consulta."), QStringLiteral("no such table: x"));
    });
    QTest::qWait(50);
    linhas = logerros::ler(arquivoPrograma());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas.at(1).mensagem.startsWith(QStringLiteral("Erro na consulta.")))
        << linhas.at(1).mensagem.toStdString();
    EXPECT_TRUE(linhas.at(1).mensagem.contains(QStringLiteral("no such table: x")));
    EXPECT_TRUE(r.textos().isEmpty());
    EXPECT_TRUE(janela.isVisible()); // the program goes on
}

TEST_F(ErrosTeste, VetoSilenciosoNaoEErro)
{
    QTimer::singleShot(0, [] { db::abortar(); });
    QTest::qWait(30);
    EXPECT_FALSE(QFile::exists(arquivoPrograma()));
}

TEST_F(ErrosTeste, AntesDaJanelaPrincipalOErroEMostrado)
{
    erros::definirTratador({});
    nivotest::Roteiro r;
    QTimer::singleShot(0, [] { throw std::runtime_error("Arquivo de configuração ilegível"); });
    QTest::qWait(30);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Arquivo de configuração ilegível")});
    EXPECT_FALSE(QFile::exists(arquivoPrograma()));
}

// The message is kept whole, however long: a connection failure's "what to
// do" comes after the reason, past the 255th character. The window's and the
// control's names keep their widths.
TEST_F(ErrosTeste, MensagemLongaGuardadaInteira)
{
    db::ConfigPostgres c;
    c.host = QStringLiteral("servidor-do-escritorio.imobiliaria.local");
    c.porta = 5432;
    c.banco = QStringLiteral("imobiliaria_centro");
    c.usuario = QStringLiteral("recepcao");
    const QString conexao = db::mensagemFalhaConexao(
        c, QStringLiteral("connection to server at \"servidor-do-escritorio.imobiliaria.local\" (192.168.0.10), port "
                          "5432 failed: no pg_hba.conf entry for host \"192.168.0.22\", user \"recepcao\""));
    ASSERT_GT(conexao.size(), 300) << conexao.toStdString();
    ASSERT_TRUE(conexao.endsWith(QStringLiteral("pg_hba.conf do servidor."))) << conexao.toStdString();
    const QString longa = QString(5000, QLatin1Char('x')) + QStringLiteral(" fim");
    ASSERT_TRUE(logerros::registrar(QString(50, QLatin1Char('F')), QStringLiteral("Edit\"1"), longa));
    ASSERT_TRUE(logerros::registrar(QString(), QString(), QStringLiteral("linha 1\nlinha 2, com \"aspas\"")));
    RegistraErro(conexao);
    const auto linhas = logerros::ler(arquivoPrograma());
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas.at(0).mensagem, longa);
    EXPECT_EQ(linhas.at(0).form, QString(40, QLatin1Char('F')));
    EXPECT_EQ(linhas.at(0).controle, QStringLiteral("Edit\"1"));
    EXPECT_TRUE(linhas.at(1).form.isEmpty());
    EXPECT_EQ(linhas.at(1).mensagem, QStringLiteral("linha 1 linha 2, com \"aspas\""));
    EXPECT_EQ(linhas.at(2).mensagem, conexao);
    // One line per row in the file.
    EXPECT_EQ(nivotest::lerArquivo(arquivoPrograma()).count('\n'), 3);
}

TEST_F(ErrosTeste, LogCriadoPrivadoQualquerQueSejaAUmask)
{
    const mode_t anterior = ::umask(022);
    const bool gravou = logerros::registrar(QStringLiteral("FrmDimob"), QString(), QStringLiteral("falha"));
    ::umask(anterior);
    ASSERT_TRUE(gravou);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivoPrograma()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "o log cita o que os usuários digitaram";
}

TEST_F(ErrosTeste, PastaDoProgramaSemEscritaUsaAPastaDeDados)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "como root toda pasta aceita escrita";
    ASSERT_TRUE(QFile::setPermissions(m_programa.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(logerros::arquivo(), arquivoDados());
    RegistraErro(QStringLiteral("sem escrita"));
    EXPECT_FALSE(QFile::exists(arquivoPrograma()));
    const auto linhas = logerros::ler(arquivoDados());
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).mensagem, QStringLiteral("sem escrita"));
}

TEST_F(ErrosTeste, PastaDoProgramaInacessivelUsaAPastaDeDados)
{
    // A program folder that cannot exist (its parent is a file).
    const QString arquivo = QDir(m_programa.path()).filePath(QStringLiteral("arquivo"));
    nivotest::escreverArquivo(arquivo, "x");
    logerros::definirPastas(arquivo + QStringLiteral("/programa"), m_dados.path());
    EXPECT_EQ(logerros::arquivo(), arquivoDados());
    RegistraErro(QStringLiteral("sem pasta"));
    const auto linhas = logerros::ler(arquivoDados());
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).mensagem, QStringLiteral("sem pasta"));
}

TEST_F(ErrosTeste, ArquivoDoProgramaSemEscritaUsaAPastaDeDados)
{
    nivotest::escreverArquivo(arquivoPrograma(), "");
    if (::geteuid() == 0)
        GTEST_SKIP() << "como root todo arquivo aceita escrita";
    ASSERT_TRUE(QFile::setPermissions(arquivoPrograma(), QFile::ReadOwner));
    EXPECT_EQ(logerros::arquivo(), arquivoDados());
}

// A row that does not fit on a full disk is taken back: once space returns,
// the next row is stored whole and read back, not glued to a fragment, at
// every size around the row's end. A fragment left by a program that stopped
// mid-row does not swallow the next row either.
TEST_F(ErrosTeste, LinhaRecusadaPeloDiscoCheioNaoDeixaPedaco)
{
    const QString log = arquivoPrograma();
    const logerros::Linha primeira{QStringLiteral("17/12/2026 08:00:00"), QStringLiteral("FrmCaixa"),
                                   QStringLiteral("Edit1"), QStringLiteral("primeira")};
    const logerros::Linha recusada{QStringLiteral("17/12/2026 08:00:01"), QStringLiteral("FrmLotes"),
                                   QStringLiteral("DBGrid1"), QString(200, QLatin1Char('r'))};
    const logerros::Linha depois{QStringLiteral("17/12/2026 08:00:02"), QStringLiteral("FrmAlugueis"),
                                 QStringLiteral("Edit2"), QStringLiteral("depois do disco cheio")};
    const qint64 tamanhoRecusada = (logerros::formatar(recusada) + QLatin1Char('\n')).toUtf8().size();
    for (const qint64 falta : {tamanhoRecusada, tamanhoRecusada - 1, qint64(100), qint64(2), qint64(1)}) {
        SCOPED_TRACE(testing::Message() << "faltam " << falta << " bytes");
        QFile::remove(log);
        ASSERT_TRUE(logerros::registrarEm(log, primeira));
        const QByteArray antes = nivotest::lerArquivo(log);
        {
            nivotest::LimiteDeTamanho disco{rlim_t(antes.size() + tamanhoRecusada - falta)};
            EXPECT_FALSE(logerros::registrarEm(log, recusada));
        }
        EXPECT_EQ(nivotest::lerArquivo(log), antes) << "the fragment is taken back";
        ASSERT_TRUE(logerros::registrarEm(log, depois));
        const auto linhas = logerros::ler(log);
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas.at(0).mensagem, QStringLiteral("primeira"));
        EXPECT_EQ(linhas.at(1).mensagem, QStringLiteral("depois do disco cheio"));
        EXPECT_EQ(linhas.at(1).form, QStringLiteral("FrmAlugueis"));
    }

    // A row cut short by a program that stopped while writing it.
    QFile::remove(log);
    ASSERT_TRUE(logerros::registrarEm(log, primeira));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\"17/12/2026 08:00:01\",\"FrmLo");
    }
    ASSERT_TRUE(logerros::registrarEm(log, depois));
    const auto linhas = logerros::ler(log);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1).mensagem, QStringLiteral("depois do disco cheio"));
}

TEST(LinhaDoLog, IdaEVolta)
{
    const logerros::Linha l{QStringLiteral("15/12/2026 10:20:30"), QStringLiteral("FrmCaixa"),
                            QStringLiteral("DBGrid1"), QStringLiteral("Valor \"1,50\" inválido")};
    const QString texto = logerros::formatar(l);
    EXPECT_EQ(texto,
              QStringLiteral("\"15/12/2026 10:20:30\",\"FrmCaixa\",\"DBGrid1\",\"Valor \"\"1,50\"\" inválido\""));
    logerros::Linha volta;
    ASSERT_TRUE(logerros::interpretar(texto, &volta));
    EXPECT_EQ(volta.mensagem, l.mensagem);
    EXPECT_EQ(volta.controle, l.controle);
    for (const char* ruim : {"", "\"a\",\"b\"", "a,b,c,d", "\"a\",\"b\",\"c\",\"d", "\"a\",\"b\",\"c\",\"d\",\"e\""})
        EXPECT_FALSE(logerros::interpretar(QString::fromLatin1(ruim), nullptr)) << ruim;
}

} // namespace
