#include "tests/netwizard/servidor_debian.h"

#include "tests/support/pg_senha.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nivotest {

namespace {

// A TCP port of 127.0.0.1 nobody listens on now.
int portaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

} // namespace

ServidorDebian::ServidorDebian(const QStringList& opcoes)
{
    m_bin = pastaBinariosPostgres();
    if (m_bin.isEmpty()) {
        m_motivo = QStringLiteral("PostgreSQL (initdb) não instalado");
        return;
    }
    const bool root = ::geteuid() == 0;
    const passwd* pw = root ? ::getpwnam("postgres") : ::getpwuid(::geteuid());
    if (!pw) {
        m_motivo = QStringLiteral("sem o usuário postgres");
        return;
    }
    m_dono = QString::fromLocal8Bit(pw->pw_name);
    m_pasta = std::make_unique<QTemporaryDir>();
    const QString pasta = m_pasta->path();
    if (root && ::chown(QFile::encodeName(pasta).constData(), pw->pw_uid, pw->pw_gid) != 0) {
        m_motivo = QStringLiteral("chown da pasta do servidor");
        return;
    }
    QString saida;
    // As the package does (pg_createcluster): peer on the socket,
    // scram-sha-256 on TCP, no password for the administrator.
    if (comoDono(m_bin + QStringLiteral("/initdb"),
                 {QStringLiteral("-D"), pasta + QStringLiteral("/data"), QStringLiteral("-U"), m_dono,
                  QStringLiteral("--auth-local=peer"), QStringLiteral("--auth-host=scram-sha-256"),
                  QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")},
                 {}, &saida) != 0) {
        m_motivo = QStringLiteral("initdb: ") + saida.right(400);
        return;
    }
    for (int tentativa = 0; tentativa < 3 && !m_ok; ++tentativa) {
        m_porta = portaLivre();
        if (m_porta == 0) {
            m_motivo = QStringLiteral("sem porta TCP livre");
            return;
        }
        const QString o = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off %3")
                              .arg(QString::number(m_porta), pasta, opcoes.join(QLatin1Char(' ')));
        m_ok = comoDono(m_bin + QStringLiteral("/pg_ctl"),
                        {QStringLiteral("-D"), pasta + QStringLiteral("/data"), QStringLiteral("-l"),
                         pasta + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
                         QStringLiteral("60"), QStringLiteral("-o"), o, QStringLiteral("start")},
                        {}, &saida) == 0;
        if (!m_ok)
            m_motivo = QStringLiteral("pg_ctl start: ") + saida.right(400) + log().right(400);
    }
    if (m_ok && m_dono != QLatin1String("postgres")) {
        // Not root: the owner's role bears the test user's name; the package's
        // administrator `postgres` is a superuser without a password.
        if (comoDono(QStringLiteral("psql"),
                     {QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"),
                      QStringLiteral("CREATE ROLE postgres SUPERUSER LOGIN")},
                     {}, &saida) != 0) {
            m_ok = false;
            m_motivo = QStringLiteral("papel postgres: ") + saida;
        }
    }
}

ServidorDebian::~ServidorDebian()
{
    if (m_ok)
        comoDono(m_bin + QStringLiteral("/pg_ctl"),
                 {QStringLiteral("-D"), m_pasta->path() + QStringLiteral("/data"), QStringLiteral("-m"),
                  QStringLiteral("immediate"), QStringLiteral("stop")});
}

QString ServidorDebian::soquete() const
{
    return m_pasta ? m_pasta->path() : QString();
}

QString ServidorDebian::log() const
{
    QFile f(soquete() + QStringLiteral("/server.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList ServidorDebian::linhaComoDono(const QString& programa, const QStringList& argumentos) const
{
    // No controlling terminal: a password prompt reads its standard input.
    QStringList r{QStringLiteral("setsid"), QStringLiteral("--wait")};
    if (::geteuid() == 0)
        r << QStringLiteral("runuser") << QStringLiteral("-u") << m_dono << QStringLiteral("--");
    return r << programa << argumentos;
}

int ServidorDebian::comoDono(const QString& programa, const QStringList& argumentos, const QByteArray& entrada,
                             QString* saida) const
{
    QStringList linha = linhaComoDono(programa, argumentos);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"PGPASSWORD", "PGDATABASE", "PGUSER", "PGSERVICE", "PGPASSFILE"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("PGHOST"), soquete());
    env.insert(QStringLiteral("PGPORT"), QString::number(m_porta == 0 ? 5432 : m_porta));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(QDir::rootPath());
    p.start(linha.takeFirst(), linha);
    if (!p.waitForStarted(10000))
        return -1;
    if (!entrada.isEmpty())
        p.write(entrada);
    p.closeWriteChannel();
    const bool terminou = p.waitForFinished(120000);
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll()).simplified();
    if (!terminou || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

} // namespace nivotest
