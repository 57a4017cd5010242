/*
 * Turns libcurl result codes and HTTP statuses into Portuguese sentences for the user. Both
 * functions only map their arguments to text and keep no state. One serves transfers that libcurl
 * itself reports as failed, the other serves replies whose HTTP status is an error, as transferir
 * in http.cpp uses it.
 */
#include "platform/net/erros.h"

#include <curl/curl.h>

namespace rede {

// The code comes as a plain int so that the header need not include curl. Causes on this side,
// such as a full local disk or lack of memory, get a text without the server's name.
QString descreverErro(int codigo, const QString& servidor)
{
    // The fallback completes the sentence: an empty name reads "servidor remoto".
    const QString s = servidor.isEmpty() ? QStringLiteral("remoto") : servidor;
    switch (static_cast<CURLcode>(codigo)) {
    // Success has no description, so an empty text here means there was no failure.
    case CURLE_OK:
        return {};
    // libcurl gives this code when a progress callback stops the transfer, but also when a read
    // callback returns CURL_READFUNC_ABORT. enviarArquivoFtp therefore puts its own text in place
    // when reading the local file was what failed.
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Transferência cancelada.");
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Endereço inválido.");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Protocolo não permitido neste endereço.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Servidor %1 não encontrado (DNS). Verifique o endereço e a conexão com a internet.")
            .arg(s);
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("O servidor proxy não foi encontrado (DNS).");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar ao servidor %1.").arg(s);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Tempo esgotado na comunicação com o servidor %1.").arg(s);
    // Failures of certificate checking share one text, apart from the handshake failures below.
    // CURLE_SSL_CACERT is an alias of the first value in current libcurl, so adding it as a case
    // would not compile.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return QStringLiteral(
                   "O certificado de segurança do servidor %1 não pôde ser verificado; a conexão foi recusada.")
            .arg(s);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Não foi possível estabelecer uma conexão segura com o servidor %1.").arg(s);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("O servidor %1 não aceitou uma conexão segura.").arg(s);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Usuário ou senha recusados pelo servidor %1.").arg(s);
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Acesso negado pelo servidor %1.").arg(s);
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("O servidor %1 recusou o arquivo enviado.").arg(s);
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("O disco do servidor %1 está cheio.").arg(s);
    case CURLE_SEND_ERROR:
        return QStringLiteral("Falha ao enviar dados ao servidor %1.").arg(s);
    // Three ways of losing the connection: an error while receiving, fewer bytes than announced,
    // or no reply at all.
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("A conexão com o servidor %1 foi interrompida antes do fim da transferência.").arg(s);
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("O servidor %1 redirecionou o pedido vezes demais.").arg(s);
    // This code says only that the write callback refused data. The callback in http.cpp does so
    // for a size limit as well as for a disk error, and transferir tells those two apart before it
    // falls back on a general text.
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Não foi possível gravar os dados recebidos.");
    case CURLE_READ_ERROR:
        return QStringLiteral("Não foi possível ler o arquivo a enviar.");
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("O arquivo é maior que o permitido.");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Memória insuficiente para a transferência.");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_PORT_FAILED:
        return QStringLiteral("Resposta inesperada do servidor %1.").arg(s);
    case CURLE_HTTP_RETURNED_ERROR:
        return QStringLiteral("O servidor %1 respondeu com erro.").arg(s);
    // Codes without a case of their own still give a usable sentence.
    default:
        return QStringLiteral("Falha na comunicação com o servidor %1.").arg(s);
    }
}

// Tested from specific to general: 404 is "not found", 403 is "denied", 503 is a server problem,
// and what remains, such as 429, is a refused request. The name is inserted as given, without the
// fallback of descreverErro.
QString descreverStatusHttp(long status, const QString& servidor)
{
    if (status == 404 || status == 410)
        return QStringLiteral("O arquivo não foi encontrado no servidor %1 (HTTP %2).").arg(servidor).arg(status);
    if (status == 401 || status == 403)
        return QStringLiteral("Acesso negado pelo servidor %1 (HTTP %2).").arg(servidor).arg(status);
    if (status >= 500)
        return QStringLiteral("O servidor %1 está com problemas e não atendeu ao pedido (HTTP %2).")
            .arg(servidor)
            .arg(status);
    return QStringLiteral("O servidor %1 recusou o pedido (HTTP %2).").arg(servidor).arg(status);
}

} // namespace rede
