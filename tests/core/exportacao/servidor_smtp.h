// The mail tests' SMTP server: Debian's aiosmtpd running the network tests'
// script on 127.0.0.1, keeping each message it accepts as a JSON file
// (envelope, headers, decoded parts) in a folder.
#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <memory>

namespace exptest {

class ServidorSmtp {
public:
    ServidorSmtp(const QString& usuario, const QString& senha);
    ~ServidorSmtp();
    bool pronto() const { return m_porta > 0; }
    int porta() const { return m_porta; }
    QString erros() const;
    // The messages accepted so far, in order.
    QList<QJsonObject> recebidas() const;

private:
    QTemporaryDir m_caixa;
    std::unique_ptr<QProcess> m_processo;
    int m_porta = 0;
};

// The decoded bytes of a part of a received message.
QByteArray dadosParte(const QJsonObject& parte);
// A port on 127.0.0.1 where nothing listens.
int portaFechada();

} // namespace exptest
