#include "tests/support/pg_senha.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <pwd.h>
#include <unistd.h>

namespace nivotest {

QString pastaBinariosPostgres()
{
    QStringList versoes = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator c;
    c.setNumericMode(true);
    std::sort(versoes.begin(), versoes.end(), c);
    for (auto it = versoes.crbegin(); it != versoes.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable())
            return bin;
    }
    return {};
}

ServidorPgComSenha::ServidorPgComSenha(const QString& senha) : m_senha(senha)
{
    m_bin = pastaBinariosPostgres();
    if (m_bin.isEmpty()) {
        m_motivo = QStringLiteral("PostgreSQL (initdb) não instalado");
        return;
    }
    m_pasta = std::make_unique<QTemporaryDir>();
    const bool root = ::geteuid() == 0;
    const passwd* pw = root ? ::getpwnam("postgres") : ::getpwuid(::geteuid());
    if (!pw) {
        m_motivo = QStringLiteral("sem o usuário postgres");
        return;
    }
    m_usuario = QString::fromLocal8Bit(pw->pw_name);
    const QString pasta = m_pasta->path();
    const QString arquivoSenha = pasta + QStringLiteral("/senha");
    {
        QFile f(arquivoSenha);
        if (!f.open(QIODevice::WriteOnly) || f.write(senha.toUtf8() + '\n') < 0) {
            m_motivo = QStringLiteral("arquivo de senha");
            return;
        }
    }
    if (root) {
        if (::chown(QFile::encodeName(pasta).constData(), pw->pw_uid, pw->pw_gid) != 0 ||
            ::chown(QFile::encodeName(arquivoSenha).constData(), pw->pw_uid, pw->pw_gid) != 0) {
            m_motivo = QStringLiteral("chown da pasta do servidor");
            return;
        }
    }
    QString saida;
    if (!rodar(m_bin + QStringLiteral("/initdb"),
               {QStringLiteral("-D"), pasta + QStringLiteral("/data"), QStringLiteral("-U"), m_usuario,
                QStringLiteral("--auth=scram-sha-256"), QStringLiteral("--pwfile=") + arquivoSenha,
                QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")},
               &saida)) {
        m_motivo = QStringLiteral("initdb: ") + saida;
        return;
    }
    if (!rodar(m_bin + QStringLiteral("/pg_ctl"),
               {QStringLiteral("-D"), pasta + QStringLiteral("/data"), QStringLiteral("-l"),
                pasta + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                QStringLiteral("-o"), QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off").arg(pasta),
                QStringLiteral("start")},
               &saida)) {
        m_motivo = QStringLiteral("pg_ctl start: ") + saida;
        return;
    }
    m_ok = true;
}

ServidorPgComSenha::~ServidorPgComSenha()
{
    if (m_ok)
        rodar(m_bin + QStringLiteral("/pg_ctl"),
              {QStringLiteral("-D"), m_pasta->path() + QStringLiteral("/data"), QStringLiteral("-m"),
               QStringLiteral("immediate"), QStringLiteral("stop")});
}

QString ServidorPgComSenha::host() const
{
    return m_pasta ? m_pasta->path() : QString();
}

QStringList ServidorPgComSenha::comoDono(const QString& programa, const QStringList& argumentos) const
{
    if (::geteuid() != 0)
        return QStringList{programa} + argumentos;
    return QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), m_usuario, QStringLiteral("--"), programa} +
           argumentos;
}

bool ServidorPgComSenha::rodar(const QString& programa, const QStringList& argumentos, QString* saida) const
{
    QStringList linha = comoDono(programa, argumentos);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(linha.takeFirst(), linha);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll()).simplified().right(400);
    return ok;
}

} // namespace nivotest
