/*
 * Downloads over HTTP or HTTPS into a file or into memory. Both public functions prepare an Alvo,
 * which names the destination and the size limit, and hand it to transferir; libcurl then feeds it
 * through aoReceber, and the flags left there explain a refused write. baixarArquivo receives into
 * a temporary file in the destination folder, flushes it, has it verified, sets its mode and only
 * then renames it over the destination. That order keeps an unfinished or refused download from
 * ever replacing the old file.
 */
#include "platform/net/http.h"

#include "platform/net/erros.h"
#include "platform/net/sessao_curl.h"

#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QDir>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rede {
namespace {

// Where the received bytes go.
struct Alvo {
    QFile* arquivo = nullptr;
    QByteArray* memoria = nullptr;
    // Negative means no limit.
    qint64 limite = -1;
    // Counts only blocks that were fully accepted; it becomes Resultado::bytes.
    qint64 recebidos = 0;
    // Together with erroEscrita, records why aoReceber refused a block, since libcurl reports both
    // causes as the same error.
    bool excedeu = false;
    QString erroEscrita;
};

// Returning anything but n makes libcurl stop with CURLE_WRITE_ERROR. The limit is tested before
// storing: with 4096 allowed and 4000 received, a block of 96 bytes fits and one of 97 is dropped
// whole. The unnamed size argument is always 1 in libcurl.
size_t aoReceber(char* dados, size_t, size_t n, void* p)
{
    auto* a = static_cast<Alvo*>(p);
    if (a->limite >= 0 && a->recebidos + qint64(n) > a->limite) {
        a->excedeu = true;
        return 0;
    }
    if (a->arquivo) {
        if (a->arquivo->write(dados, qint64(n)) != qint64(n)) {
            a->erroEscrita = a->arquivo->errorString();
            return 0;
        }
    } else if (a->memoria) {
        a->memoria->append(dados, qsizetype(n));
    }
    a->recebidos += qint64(n);
    return n;
}

// Runs one GET into alvo and judges the outcome, specific causes first. The result is ok only for
// a 2xx status whose announced length, if there was one, matches the bytes received.
Resultado transferir(const QString& url, const OpcoesHttp& opcoes, Controle* controle, Alvo& alvo)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (esquema != u"http" && esquema != u"https"))
        return Resultado::falha(QStringLiteral("Endereço inválido para download: %1").arg(url));

    interno::SessaoCurl s(interno::servidorDe(url), controle);
    if (!s.valida())
        return Resultado::falha(QStringLiteral("Não foi possível iniciar a transferência."));
    s.configurar(opcoes, false);
    CURL* h = s.h();
    const QByteArray endereco = u.toEncoded();
    curl_easy_setopt(h, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // What came over a verified connection is never redirected to a plain one.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, esquema == u"https" ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl takes -1 as unlimited redirects, so negative settings are raised to 0, which allows
    // none.
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(qMax(0, opcoes.maxRedirecionamentos)));
    // A status of 400 or more ends the transfer as an error, so the server's error page is not
    // stored as if it were the file.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Nivo");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &aoReceber);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &alvo);

    const CURLcode rc = s.executar();
    Resultado r;
    r.codigo = s.codigoResposta();
    r.bytes = alvo.recebidos;
    if (rc == CURLE_HTTP_RETURNED_ERROR) {
        r.mensagem = descreverStatusHttp(r.codigo, s.servidor());
        return r;
    }
    // A refused block has two possible causes, and the fields of alvo tell them apart; without
    // these checks both would get the session's general text.
    if (rc == CURLE_WRITE_ERROR && alvo.excedeu) {
        r.mensagem = QStringLiteral("A resposta do servidor %1 é maior que o esperado.").arg(s.servidor());
        return r;
    }
    if (rc == CURLE_WRITE_ERROR && !alvo.erroEscrita.isEmpty()) {
        r.mensagem = QStringLiteral("Não foi possível gravar o arquivo recebido: %1").arg(alvo.erroEscrita);
        return r;
    }
    if (rc != CURLE_OK) {
        r.cancelado = s.cancelou();
        r.mensagem = s.mensagem(rc);
        return r;
    }
    // CURLOPT_FAILONERROR covers only 400 and above; a 304, for example, arrives here as a
    // successful transfer without the file.
    if (r.codigo < 200 || r.codigo > 299) {
        r.mensagem = QStringLiteral("O servidor %1 não entregou o arquivo (HTTP %2).").arg(s.servidor()).arg(r.codigo);
        return r;
    }
    // Stays at -1 when the server announced no length, and the comparison is then skipped.
    curl_off_t anunciado = -1;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
    if (anunciado >= 0 && anunciado != alvo.recebidos) {
        r.mensagem = QStringLiteral("A transferência do servidor %1 veio incompleta: %2 de %3 bytes.")
                         .arg(s.servidor())
                         .arg(alvo.recebidos)
                         .arg(qint64(anunciado));
        return r;
    }
    r.ok = true;
    return r;
}

