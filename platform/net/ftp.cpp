/*
 * Uploads one local file to an FTP server through a libcurl session. enviarArquivoFtp checks the
 * account, the remote name and the local file before any connection, sets up the session, and lets
 * libcurl pull the content through aoLer. A Fonte carries the open file into that callback and a
 * read error back out. The upload counts as done only when libcurl reports success and the bytes
 * sent equal the size measured at the start.
 */
#include "platform/net/ftp.h"

#include "platform/net/sessao_curl.h"

#include <QtCore/QFile>
#include <QtCore/QDir>
#include <QtCore/QUrl>

namespace rede {
namespace {

struct Fonte {
    QFile arquivo;
    // Set only when a read fails; it tells that failure apart from a cancel by the caller.
    QString erro;
};

// libcurl calls this for each block it wants to send. Returning 0 means end of file, so a read
// error, which QFile reports as -1, needs the separate abort value.
size_t aoLer(char* destino, size_t tamanho, size_t n, void* p)
{
    auto* f = static_cast<Fonte*>(p);
    const qint64 lidos = f->arquivo.read(destino, qint64(tamanho * n));
    if (lidos < 0) {
        f->erro = f->arquivo.errorString();
        return CURL_READFUNC_ABORT;
    }
    return size_t(lidos);
}

// Accepts a bare file name only: a slash or backslash could lead into another folder, and a line
// break could end the FTP command early. "a/b.zip" is refused, "b 1.zip" passes.
bool nomeRemotoValido(const QString& nome)
{
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        return false;
    for (QChar c : nome)
        if (c.unicode() < 0x20 || c == u'/' || c == u'\\' || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

Resultado enviarArquivoFtp(const ContaFtp& conta, const QString& arquivoLocal, const QString& nomeRemoto,
                           Controle* controle)
{
    if (conta.servidor.trimmed().isEmpty())
        return Resultado::falha(QStringLiteral("O servidor FTP não foi informado."));
    if (conta.porta <= 0 || conta.porta > 65535)
        return Resultado::falha(QStringLiteral("A porta do servidor FTP é inválida: %1.").arg(conta.porta));
    if (!nomeRemotoValido(nomeRemoto))
        return Resultado::falha(
            QStringLiteral("Nome inválido para o arquivo no servidor: \"%1\".").arg(nomeRemoto.simplified()));
    Fonte fonte;
    fonte.arquivo.setFileName(arquivoLocal);
    if (!fonte.arquivo.open(QIODevice::ReadOnly))
        return Resultado::falha(QStringLiteral("Não foi possível ler %1: %2")
                                    .arg(QDir::toNativeSeparators(arquivoLocal), fonte.arquivo.errorString()));
    // Measured once: the same number is announced to libcurl and compared with the bytes sent at
    // the end.
    const qint64 tamanho = fonte.arquivo.size();

    // QUrl validates the host; the name is appended after encoding, so "b 1.zip" travels as
    // "b%201.zip".
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(conta.servidor.trimmed());
    url.setPort(conta.porta);
    if (!url.isValid())
        return Resultado::falha(QStringLiteral("O endereço do servidor FTP é inválido: %1.").arg(conta.servidor));
    // The name travels percent-encoded as one path segment.
    const QByteArray endereco = url.toEncoded() + '/' + QUrl::toPercentEncoding(nomeRemoto);

    interno::SessaoCurl s(QStringLiteral("%1:%2").arg(url.host()).arg(conta.porta), controle);
    if (!s.valida())
        return Resultado::falha(QStringLiteral("Não foi possível iniciar o envio do arquivo."));
    s.configurar(conta.conexao, true);
    // Values other than Obrigatoria and Nenhuma fall into the last arm, so a new SegurancaFtp
    // value would behave as SeOferecido until it is handled here.
    s.configurarConversa(conta.seguranca == SegurancaFtp::Obrigatoria ? interno::UsoTls::Obrigatorio
                         : conta.seguranca == SegurancaFtp::Nenhuma   ? interno::UsoTls::Nenhum
                                                                      : interno::UsoTls::SeOferecido);
    CURL* h = s.h();
    curl_easy_setopt(h, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    {
        // libcurl keeps its own copy; ours is wiped at once.
        QByteArray usuario = conta.usuario.toUtf8();
        QByteArray senha = conta.senha.toUtf8();
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
        senha.fill('\0');
    }
    // Passive mode; the data connection goes to the address of the control
    // connection, whatever address the server's reply names.
    curl_easy_setopt(h, CURLOPT_FTPPORT, static_cast<char*>(nullptr));
    // EPSV is tried first and names only a port; the option after it matters when libcurl falls
    // back to PASV, whose reply contains an address.
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    if (conta.somenteIpv4)
        curl_easy_setopt(h, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(tamanho));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &aoLer);
    // libcurl keeps only this pointer, so fonte must stay alive until executar returns.
    curl_easy_setopt(h, CURLOPT_READDATA, &fonte);

    const CURLcode rc = s.executar();
    Resultado r;
    r.codigo = s.codigoResposta();
    curl_off_t enviados = 0;
    curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &enviados);
    r.bytes = qint64(enviados);
    // An abort from aoLer and a cancel by the user reach this point as the same libcurl code. A
    // text in fonte.erro means the local file was at fault, so it takes precedence over the
    // session's message.
    if (rc != CURLE_OK) {
        r.cancelado = s.cancelou();
        r.mensagem =
            fonte.erro.isEmpty()
                ? s.mensagem(rc)
                : QStringLiteral("Não foi possível ler %1: %2").arg(QDir::toNativeSeparators(arquivoLocal), fonte.erro);
        return r;
    }
    // Guards against a short upload that libcurl did not report as an error.
    if (r.bytes != tamanho) {
        r.mensagem = QStringLiteral("O envio para o servidor %1 ficou incompleto: %2 de %3 bytes.")
                         .arg(s.servidor())
                         .arg(r.bytes)
                         .arg(tamanho);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace rede
