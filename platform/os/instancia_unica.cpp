#include "platform/os/instancia_unica.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr QByteArrayView Pedido = "MOSTRAR\n";

// A folder (not a link) of this user that no one else may read, write or enter.
bool pastaPrivada(const QString& caminho)
{
    struct stat st {};
    if (caminho.isEmpty() || ::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}
} // namespace

QString pastaDeExecucao()
{
    const QString xdg = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(xdg) && pastaPrivada(xdg))
        return QDir::cleanPath(xdg);

    QString cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
    if (!QDir::isAbsolutePath(cache))
        cache = QDir::home().filePath(QStringLiteral(".cache"));
    const QString pasta = QDir(cache).filePath(QStringLiteral("nivo-run"));
    QDir().mkpath(pasta);
    struct stat st {};
    const QByteArray nativo = QFile::encodeName(pasta);
    if (::lstat(nativo.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
        ::chmod(nativo.constData(), 0700);
    return pastaPrivada(pasta) ? pasta : QString();
}

InstanciaUnica::InstanciaUnica(const QString& nome, QObject* parent) : QObject(parent)
{
    const QString pasta = pastaDeExecucao();
    // Without a private folder: a per-user name in Qt's default place; the
    // guard still works, only less shielded.
    m_nomeSocket = pasta.isEmpty() ? nome + QLatin1Char('-') + QString::number(::getuid()) : QDir(pasta).filePath(nome);
}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::avisarInstanciaExistente()
{
    QLocalSocket s;
    s.connectToServer(m_nomeSocket);
    if (!s.waitForConnected(1500))
        return false;
    s.write(Pedido.data(), Pedido.size());
    s.waitForBytesWritten(1500);
    // Wait for the running instance to acknowledge, so the request is not lost
    // when this process ends at once.
    s.waitForReadyRead(1500);
    s.disconnectFromServer();
    return true;
}

bool InstanciaUnica::iniciar()
{
    // The lock makes the check-then-listen of two simultaneous starts sequential.
    const QString trava = m_nomeSocket.contains(QLatin1Char('/'))
                              ? m_nomeSocket + QStringLiteral(".lock")
                              : QDir::temp().filePath(m_nomeSocket + QStringLiteral(".lock"));
    m_trava = std::make_unique<QLockFile>(trava);
    m_trava->setStaleLockTime(0);
    if (!m_trava->tryLock(5000))
        return !avisarInstanciaExistente();

    if (avisarInstanciaExistente()) {
        m_trava->unlock();
        return false;
    }
    // Nobody answered: a socket file left by a crash must not block this start.
    QLocalServer::removeServer(m_nomeSocket);
    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(m_nomeSocket)) {
        m_trava->unlock();
        return true; // no single-instance guard this time, but the program still runs
    }
    connect(m_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::aoConectar);
    m_trava->unlock();
    return true;
}

void InstanciaUnica::aoConectar()
{
    while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            const QByteArray dados = s->readAll();
            if (dados.contains(QByteArrayView("MOSTRAR"))) {
                s->write("OK\n");
                s->flush();
                Q_EMIT pedidoParaMostrar();
            }
        });
    }
}
