// The single-instance hand-over between real processes, each test in a runtime
// folder of its own (so an instance running on the machine is never met), and
// the private folder the socket lives in.
#include "platform/os/instancia_unica.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>

namespace {

QString nomeUnico()
{
    return QStringLiteral("NIVOTESTE") + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// A private runtime folder of the test (QTemporaryDir makes it 0700).
struct Execucao {
    QTemporaryDir pasta;
    QProcessEnvironment ambiente() const
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
        return env;
    }
};

// Starts the helper in the runtime folder given and waits for its first line.
bool iniciar(QProcess& p, const QString& nome, QByteArray* linha, const Execucao& execucao)
{
    p.setProcessEnvironment(execucao.ambiente());
    p.start(QStringLiteral(AUX_INSTANCIA), {nome});
    if (!p.waitForStarted(10000))
        return false;
    while (!p.canReadLine())
        if (!p.waitForReadyRead(10000))
            break;
    *linha = p.readLine().trimmed();
    return true;
}

} // namespace

TEST(InstanciaUnica, SegundaInicioPedeParaMostrarETerminaComZero)
{
    const Execucao ex;
    const QString nome = nomeUnico();
    QProcess primeira;
    QByteArray linha;
    ASSERT_TRUE(iniciar(primeira, nome, &linha, ex));
    ASSERT_EQ(linha, "PRIMEIRA");
    // The socket is in the private runtime folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(ex.pasta.path()).filePath(nome)));

    QProcess segunda;
    QByteArray linha2;
    ASSERT_TRUE(iniciar(segunda, nome, &linha2, ex));
    ASSERT_TRUE(segunda.waitForFinished(10000));
    EXPECT_EQ(linha2, "SEGUNDA");
    EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segunda.exitCode(), 0);

    // The running instance was asked to come forward.
    if (!primeira.canReadLine())
        primeira.waitForReadyRead(5000);
    EXPECT_EQ(primeira.readLine().trimmed(), "MOSTRAR");
    primeira.kill();
    primeira.waitForFinished();
}

TEST(InstanciaUnica, SoqueteDeixadoPorQuedaNaoImpedeNovoInicio)
{
    const Execucao ex;
    const QString nome = nomeUnico();
    QProcess quebrada;
    QByteArray linha;
    ASSERT_TRUE(iniciar(quebrada, nome, &linha, ex));
    ASSERT_EQ(linha, "PRIMEIRA");
    // A crash: the socket file stays behind. Only a child seen running is signalled.
    const qint64 pid = quebrada.processId();
    ASSERT_EQ(quebrada.state(), QProcess::Running);
    ASSERT_GT(pid, 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    quebrada.waitForFinished();

    QProcess nova;
    ASSERT_TRUE(iniciar(nova, nome, &linha, ex));
    EXPECT_EQ(linha, "PRIMEIRA");
    nova.kill();
    nova.waitForFinished();
}

TEST(InstanciaUnica, NomesDiferentesNaoSeEnxergam)
{
    const Execucao ex;
    QProcess a, b;
    QByteArray la, lb;
    ASSERT_TRUE(iniciar(a, nomeUnico(), &la, ex));
    ASSERT_TRUE(iniciar(b, nomeUnico(), &lb, ex));
    EXPECT_EQ(la, "PRIMEIRA");
    EXPECT_EQ(lb, "PRIMEIRA");
    a.kill();
    b.kill();
    a.waitForFinished();
    b.waitForFinished();
}

// An instance running in another runtime folder (a person's nivo on the same
// machine) is not met: the program under test does not hand over and end.
TEST(InstanciaUnica, OutraPastaDeExecucaoNaoSeEnxerga)
{
    const Execucao pessoa, teste;
    const QString nome = nomeUnico();
    QProcess a, b;
    QByteArray la, lb;
    ASSERT_TRUE(iniciar(a, nome, &la, pessoa));
    ASSERT_TRUE(iniciar(b, nome, &lb, teste));
    EXPECT_EQ(la, "PRIMEIRA");
    EXPECT_EQ(lb, "PRIMEIRA");
    EXPECT_FALSE(b.waitForFinished(300));
    a.kill();
    b.kill();
    a.waitForFinished();
    b.waitForFinished();
}

// Sets an environment variable for one scope.
class Variavel {
public:
    Variavel(const char* nome, const QByteArray& valor) : m_nome(nome), m_antes(qgetenv(nome))
    {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
    ~Variavel()
    {
        if (m_antes.isNull())
            qunsetenv(m_nome);
        else
            qputenv(m_nome, m_antes);
    }

private:
    const char* m_nome;
    QByteArray m_antes;
};

int modo(const QString& pasta)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pasta).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

TEST(InstanciaUnica, PastaDeExecucaoPrivada)
{
    QTemporaryDir cache;
    const Variavel xdgCache("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString reserva = QDir(cache.path()).filePath(QStringLiteral("nivo-run"));

    // A private XDG_RUNTIME_DIR is the place.
    QTemporaryDir privada;
    {
        const Variavel xdg("XDG_RUNTIME_DIR", QFile::encodeName(privada.path()));
        EXPECT_EQ(pastaDeExecucao(), QDir::cleanPath(privada.path()));
        const InstanciaUnica i(QStringLiteral("NIVOAPP"));
        EXPECT_EQ(i.nomeDoSocket(), QDir(privada.path()).filePath(QStringLiteral("NIVOAPP")));
    }
    // One others may enter, a relative one, a missing one or none: the
    // user's own 0700 folder under the cache folder.
    QTemporaryDir aberta;
    ASSERT_EQ(::chmod(QFile::encodeName(aberta.path()).constData(), 0777), 0);
    const QByteArray recusadas[] = {QFile::encodeName(aberta.path()), QByteArray("relativa/run"),
                                    QFile::encodeName(privada.filePath(QStringLiteral("nao-existe"))), QByteArray()};
    for (const QByteArray& valor : recusadas) {
        const Variavel xdg("XDG_RUNTIME_DIR", valor);
        EXPECT_EQ(pastaDeExecucao(), reserva) << valor.constData();
        EXPECT_EQ(modo(reserva), 0700);
    }
    // Found wider than private, it is made private again.
    ASSERT_EQ(::chmod(QFile::encodeName(reserva).constData(), 0755), 0);
    const Variavel xdg("XDG_RUNTIME_DIR", QByteArray());
    EXPECT_EQ(pastaDeExecucao(), reserva);
    EXPECT_EQ(modo(reserva), 0700);
}
