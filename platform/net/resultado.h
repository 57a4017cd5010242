// What every network operation of the suite returns, the options they share and
// the small interface through which a running operation reports progress and
// learns that it was cancelled.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace rede {

// The honest outcome of one operation. `mensagem` is Brazilian Portuguese and
// ready to show to the clerk; it never holds a password.
struct Resultado {
    bool ok = false;
    bool cancelado = false; // cancelled by the caller (ok is false)
    QString mensagem;       // empty on success
    long codigo = 0;        // last HTTP status, or the last SMTP/FTP reply code
    qint64 bytes = 0;       // bytes received (download) or sent (upload, mail)
    int tentativas = 0;     // attempts made (mail)
    QByteArray dados;       // the body, for baixarTexto

    explicit operator bool() const { return ok; }
    static Resultado sucesso()
    {
        Resultado r;
        r.ok = true;
        return r;
    }
    static Resultado falha(const QString& mensagem)
    {
        Resultado r;
        r.mensagem = mensagem;
        return r;
    }
};

// Limits shared by every protocol.
struct OpcoesConexao {
    // Connecting, including the TLS handshake.
    int conexaoSegundos = 20;
    // A transfer that moves less than one byte per second for this long, or a
    // server that does not answer a command for this long, is given up.
    int semDadosSegundos = 30;
    // The whole operation; 0 is no limit.
    int totalSegundos = 0;
    // PEM file of the certificate authorities to trust instead of the system's
    // store (a private authority); empty uses the system's. The server's
    // certificate and name are always verified when TLS is used.
    QString arquivoCA;
};

// The running operation's side of the conversation with its caller. The blocking
// functions accept a null pointer (nothing reported, never cancelled). They call
// it from the thread they run on.
class Controle {
public:
    virtual ~Controle() = default;
    // Checked at least once a second during a transfer; true aborts it.
    virtual bool cancelado() const { return false; }
    // Bytes done so far and the total (0 while unknown).
    virtual void progresso(qint64 feito, qint64 total) {}
    // An attempt begins; `numero` counts from 0.
    virtual void tentativa(int numero) {}
};

} // namespace rede

Q_DECLARE_METATYPE(rede::Resultado)
