/*
 * Runs a Python mail server as a child process and reads back the messages it leaves as JSON files
 * in a temporary folder. The constructor blocks until the script announces its port, and the
 * destructor stops the process.
 */
#include "servidor_smtp.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QTcpServer>

namespace exptest {

namespace {

QString python()
{
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

ServidorSmtp::ServidorSmtp(const QString& usuario, const QString& senha) : m_processo(std::make_unique<QProcess>())
{
    m_processo->start(python(), {QStringLiteral(SERVIDOR_SMTP), m_caixa.path(), QStringLiteral("--usuario"), usuario,
                                 QStringLiteral("--senha"), senha});
    if (!m_processo->waitForStarted(10000))
        return;
    // Output is gathered across reads, as the ready line may arrive in pieces.
    QByteArray saida;
    const QDeadlineTimer prazo(20000);
    while (!prazo.hasExpired() && m_processo->state() == QProcess::Running) {
        m_processo->waitForReadyRead(100);
        saida += m_processo->readAllStandardOutput();
        const qsizetype i = saida.indexOf("PRONTO ");
        const qsizetype fim = i >= 0 ? saida.indexOf('\n', i) : -1;
        if (fim > i) {
            // For "PRONTO 2525" and a newline, i is 0 and fim is 11, so the 4 characters from
            // position 7 give 2525.
            m_porta = saida.mid(i + 7, fim - i - 7).trimmed().toInt();
            return;
        }
    }
}

ServidorSmtp::~ServidorSmtp()
{
    if (m_processo->state() != QProcess::NotRunning) {
        m_processo->terminate();
        // A process that ignores the polite request for five seconds is killed.
        if (!m_processo->waitForFinished(5000)) {
            m_processo->kill();
            m_processo->waitForFinished(5000);
        }
    }
}

QString ServidorSmtp::erros() const
{
    // Reading empties the buffer, so a second call returns only newer text.
    return QString::fromLocal8Bit(m_processo->readAllStandardError());
}

QList<QJsonObject> ServidorSmtp::recebidas() const
{
    QList<QJsonObject> lista;
    const QDir pasta(m_caixa.path());
    // Sorted by file name, so the order of the list rests on how the script names its files.
    for (const QString& n : pasta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            lista << QJsonDocument::fromJson(f.readAll()).object();
    }
    return lista;
}

QByteArray dadosParte(const QJsonObject& parte)
{
    return QByteArray::fromBase64(parte.value(QStringLiteral("dados")).toString().toLatin1());
}

int portaFechada()
{
    QTcpServer s;
    // Port 0 lets the system pick a free port; once closed, nothing listens there unless another
    // process takes it.
    s.listen(QHostAddress::LocalHost, 0);
    const int porta = s.serverPort();
    s.close();
    return porta;
}

} // namespace exptest
