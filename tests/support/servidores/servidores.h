// The test servers that run as separate programs (Debian's aiosmtpd and
// pyftpdlib under python3, openssl s_server) and a self-signed certificate.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <memory>

namespace nettest {

// The python3 that has Debian's packages.
QString python();
// The folder of this test's scripts.
QString pastaScripts();

// A program that prints "PRONTO <port>" when it accepts connections; stopped
// when this object goes.
class ServidorExterno {
public:
    ServidorExterno(const QString& programa, const QStringList& argumentos);
    ~ServidorExterno();
    bool pronto() const { return m_porta > 0; }
    int porta() const { return m_porta; }
    // What the program said on its error output (for a failed start).
    QString erros() const;

private:
    std::unique_ptr<QProcess> m_processo;
    int m_porta = 0;
};

// A certificate for 127.0.0.1 signed by itself, made with the openssl tool.
struct Certificado {
    QString cert;
    QString chave;
    bool ok = false;
};
Certificado criarCertificado(const QTemporaryDir& pasta);

// A port on 127.0.0.1 where nothing listens (just freed).
int portaFechada();

// Waits until something accepts connections on 127.0.0.1:porta.
bool aguardarPorta(int porta, int ms);

} // namespace nettest
