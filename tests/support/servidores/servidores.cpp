#include "tests/support/servidores/servidores.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace nettest {

QString python()
{
    // Debian's interpreter, where apt puts aiosmtpd and pyftpdlib, before any
    // other python3 on the PATH.
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QString pastaScripts()
{
    return QStringLiteral(PASTA_TESTE_NET);
}

ServidorExterno::ServidorExterno(const QString& programa, const QStringList& argumentos)
    : m_processo(std::make_unique<QProcess>())
{
    m_processo->setProcessChannelMode(QProcess::SeparateChannels);
    m_processo->start(programa, argumentos);
    if (!m_processo->waitForStarted(10000))
        return;
    QByteArray saida;
    const QDeadlineTimer prazo(20000);
    while (!prazo.hasExpired() && m_processo->state() == QProcess::Running) {
        m_processo->waitForReadyRead(100);
        saida += m_processo->readAllStandardOutput();
        const qsizetype i = saida.indexOf("PRONTO ");
        if (i >= 0 && saida.indexOf('\n', i) > i) {
            m_porta = saida.mid(i + 7, saida.indexOf('\n', i) - i - 7).trimmed().toInt();
            return;
        }
    }
}

ServidorExterno::~ServidorExterno()
{
    if (m_processo->state() != QProcess::NotRunning) {
        m_processo->terminate();
        if (!m_processo->waitForFinished(5000)) {
            m_processo->kill();
            m_processo->waitForFinished(5000);
        }
    }
}

QString ServidorExterno::erros() const
{
    return QString::fromLocal8Bit(m_processo->readAllStandardError());
}

Certificado criarCertificado(const QTemporaryDir& pasta)
{
    Certificado c;
    c.cert = pasta.filePath(QStringLiteral("cert.pem"));
    c.chave = pasta.filePath(QStringLiteral("chave.pem"));
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), c.chave, QStringLiteral("-out"), c.cert, QStringLiteral("-days"),
             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")});
    c.ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return c;
}

int portaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int porta = s.serverPort();
    s.close();
    return porta;
}

bool aguardarPorta(int porta, int ms)
{
    const QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(porta));
        if (s.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace nettest
