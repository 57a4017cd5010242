// Internal to platform/net: one libcurl easy handle with the settings every
// transfer of the suite shares (time-outs, TLS verification, progress and
// cancel, the server's last error reply) and the Portuguese error texts.
#pragma once

#include "platform/net/resultado.h"

#include <curl/curl.h>

namespace rede::interno {

// How far a pingpong protocol (SMTP, FTP) goes to protect the conversation.
enum class UsoTls {
    Nenhum,      // plain text only
    SeOferecido, // STARTTLS / AUTH TLS when the server offers it
    Obrigatorio, // refuse to go on without TLS
};

class SessaoCurl {
public:
    // `servidor` names the server in messages (host or host:port).
    SessaoCurl(QString servidor, Controle* controle);
    ~SessaoCurl();
    SessaoCurl(const SessaoCurl&) = delete;
    SessaoCurl& operator=(const SessaoCurl&) = delete;

    CURL* h() const { return m_h; }
    bool valida() const { return m_h != nullptr; }

    // Time-outs, certificate verification, no signals, progress and cancel.
    // `envio` chooses which direction the progress reports.
    void configurar(const OpcoesConexao& opcoes, bool envio);
    // For SMTP and FTP: ask for TLS as said; keep the server's replies so that
    // a failure can quote the last error reply (4xx/5xx).
    void configurarConversa(UsoTls tls);

    CURLcode executar();

    // The Portuguese message for a failed transfer: what went wrong, the
    // server's last error reply when there is one, and curl's own detail.
    QString mensagem(CURLcode codigo) const;
    long codigoResposta() const;
    // True when the transfer stopped because the caller cancelled it.
    bool cancelou() const { return m_cancelado; }
    // True when a download stopped because no data arrived in time.
    bool parou() const { return m_parado; }
    const QString& servidor() const { return m_servidor; }

private:
    static int aoProgresso(void* p, curl_off_t dlTotal, curl_off_t dlAgora, curl_off_t ulTotal, curl_off_t ulAgora);
    static int aoDepurar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* p);

    CURL* m_h = nullptr;
    QString m_servidor;
    Controle* m_controle = nullptr;
    bool m_envio = false;
    bool m_cancelado = false;
    // Downloads: given up when no byte arrived for this long (curl's own
    // low-speed check averages over several seconds and reacts late).
    qint64 m_semDadosMs = 0;
    qint64 m_ultimoFeito = -1;
    qint64 m_ultimaMudancaMs = 0;
    bool m_parado = false;
    QByteArray m_arquivoCA;
    QByteArray m_linhaResposta;    // the line being read (pingpong protocols)
    QByteArray m_respostaPendente; // the lines of a reply spread over several
    QByteArray m_respostaErro;     // the last complete 4xx/5xx reply
    char m_erro[CURL_ERROR_SIZE] = {};
};

// Prepares libcurl once per process.
void iniciarCurl();

// The server part of a URL for messages ("host" or "host:port").
QString servidorDe(const QString& url);

} // namespace rede::interno
