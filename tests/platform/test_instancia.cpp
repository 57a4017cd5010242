// The single-instance hand-over between real processes.
#include <QtCore/QProcess>
#include <QtCore/QUuid>
#include <gtest/gtest.h>
#include <csignal>

namespace {

QString nomeUnico()
{
    return QStringLiteral("NIVOTESTE") + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// Starts the helper and waits for its first line.
bool iniciar(QProcess& p, const QString& nome, QByteArray* linha)
{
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
    const QString nome = nomeUnico();
    QProcess primeira;
    QByteArray linha;
    ASSERT_TRUE(iniciar(primeira, nome, &linha));
    ASSERT_EQ(linha, "PRIMEIRA");

    QProcess segunda;
    QByteArray linha2;
    ASSERT_TRUE(iniciar(segunda, nome, &linha2));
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
    const QString nome = nomeUnico();
    QProcess quebrada;
    QByteArray linha;
    ASSERT_TRUE(iniciar(quebrada, nome, &linha));
    ASSERT_EQ(linha, "PRIMEIRA");
    // A crash: the socket file stays behind. Only a child seen running is signalled.
    const qint64 pid = quebrada.processId();
    ASSERT_EQ(quebrada.state(), QProcess::Running);
    ASSERT_GT(pid, 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    quebrada.waitForFinished();

    QProcess nova;
    ASSERT_TRUE(iniciar(nova, nome, &linha));
    EXPECT_EQ(linha, "PRIMEIRA");
    nova.kill();
    nova.waitForFinished();
}

TEST(InstanciaUnica, NomesDiferentesNaoSeEnxergam)
{
    QProcess a, b;
    QByteArray la, lb;
    ASSERT_TRUE(iniciar(a, nomeUnico(), &la));
    ASSERT_TRUE(iniciar(b, nomeUnico(), &lb));
    EXPECT_EQ(la, "PRIMEIRA");
    EXPECT_EQ(lb, "PRIMEIRA");
    a.kill();
    b.kill();
    a.waitForFinished();
    b.waitForFinished();
}
