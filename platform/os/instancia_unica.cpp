#include "platform/os/instancia_unica.h"

#include <QtCore/QDir>
#include <QtCore/QLockFile>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <unistd.h>

namespace {
constexpr QByteArrayView Pedido = "MOSTRAR\n";
}

InstanciaUnica::InstanciaUnica(const QString& nome, QObject* parent)
    : QObject(parent), m_nomeSocket(nome + QLatin1Char('-') + QString::number(::getuid()))
{}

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
    m_trava = std::make_unique<QLockFile>(QDir::temp().filePath(m_nomeSocket + QStringLiteral(".lock")));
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

