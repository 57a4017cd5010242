// The e-mail the agency sends with a boleto: the account of `CfgEmail`, the
// two-line HTML body, the attachment "Boleto.PDF", and the billing form's
// failure mark. Rules without a window; the form is TFrmEnviarRmail (email.h).
#pragma once

#include "platform/net/smtp.h"

#include <QtCore/QStringList>
#include <functional>
#include <optional>

namespace db {
class Table;
}

namespace email {

// The name the attachment has in the message, whatever the file's own name.
inline const QString NomeAnexo = QStringLiteral("Boleto.PDF");

// The body's first line: a fixed HTML header declaring Portuguese and
// windows-1252, a centred paragraph with a white non-breaking space and two
// line breaks.
QString cabecalhoHtml();
// The whole body: the header line, CR LF, then the clerk's lines joined into
// one line with "<br>" (three lines give two "<br>").
QString corpoHtml(const QStringList& linhas);
// The lines of a memo's text as the form holds them: "\r\n" or "\n" between
// lines, a final line break not making an empty last line.
QStringList linhasDoTexto(const QString& texto);

// The account row of `CfgEmail` (its first row).
struct ContaEmail {
    QString smtp;
    int porta = 0;
    QString usuario;
    QString senhaArmazenada; // as stored (encrypted, or a clear value of an older version)
    QString mensagem;        // the default body
    // "Permitir envio sem criptografia": plain SMTP when the server offers no
    // STARTTLS (the password then goes in clear). Off by default.
    bool permitirSemCriptografia = false;
};
// Reads the first row of the table object (opened when needed); nullopt
// when there is none. Throws db::Erro when it cannot be read.
std::optional<ContaEmail> lerConta(db::Table& tblCfgEmail);
// The SMTP account: host, port, user, the password decrypted for this
// connection only. TLS from the first byte on port 465, STARTTLS required on
// any other port unless the account allows sending without encryption.
// Throws segredos::ErroSegredo when it cannot be decrypted.
rede::ContaSmtp contaSmtp(const ContaEmail& conta);
// The message: from and sender `usuario`, to the addresses of the recipient
// box (separated by commas), the subject, the HTML body, and the file
// `anexo` as "Boleto.PDF" when it exists (no attachment otherwise).
rede::Email mensagem(const QString& usuario, const QString& destinatarios, const QString& assunto,
                     const QStringList& linhas, const QString& anexo);

// The billing form's failure mark (its MarcaFalhaEnvio), called after the
// sixth failed attempt. The billing form sets it while it exists; an empty
// function removes it.
void definirMarcaFalhaEnvio(std::function<void()> marca);
// Calls the mark when one is set.
void MarcaFalhaEnvio();

} // namespace email