// Makes the rename itself durable.
void sincronizarPasta(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Resultado baixarArquivo(const QString& url, const QString& destino, const OpcoesHttp& opcoes, Controle* controle,
                        const Verificador& verificar)
{
    const QFileInfo info(destino);
    const QString pasta = info.absolutePath();
    // A destination ending in a slash has no file name and is refused here too.
    if (info.fileName().isEmpty() || !QFileInfo(pasta).isDir())
        return Resultado::falha(
            QStringLiteral("A pasta de destino %1 não existe.").arg(QDir::toNativeSeparators(pasta)));

    // QTemporaryFile creates it with mode 0600 and removes it unless kept.
    QTemporaryFile temporario(QDir(pasta).filePath(QStringLiteral(".%1.XXXXXX.parcial").arg(info.fileName())));
    if (!temporario.open())
        return Resultado::falha(QStringLiteral("Não foi possível criar um arquivo temporário em %1: %2")
                                    .arg(QDir::toNativeSeparators(pasta), temporario.errorString()));
    Alvo alvo;
    alvo.arquivo = &temporario;
    alvo.limite = opcoes.tamanhoMaximo;
    Resultado r = transferir(url, opcoes, controle, alvo);
    if (!r.ok)
        return r;

    // Turns the successful transfer result into a failure but keeps its status code and byte
    // count.
    auto falhou = [&r](const QString& texto) {
        r.ok = false;
        r.mensagem = texto;
        return r;
    };
    // Qt's buffer is emptied first, then the system's. The verifier opens the file by name and
    // must see every byte, and after a power cut the final name must not point to content that
    // never reached the disk.
    if (!temporario.flush() || ::fsync(temporario.handle()) != 0)
        return falhou(QStringLiteral("Não foi possível gravar o arquivo recebido: %1").arg(temporario.errorString()));
    // Without a verifier, a complete transfer is enough.
    if (verificar) {
        const QString recusa = verificar(temporario.fileName());
        if (!recusa.isEmpty())
            return falhou(recusa);
    }
    // Done before the rename, so the file never appears under its final name with the private
    // mode.
    if (!temporario.setPermissions(opcoes.permissoes))
        return falhou(QStringLiteral("Não foi possível gravar o arquivo recebido: %1").arg(temporario.errorString()));
    // rename(2) replaces the previous file in one step.
    if (::rename(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        return falhou(QStringLiteral("Não foi possível gravar %1: %2")
                          .arg(QDir::toNativeSeparators(destino), QString::fromLocal8Bit(std::strerror(errno))));
    // Until here every early return lets the destructor delete the temporary file; after the
    // rename that name no longer belongs to this download.
    temporario.setAutoRemove(false);
    sincronizarPasta(pasta);
    return r;
}

Resultado baixarTexto(const QString& url, const OpcoesHttp& opcoes, Controle* controle, qint64 limite)
{
    QByteArray dados;
    Alvo alvo;
    alvo.memoria = &dados;
    alvo.limite = limite;
    Resultado r = transferir(url, opcoes, controle, alvo);
    // The body is handed over only on success, so a partial text never reaches the caller.
    if (r.ok)
        r.dados = std::move(dados);
    return r;
}

} // namespace rede
