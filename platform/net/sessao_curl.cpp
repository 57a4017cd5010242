/*
 * Wraps one libcurl easy handle and turns its outcome into text for the user. The constructor
 * creates the handle, the two configure methods set limits, TLS and callbacks, and executar blocks
 * until the transfer ends. Meanwhile libcurl calls the static callbacks with the session's own
 * pointer, and they leave what they learn in its fields. mensagem reads those fields afterwards to
 * tell a cancel, a stall and other errors apart. Check valida before configuring, since the later
 * methods use the handle without testing it.
 */
#include "platform/net/sessao_curl.h"

#include "platform/net/erros.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <chrono>
#include <mutex>

namespace rede::interno {

void iniciarCurl()
{
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString servidorDe(const QString& url)
{
    const QUrl u(url);
    if (u.host().isEmpty())
        return url;
    return u.port() > 0 ? QStringLiteral("%1:%2").arg(u.host()).arg(u.port()) : u.host();
}

SessaoCurl::SessaoCurl(QString servidor, Controle* controle) : m_servidor(std::move(servidor)), m_controle(controle)
{
    iniciarCurl();
    m_h = curl_easy_init();
    // libcurl keeps this pointer and writes through it later, so the buffer must live as long as
    // the handle.
    if (m_h)
        curl_easy_setopt(m_h, CURLOPT_ERRORBUFFER, m_erro);
}

SessaoCurl::~SessaoCurl()
{
    if (m_h)
        curl_easy_cleanup(m_h);
}

namespace {
// Uses the steady clock, so that a change of the system's time can neither fake nor hide a stall.
qint64 agoraMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

void SessaoCurl::configurar(const OpcoesConexao& opcoes, bool envio)
{
    m_envio = envio;
    // Zero switches off the stall check in aoProgresso, so uploads rely on the low-speed limit
    // below. The floor of 1 second matters because libcurl takes a low-speed time of 0 as "no
    // check".
    m_semDadosMs = envio ? 0 : qint64(qMax(1, opcoes.semDadosSegundos)) * 1000;
    // A worker thread must not get SIGALRM from the resolver's time-out.
    curl_easy_setopt(m_h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_h, CURLOPT_CONNECTTIMEOUT, long(qMax(1, opcoes.conexaoSegundos)));
    const long semDados = qMax(1, opcoes.semDadosSegundos);
    curl_easy_setopt(m_h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_h, CURLOPT_LOW_SPEED_TIME, semDados);
    curl_easy_setopt(m_h, CURLOPT_SERVER_RESPONSE_TIMEOUT, semDados);
    // Zero is let through here: to libcurl it means no limit on the whole transfer.
    curl_easy_setopt(m_h, CURLOPT_TIMEOUT, long(qMax(0, opcoes.totalSegundos)));

    // The server's identity is always checked when TLS is in use.
    curl_easy_setopt(m_h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opcoes.arquivoCA.isEmpty()) {
        m_arquivoCA = QFile::encodeName(opcoes.arquivoCA);
        curl_easy_setopt(m_h, CURLOPT_CAINFO, m_arquivoCA.constData());
        // Clears the default certificate directory, so that it does not add authorities to those
        // in the given file.
        curl_easy_setopt(m_h, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }

    // libcurl skips the progress callback by default; without this line neither cancel nor the
    // stall check would work.
    curl_easy_setopt(m_h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_h, CURLOPT_XFERINFOFUNCTION, &SessaoCurl::aoProgresso);
    curl_easy_setopt(m_h, CURLOPT_XFERINFODATA, this);
}

void SessaoCurl::configurarConversa(UsoTls tls)
{
    long uso = CURLUSESSL_NONE;
    if (tls == UsoTls::SeOferecido)
        uso = CURLUSESSL_TRY;
    else if (tls == UsoTls::Obrigatorio)
        uso = CURLUSESSL_ALL;
    curl_easy_setopt(m_h, CURLOPT_USE_SSL, uso);
    // Only the server's replies are kept (what the client sends, which holds
    // the credentials, is never looked at).
    curl_easy_setopt(m_h, CURLOPT_DEBUGFUNCTION, &SessaoCurl::aoDepurar);
    curl_easy_setopt(m_h, CURLOPT_DEBUGDATA, this);
    // The debug callback is called only in verbose mode.
    curl_easy_setopt(m_h, CURLOPT_VERBOSE, 1L);
}

CURLcode SessaoCurl::executar()
{
    m_erro[0] = '\0';
    // No byte count equals -1, so the first progress call restarts the stall clock.
    m_ultimoFeito = -1;
    m_ultimaMudancaMs = agoraMs();
    return curl_easy_perform(m_h);
}

long SessaoCurl::codigoResposta() const
{
    long c = 0;
    curl_easy_getinfo(m_h, CURLINFO_RESPONSE_CODE, &c);
    return c;
}

QString SessaoCurl::mensagem(CURLcode codigo) const
{
    // A cancel and a stall both end with the same curl code, because both come from aoProgresso
    // returning 1; the flags set there tell them apart.
    if (codigo == CURLE_ABORTED_BY_CALLBACK && m_cancelado)
        return descreverErro(codigo, m_servidor);
    // A stall is worded as a time-out with the idle time added: 30000 ms gives "30 segundos".
    if (codigo == CURLE_ABORTED_BY_CALLBACK && m_parado)
        return descreverErro(CURLE_OPERATION_TIMEDOUT, m_servidor) +
               (m_semDadosMs == 1000 ? QStringLiteral(" Nenhum dado chegou em 1 segundo.")
                                     : QStringLiteral(" Nenhum dado chegou em %1 segundos.").arg(m_semDadosMs / 1000));
    QString texto = descreverErro(codigo, m_servidor);
    if (!m_respostaErro.isEmpty())
        texto += QStringLiteral(" Resposta do servidor: %1").arg(QString::fromUtf8(m_respostaErro));
    const QString detalhe = QString::fromUtf8(m_erro).trimmed();
    if (!detalhe.isEmpty())
        texto += QStringLiteral(" (detalhe técnico: %1)").arg(detalhe);
    return texto;
}

int SessaoCurl::aoProgresso(void* p, curl_off_t dlTotal, curl_off_t dlAgora, curl_off_t ulTotal, curl_off_t ulAgora)
{
    auto* s = static_cast<SessaoCurl*>(p);
    if (s->m_semDadosMs > 0) {
        const qint64 agora = agoraMs();
        // Any change in the count restarts the wait. With a limit of 30000 ms, the transfer is
        // given up at the first call that comes more than 30000 ms after the last change.
        if (dlAgora != s->m_ultimoFeito) {
            s->m_ultimoFeito = dlAgora;
            s->m_ultimaMudancaMs = agora;
        } else if (agora - s->m_ultimaMudancaMs > s->m_semDadosMs) {
            s->m_parado = true;
            return 1;
        }
    }
    // Without a controller there is nobody to report to or to cancel, but the stall check above
    // has already run.
    if (!s->m_controle)
        return 0;
    if (s->m_controle->cancelado()) {
        s->m_cancelado = true;
        return 1;
    }
    if (s->m_envio)
        s->m_controle->progresso(ulAgora, ulTotal);
    else
        s->m_controle->progresso(dlAgora, dlTotal);
    return 0;
}

int SessaoCurl::aoDepurar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* p)
{
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    auto* s = static_cast<SessaoCurl*>(p);
    // A reply may come in pieces and spread over lines ("550-..." then "550 ...").
    s->m_linhaResposta.append(dados, qsizetype(tamanho));
    qsizetype fim;
    // Handles complete lines and leaves a partial one for the next call. "550-No such user" is
    // kept as pending text because of its dash; "550 Try again" then closes the reply, and
    // m_respostaErro becomes "550 No such user Try again".
    while ((fim = s->m_linhaResposta.indexOf('\n')) >= 0) {
        const QByteArray linha = s->m_linhaResposta.left(fim).trimmed();
        s->m_linhaResposta.remove(0, fim + 1);
        if (linha.size() < 3)
            continue;
        const bool continua = linha.size() > 3 && linha[3] == '-';
        const QByteArray texto = linha.mid(4).trimmed();
        if (!texto.isEmpty()) {
            if (!s->m_respostaPendente.isEmpty())
                s->m_respostaPendente += ' ';
            s->m_respostaPendente += texto;
        }
        if (continua)
            continue;
        // The last error reply stands until a later command succeeds; the
        // goodbye (221) after a failure leaves it in place.
        if (linha[0] == '4' || linha[0] == '5')
            s->m_respostaErro = (linha.left(3) + ' ' + s->m_respostaPendente).left(300);
        else if (!linha.startsWith("221"))
            s->m_respostaErro.clear();
        s->m_respostaPendente.clear();
    }
    return 0;
}

} // namespace rede::interno
