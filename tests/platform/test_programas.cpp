// Each program of the suite starts offscreen and closes cleanly on a termination
// request; the updater ends by itself.
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace {

QProcessEnvironment ambiente(const QTemporaryDir& home)
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    // A runtime folder of the test's own: a nivo someone runs on this machine
    // never takes the program's start over.
    const QString execucao = home.filePath(QStringLiteral("run"));
    QDir().mkpath(execucao);
    QFile::setPermissions(execucao, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao);
    return env;
}

// Sends SIGTERM only to the child this test started and still sees running:
// a finished child reports pid 0, and kill(0) would reach the whole test run.
void termina(QProcess& p)
{
    const qint64 pid = p.processId();
    if (p.state() == QProcess::Running && pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
}

void iniciaEFechaComSigterm(const char* programa)
{
    QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(ambiente(home));
    p.start(QString::fromLocal8Bit(programa), {});
    ASSERT_TRUE(p.waitForStarted(10000)) << programa;
    // Still running after a moment: it did not crash at start.
    EXPECT_FALSE(p.waitForFinished(1500))
        << programa << " terminou sozinho: " << p.readAllStandardError().toStdString();
    termina(p);
    ASSERT_TRUE(p.waitForFinished(15000)) << programa;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << programa;
    EXPECT_EQ(p.exitCode(), 0) << programa;
}

// Nivo runs from a copy in a folder of its own: its first start creates the
// data folder Banco under the program folder, which must not land in the
// build tree. Closing makes the day's safety copy under the home folder.
TEST(Programas, NivoIniciaEFecha)
{
    QTemporaryDir home;
    QTemporaryDir pasta;
    const QString nivo = pasta.filePath(QStringLiteral("nivo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAMA_NIVO), nivo));
    QProcess p;
    p.setProcessEnvironment(ambiente(home));
    p.start(nivo, {});
    ASSERT_TRUE(p.waitForStarted(10000));
    EXPECT_FALSE(p.waitForFinished(1500)) << "nivo terminou sozinho: " << p.readAllStandardError().toStdString();
    termina(p);
    ASSERT_TRUE(p.waitForFinished(15000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("Banco/nivo.sqlite3"))));
    // The day's copy, in the folder of that database.
    const QString dia =
        home.filePath(QStringLiteral("Temp/Nivo/") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    const QStringList bancos = QDir(dia).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(bancos.size(), 1) << dia.toStdString();
    EXPECT_TRUE(bancos.first().endsWith(QStringLiteral("_Banco"))) << bancos.first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(dia).filePath(bancos.first() + QStringLiteral("/nivo.sqlite3"))));
}
// Salvex opens the agency's database like Nivo (the default data folder Banco
// under the program folder): it too runs from a copy outside the build tree.
TEST(Programas, SalvexIniciaEFecha)
{
    QTemporaryDir pasta;
    const QString salvex = pasta.filePath(QStringLiteral("salvex"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAMA_SALVEX), salvex));
    iniciaEFechaComSigterm(salvex.toLocal8Bit().constData());
}
TEST(Programas, DiraroduzuIniciaEFecha)
{
    iniciaEFechaComSigterm(PROGRAMA_DIRARODUZU);
}

TEST(Programas, MigrelTerminaSozinho)
{
    QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(ambiente(home));
    p.start(QStringLiteral(PROGRAMA_MIGREL), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}

} // namespace
