/*
 * Turns the account row and the typed text into what the SMTP layer needs. lerConta() copies the
 * row with the password still in its stored form, contaSmtp() recovers that password and picks the
 * connection security, and mensagem() builds the HTML mail. The failure mark is a callback held
 * for the whole run, so this code needs no knowledge of the form that registers it.
 */
#include "core/email_mensagem.h"

#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/os/segredos.h"

#include <QtCore/QFileInfo>

namespace email {

namespace {

std::function<void()>& marcaFalha()
{
    // A local static is built on first use, so registering a mark does not depend on the
    // initialisation order of other files.
    static std::function<void()> marca;
    return marca;
}

} // namespace

QString cabecalhoHtml()
{
    // The charset named here must match the one mensagem() sets on the mail.
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Language\" content=\"pt-br\">"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>"
                          "<body><p align=\"center\"><font color=\"#FFFFFF\">&nbsp;</font><br><br>");
}

QString corpoHtml(const QStringList& linhas)
{
    return cabecalhoHtml() + QStringLiteral("\r\n") + linhas.join(QStringLiteral("<br>"));
}

QStringList linhasDoTexto(const QString& texto)
{
    QString t = texto;
    // The pairs go first; replacing single returns before them would double each line break.
    // "a\r\n\r\nb\r\n" ends as "a", "" and "b".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // split() would turn an empty text into one empty line.
    if (t.isEmpty())
        return {};
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

std::optional<ContaEmail> lerConta(db::Table& tbl)
{
    // The table is left open and on its first row; a db::Erro passes on to the caller.
    if (!tbl.active())
        tbl.open();
    tbl.first();
    if (tbl.isEmpty())
        return std::nullopt;
    ContaEmail c;
    c.smtp = tbl.campo(campos::CfgEmail::Smtp).asString().trimmed();
    c.porta = tbl.campo(campos::CfgEmail::Porta).asInteger();
    c.usuario = tbl.campo(campos::CfgEmail::Usuario).asString().trimmed();
    c.senhaArmazenada = tbl.campo(campos::CfgEmail::Senha).asString();
    c.mensagem = tbl.campo(campos::CfgEmail::Mensagem).asString();
    c.permitirSemCriptografia = tbl.campo(campos::CfgEmail::PermitirSemCriptografia).asBoolean();
    return c;
}

rede::ContaSmtp contaSmtp(const ContaEmail& conta)
{
    rede::ContaSmtp s;
    s.servidor = conta.smtp;
    s.porta = conta.porta;
    s.usuario = conta.usuario;
    s.senha = segredos::lerArmazenado(conta.senhaArmazenada);
    // Port 465 speaks TLS from the first byte, so STARTTLS does not apply there: with the
    // permission set, 587 gives StartTlsSeOferecido and 465 still gives PelaPorta.
    s.seguranca = conta.permitirSemCriptografia && conta.porta != 465 ? rede::SegurancaSmtp::StartTlsSeOferecido
                                                                      : rede::SegurancaSmtp::PelaPorta;
    return s;
}

rede::Email mensagem(const QString& usuario, const QString& destinatarios, const QString& assunto,
                     const QStringList& linhas, const QString& anexo)
{
    rede::Email e;
    e.remetenteNome = usuario;
    e.remetenteEndereco = usuario;
    e.destinatarios = rede::separarEnderecos(destinatarios);
    e.assunto = assunto;
    e.html = corpoHtml(linhas);
    e.charset = rede::Charset::Windows1252;
    // A path whose file has gone does not stop the mail; it leaves without attachment.
    if (!anexo.isEmpty() && QFileInfo(anexo).isFile()) {
        e.anexo = anexo;
        e.nomeAnexo = NomeAnexo;
        e.tipoAnexo = QStringLiteral("application/pdf");
    }
    return e;
}

void definirMarcaFalhaEnvio(std::function<void()> marca)
{
    marcaFalha() = std::move(marca);
}

void MarcaFalhaEnvio()
{
    // Calling an empty std::function would throw, so without a registered mark nothing happens.
    if (marcaFalha())
        marcaFalha()();
}

} // namespace email
