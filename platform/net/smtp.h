// Sending one e-mail (an HTML text and one attachment) through the agency's
// SMTP account, with libcurl's MIME composition. Blocking; run it through
// rede::Tarefa to keep the window alive.
#pragma once

#include "platform/net/resultado.h"

#include <QtCore/QStringList>

namespace rede {

// How the connection is protected. The account's password and the message
// never travel in clear unless the account allows it explicitly:
// - `PelaPorta` (the default): port 465 is TLS from the first byte; any other
//   port starts in plain text and must switch to TLS (STARTTLS): a server that
//   does not offer it is refused before anything of the account is sent.
// - `TlsImplicito`, `StartTlsObrigatorio`: that mode whatever the port.
// - `StartTlsSeOferecido`: STARTTLS when the server offers it, else plain text
//   (the password in clear): only for an account set to allow sending without
//   encryption.
// - `Nenhuma`: plain text always.
// Whenever TLS is used the certificate is checked.
enum class SegurancaSmtp { PelaPorta, TlsImplicito, StartTlsObrigatorio, StartTlsSeOferecido, Nenhuma };

struct ContaSmtp {
    QString servidor; // host name or address
    int porta = 587;
    QString usuario; // empty: no authentication
    QString senha;   // used for this connection only; never logged or shown
    SegurancaSmtp seguranca = SegurancaSmtp::PelaPorta;
    OpcoesConexao conexao = [] {
        OpcoesConexao o;
        o.totalSegundos = 120;
        return o;
    }();
};

enum class Charset { Windows1252, Utf8 };

struct Email {
    QString remetenteNome; // may be empty
    QString remetenteEndereco;
    QStringList destinatarios; // one address each (see separarEnderecos)
    QString assunto;
    QString html; // the exact body, sent as text/html
    Charset charset = Charset::Windows1252;
    QString anexo;     // path of the file to attach; empty: none
    QString nomeAnexo; // its name in the message; empty: the file's own name
    QString tipoAnexo; // MIME type; empty: from the name (".pdf" → application/pdf)
};

// Splits the text of a recipient box ("a@x.com, b@y.com; c@z.com") into
// addresses, dropping empty pieces.
QStringList separarEnderecos(const QString& texto);

// Sends `email`, making up to `tentativas` attempts in a row (each attempt is
// reported through Controle::tentativa, counting from 0; `pausaMs` between
// them). The result counts the attempts made; on failure its message is the
// last attempt's reason, with the server's reply when there was one. A named
// attachment that cannot be read fails the attempt (the caller leaves `anexo`
// empty to send without one).
Resultado enviarEmail(const ContaSmtp& conta, const Email& email, int tentativas = 1, Controle* controle = nullptr,
                      int pausaMs = 0);

} // namespace rede
