/*
 * Checks an account and a message, builds the SMTP session and MIME parts with libcurl, and sends
 * them, repeating on failure. enviarEmail runs the loop of attempts; each pass calls umaTentativa,
 * which starts from nothing with a new handle, new headers and a new Message-ID. The small helpers
 * before it turn user text into header-ready bytes. Failures travel back as a Resultado, whose
 * cancelado flag also stops the loop.
 */
#include "platform/net/smtp.h"

#include "platform/net/sessao_curl.h"
#include "platform/os/relogio.h"
#include "platform/text/win1252.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QUrl>

namespace rede {
namespace {

using interno::SessaoCurl;
using interno::UsoTls;

// Header text cannot carry line breaks (they would start new headers).
QString semQuebras(const QString& texto)
{
    QString t = texto;
    for (QChar& c : t)
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0))
            c = u' ';
    return t;
}

bool enderecoValido(const QString& e)
{
    static const QRegularExpression re(QStringLiteral(R"(^[^\s<>()\[\],;:"\\@]+@[^\s<>()\[\],;:"\\@]+$)"));
    return re.match(e).hasMatch();
}

// Accepts printable ASCII from space to "~"; an empty text counts as ASCII.
bool soAscii(const QString& t)
{
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// RFC 2047 encoded words (UTF-8, base64) for a header text that is not plain
// ASCII; each word carries at most 45 bytes so that it stays under 76 columns.
QByteArray palavrasCodificadas(const QString& texto)
{
    QByteArray saida;
    QByteArray pedaco;
    auto fechar = [&] {
        if (pedaco.isEmpty())
            return;
        // Adjacent encoded words must be separated by white space, which the reader's mail program
        // drops when it joins them.
        if (!saida.isEmpty())
            saida += ' ';
        // 45 bytes become 60 base64 characters, and the 12 around them make 72.
        saida += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    // Walks whole code points rather than UTF-16 units, because each encoded word has to decode on
    // its own and a character must not be split between two. With 23 letters "é" (46 bytes), the
    // first word takes 22 of them (44 bytes) and the second takes the last.
    for (char32_t cp : texto.toUcs4()) {
        const QByteArray b = QString::fromUcs4(&cp, 1).toUtf8();
        if (pedaco.size() + b.size() > 45)
            fechar();
        pedaco += b;
    }
    fechar();
    return saida;
}

QByteArray textoCabecalho(const QString& texto)
{
    // Breaks are replaced before the ASCII test, so a stray tab in a plain subject does not force
    // it into encoded words.
    const QString t = semQuebras(texto);
    return soAscii(t) ? t.toLatin1() : palavrasCodificadas(t);
}

// Builds a From value: the bare address when the name is blank, otherwise the name followed by the
// address in angle brackets.
QByteArray caixaPostal(const QString& nome, const QString& endereco)
{
    const QString n = semQuebras(nome).trimmed();
    if (n.isEmpty())
        return endereco.toLatin1();
    QByteArray exibido;
    if (soAscii(n)) {
        QString q = n;
        // Backslashes are doubled first; in the other order, the ones added before the quotes
        // would be doubled too. The name Ana "Bia" becomes "Ana \"Bia\"".
        q.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        exibido = '"' + q.toLatin1() + '"';
    } else {
        // Encoded words stay outside quotes, since inside a quoted string they would be shown
        // undecoded.
        exibido = palavrasCodificadas(n);
    }
    return exibido + " <" + endereco.toLatin1() + '>';
}

QByteArray tipoPorNome(const QString& nome)
{
    static const QHash<QString, QByteArray> tipos = {
        {QStringLiteral("pdf"), "application/pdf"}, {QStringLiteral("txt"), "text/plain"},
        {QStringLiteral("htm"), "text/html"},       {QStringLiteral("html"), "text/html"},
        {QStringLiteral("xml"), "application/xml"}, {QStringLiteral("zip"), "application/zip"},
        {QStringLiteral("png"), "image/png"},       {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"},     {QStringLiteral("csv"), "text/csv"},
        {QStringLiteral("rtf"), "application/rtf"},
    };
    // Only the last extension counts, in any letter case: "nota.PDF" is application/pdf, while
    // "a.tar.gz" is looked up as "gz" and falls back to the generic type.
    return tipos.value(QFileInfo(nome).suffix().toLower(), "application/octet-stream");
}

// The attachment's name as it goes into the header's quoted parameter.
QByteArray nomeSeguro(const QString& nome)
{
    QString n = semQuebras(nome);
    n.remove(u'"').remove(u'\\');
    return n.trimmed().toUtf8();
}

// Owns a libcurl string list. libcurl keeps just the pointer when such a list is set as an option,
// so the owner must last until the transfer is over. The item's text is copied, which lets callers
// pass temporaries.
struct Lista {
    curl_slist* l = nullptr;
    ~Lista() { curl_slist_free_all(l); }
    void mais(const QByteArray& item) { l = curl_slist_append(l, item.constData()); }
};

struct Mime {
    curl_mime* m = nullptr;
    ~Mime() { curl_mime_free(m); }
};

// Makes one complete attempt. Everything that can be checked locally is checked first, so a bad
// setting, address or attachment fails with its own message before any connection is opened.
Resultado umaTentativa(const ContaSmtp& conta, const Email& email, Controle* controle)
{
    if (conta.servidor.trimmed().isEmpty())
        return Resultado::falha(QStringLiteral("O servidor de e-mail (SMTP) não está configurado."));
    if (conta.porta <= 0 || conta.porta > 65535)
        return Resultado::falha(QStringLiteral("A porta do servidor de e-mail é inválida: %1.").arg(conta.porta));
    const QString remetente = email.remetenteEndereco.trimmed();
    if (!enderecoValido(remetente))
        return Resultado::falha(
            QStringLiteral("O endereço do remetente é inválido: \"%1\".").arg(semQuebras(remetente)));
    QStringList destinos;
    for (const QString& d : email.destinatarios) {
        const QString e = d.trimmed();
        // Blank entries are skipped, but one malformed address fails the whole attempt instead of
        // sending to the rest.
        if (e.isEmpty())
            continue;
        if (!enderecoValido(e))
            return Resultado::falha(QStringLiteral("Endereço de destinatário inválido: \"%1\".").arg(semQuebras(e)));
        destinos << e;
    }
    if (destinos.isEmpty())
        return Resultado::falha(QStringLiteral("Nenhum destinatário informado."));
    if (!email.anexo.isEmpty()) {
        const QFileInfo fi(email.anexo);
        if (!fi.isFile() || !fi.isReadable())
            return Resultado::falha(
                QStringLiteral("O anexo %1 não foi encontrado.").arg(QDir::toNativeSeparators(email.anexo)));
    }

    bool implicito = false;
    UsoTls uso = UsoTls::Obrigatorio;
    // Settles two things: whether TLS starts with the connection (smtps) and, if not, how strongly
    // STARTTLS is asked for. PelaPorta with port 465 gives smtps; with 587 it gives smtp, with
    // `uso` left at Obrigatorio.
    switch (conta.seguranca) {
    case SegurancaSmtp::PelaPorta:
        implicito = conta.porta == 465;
        break;
    case SegurancaSmtp::TlsImplicito:
        implicito = true;
        break;
    case SegurancaSmtp::StartTlsSeOferecido:
        uso = UsoTls::SeOferecido;
        break;
    case SegurancaSmtp::StartTlsObrigatorio:
        break;
    case SegurancaSmtp::Nenhuma:
        uso = UsoTls::Nenhum;
        break;
    }
    QUrl url;
    url.setScheme(implicito ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(conta.servidor.trimmed());
    url.setPort(conta.porta);
    if (!url.isValid())
        return Resultado::falha(QStringLiteral("O endereço do servidor de e-mail é inválido: %1.").arg(conta.servidor));

    // Declared before the session so that they outlive the easy handle.
    Lista rcpt;
    Lista cabecalhos;
    Mime mime;
    SessaoCurl s(QStringLiteral("%1:%2").arg(url.host()).arg(conta.porta), controle);
    if (!s.valida())
        return Resultado::falha(QStringLiteral("Não foi possível iniciar o envio do e-mail."));
    s.configurar(conta.conexao, true);
    // With smtps the connection is already encrypted, so no STARTTLS is requested on top of it.
    s.configurarConversa(implicito ? UsoTls::Nenhum : uso);
    CURL* h = s.h();
    const QByteArray endereco = url.toEncoded();
    curl_easy_setopt(h, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");

    if (!conta.usuario.isEmpty()) {
        // libcurl keeps its own copy; ours is wiped at once.
        QByteArray usuario = conta.usuario.toUtf8();
        QByteArray senha = conta.senha.toUtf8();
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
        senha.fill('\0');
    }
    const QByteArray de = '<' + remetente.toLatin1() + '>';
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, de.constData());
    for (const QString& d : destinos)
        rcpt.mais('<' + d.toLatin1() + '>');
    // The server delivers to this envelope list; the To header below is only what the reader sees.
    // Both come from `destinos`, so they agree.
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.l);

    QByteArray dominio = remetente.section(u'@', 1).toLatin1();
    // Milliseconds and 64 random bits, both in base 36, keep identifiers apart even for messages
    // built in the same millisecond.
    const QByteArray id = QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36) + '.' +
                          QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    cabecalhos.mais("Date: " + relogio::agora().toString(Qt::RFC2822Date).toLatin1());
    cabecalhos.mais("From: " + caixaPostal(email.remetenteNome, remetente));
    cabecalhos.mais("To: " + destinos.join(QStringLiteral(", ")).toLatin1());
    cabecalhos.mais("Subject: " + textoCabecalho(email.assunto));
    cabecalhos.mais("Message-ID: <" + id + '@' + dominio + '>');
    // For a MIME message sent by SMTP, libcurl takes the mail's own headers from this option.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos.l);

    mime.m = curl_mime_init(h);
    curl_mimepart* texto = curl_mime_addpart(mime.m);
    const bool utf8 = email.charset == Charset::Utf8;
    const QByteArray corpo = utf8 ? email.html.toUtf8() : win1252::codificar(email.html);
    // libcurl copies the body here, so `corpo` need not outlive the call; the file contents, by
    // contrast, are read while sending.
    curl_mime_data(texto, corpo.constData(), size_t(corpo.size()));
    // The declared charset must match the conversion chosen for `corpo`, or accented letters would
    // be shown wrongly.
    curl_mime_type(texto, utf8 ? "text/html; charset=utf-8" : "text/html; charset=windows-1252");
    // Quoted-printable keeps the lines short and in 7-bit characters, whatever the HTML holds.
    curl_mime_encoder(texto, "quoted-printable");
    if (!email.anexo.isEmpty()) {
        const QString nome = email.nomeAnexo.isEmpty() ? QFileInfo(email.anexo).fileName() : email.nomeAnexo;
        const QByteArray caminho = QFile::encodeName(email.anexo);
        const QByteArray tipo = email.tipoAnexo.isEmpty() ? tipoPorNome(nome) : email.tipoAnexo.toLatin1();
        curl_mimepart* anexo = curl_mime_addpart(mime.m);
        // The file may have vanished since the check at the top. Returning here is enough to clean
        // up, as the local owners release the handle, the parts and the lists.
        if (curl_mime_filedata(anexo, caminho.constData()) != CURLE_OK)
            return Resultado::falha(
                QStringLiteral("O anexo %1 não pôde ser lido.").arg(QDir::toNativeSeparators(email.anexo)));
        curl_mime_filename(anexo, nomeSeguro(nome).constData());
        curl_mime_type(anexo, tipo.constData());
        curl_mime_encoder(anexo, "base64");
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.m);

    const CURLcode rc = s.executar();
    Resultado r;
    r.codigo = s.codigoResposta();
    curl_off_t enviados = 0;
    curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &enviados);
    r.bytes = qint64(enviados);
    // Tested before the general failure so that the user reads what to change instead of curl's
    // wording.
    if (rc == CURLE_USE_SSL_FAILED && uso == UsoTls::Obrigatorio) {
        // Refused after the greeting: neither the password nor the message left.
        r.mensagem = QStringLiteral("O servidor de e-mail %1 não oferece conexão segura (STARTTLS); o e-mail não foi "
                                    "enviado e a senha não saiu deste computador. Verifique a porta (465 ou 587) "
                                    "ou, se o servidor só aceita envio sem proteção, marque \"Permitir envio sem "
                                    "criptografia\" na configuração de e-mail.")
                         .arg(s.servidor());
        return r;
    }
    if (rc != CURLE_OK) {
        // enviarEmail relies on this flag to stop instead of trying again.
        r.cancelado = s.cancelou();
        r.mensagem = s.mensagem(rc);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace

QStringList separarEnderecos(const QString& texto)
{
    QStringList lista;
    for (const QString& p : texto.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString e = p.trimmed();
        if (!e.isEmpty())
            lista << e;
    }
    return lista;
}

Resultado enviarEmail(const ContaSmtp& conta, const Email& email, int tentativas, Controle* controle, int pausaMs)
{
    const int n = qMax(1, tentativas);
    Resultado r;
    for (int i = 0; i < n; ++i) {
        // Also catches a cancel made during the pause. At this point `i` attempts have been made,
        // so a cancel before the first one reports 0.
        if (controle && controle->cancelado()) {
            r = Resultado::falha(QStringLiteral("Envio cancelado."));
            r.cancelado = true;
            r.tentativas = i;
            return r;
        }
        if (controle)
            controle->tentativa(i);
        r = umaTentativa(conta, email, controle);
        r.tentativas = i + 1;
        if (r.ok || r.cancelado)
            return r;
        // Pauses only when another attempt follows, in steps of 50 ms so that a cancel is noticed
        // soon. A pause of 120 ms takes three steps, 150 ms in all.
        for (int espera = 0; i + 1 < n && espera < pausaMs; espera += 50) {
            // Leaves just the pause; the test at the top of the loop then builds the cancelled
            // result.
            if (controle && controle->cancelado())
                break;
            QThread::msleep(50);
        }
    }
    // Reached only after all `n` attempts failed.
    if (n > 1)
        r.mensagem = QStringLiteral("O e-mail não foi enviado após %1 tentativas. %2").arg(n).arg(r.mensagem);
    return r;
}

} // namespace rede
