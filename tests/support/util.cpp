#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <gtest/gtest.h>

namespace nivotest {

void escreverArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "não abriu " << caminho.toStdString();
        return {};
    }
    return f.readAll();
}

QString pastaFonte()
{
    const QByteArray d = qgetenv("NIVO_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(NIVO_SOURCE_DIR_PADRAO) : QString::fromLocal8Bit(d);
}

QString pastaFixtures()
{
    // The shared fixtures sit beside the repository, read-only.
    const QByteArray d = qgetenv("NIVO_FIXTURES_DIR");
    if (!d.isEmpty())
        return QString::fromLocal8Bit(d);
    return QDir(pastaFonte()).filePath(QStringLiteral("tests/fixtures"));
}

QByteArray executar(const QString& programa, const QStringList& argumentos, int* codigo, int esperaMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(esperaMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "tempo esgotado: " << programa.toStdString();
    }
    if (codigo)
        *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

} // namespace nivotest
