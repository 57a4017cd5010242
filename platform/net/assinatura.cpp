/*
 * Downloads files only together with a valid Ed25519 signature, and makes the keys and signatures
 * for publishing them. baixarAssinado decodes the public key, fetches the ".sig" text into memory,
 * then lets baixarArquivo fetch the file and call verificarArquivo on the temporary copy before it
 * is moved into place. On the publishing side, gerarChaves makes a key pair, and assinarArquivo
 * passes a file through assinar and writes the result beside it. Functions that call libsodium's
 * signing routines go through iniciarSodium first. Keys travel as base64 text, signatures as 64
 * raw bytes.
 */
#include "platform/net/assinatura.h"

#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <cstring>
#include <sodium.h>

namespace rede {
namespace {

// sodium_init returns 0 the first time, 1 when the library was already initialised and -1 on
// failure, so anything from 0 up counts as ready. The static local runs it once, even with several
// threads arriving together, and a failure is remembered for the rest of the process.
bool iniciarSodium()
{
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

// Forwards only the cancel of the caller: the small signature download does
// not move the caller's progress bar.
class SomenteCancelar : public Controle {
public:
    explicit SomenteCancelar(Controle* c) : m_c(c) {}
    // A null caller counts as never cancelled. The progress and attempt notices keep the empty
    // bodies of Controle, which is what silences them.
    bool cancelado() const override { return m_c && m_c->cancelado(); }

private:
    // Borrowed, not owned: the caller's object must outlive this one.
    Controle* m_c;
};

// The secret key (64 bytes) of a base64 text holding it or its 32-byte seed,
// in locked memory that is wiped when released.
class ChaveSecreta {
public:
    // The decoded length decides what the text holds: 64 bytes are copied as the complete key, 32
    // are expanded as a seed, and any other length leaves the object invalid.
    explicit ChaveSecreta(const QByteArray& base64)
    {
        QByteArray bruta = QByteArray::fromBase64(base64.trimmed());
        if (bruta.size() == crypto_sign_SECRETKEYBYTES) {
            std::memcpy(m_chave, bruta.constData(), sizeof m_chave);
            m_valida = true;
        } else if (bruta.size() == crypto_sign_SEEDBYTES) {
            unsigned char publica[crypto_sign_PUBLICKEYBYTES];
            // The public half is not kept separately, because libsodium's 64-byte secret key
            // already ends with it.
            m_valida = crypto_sign_seed_keypair(publica, m_chave,
                                                reinterpret_cast<const unsigned char*>(bruta.constData())) == 0;
        }
        // The decoded copy is wiped whichever branch ran; sodium_memzero is used because a plain
        // memset on a dying buffer may be optimised away.
        sodium_memzero(bruta.data(), size_t(bruta.size()));
    }
    ~ChaveSecreta() { sodium_memzero(m_chave, sizeof m_chave); }
    bool valida() const { return m_valida; }
    // Meaningful only when valida() is true; the pointer lives as long as this object.
    const unsigned char* bytes() const { return m_chave; }

private:
    unsigned char m_chave[crypto_sign_SECRETKEYBYTES] = {};
    bool m_valida = false;
};

} // namespace

std::optional<QByteArray> lerChavePublica(const QString& base64)
{
    const QByteArray texto = base64.trimmed().toLatin1();
    if (texto.isEmpty())
        return std::nullopt;
    // Strict decoding: a stray character rejects the whole text instead of being skipped. A
    // 32-byte key is 44 characters of base64, padding included.
    auto decodificado = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado || decodificado.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return std::nullopt;
    return decodificado.decoded;
}

bool assinaturaConfere(QByteArrayView dados, QByteArrayView assinatura, QByteArrayView chavePublica)
{
    // libsodium receives bare pointers and reads exactly 64 and 32 bytes from them, so shorter
    // views must be turned away here.
    if (!iniciarSodium() || assinatura.size() != crypto_sign_BYTES || chavePublica.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(assinatura.data()),
                                       reinterpret_cast<const unsigned char*>(dados.data()),
                                       static_cast<unsigned long long>(dados.size()),
                                       reinterpret_cast<const unsigned char*>(chavePublica.data())) == 0;
}

QString verificarArquivo(const QString& arquivo, QByteArrayView assinatura, QByteArrayView chavePublica,
                         const QString& nomeExibido)
{
    // During a download the file on disk carries a temporary name, so baixarAssinado passes the
    // destination's name for the messages.
    const QString nome = nomeExibido.isEmpty() ? QFileInfo(arquivo).fileName() : nomeExibido;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível ler %1 para conferir a assinatura: %2").arg(nome, f.errorString());
    bool confere;
    // A file of zero bytes cannot be mapped, yet it can have a valid signature, so it is checked
    // as an empty view.
    if (f.size() == 0) {
        confere = assinaturaConfere({}, assinatura, chavePublica);
    } else if (const uchar* mapa = f.map(0, f.size())) {
        confere = assinaturaConfere(QByteArrayView(mapa, f.size()), assinatura, chavePublica);
        // Unmapped only after the check, which reads straight from the mapping.
        f.unmap(const_cast<uchar*>(mapa));
    } else {
        // Where mapping fails, the whole content is read into memory instead.
        confere = assinaturaConfere(f.readAll(), assinatura, chavePublica);
    }
    if (!confere)
        return QStringLiteral("A assinatura digital de %1 não confere: o arquivo foi descartado.").arg(nome);
    return {};
}

// The suffix goes on the path, not on the end of the text, so a query stays behind it: "a.zip?v=2"
// becomes "a.zip.sig?v=2".
QString enderecoAssinatura(const QString& url)
{
    QUrl u(url);
    u.setPath(u.path() + QStringLiteral(".sig"));
    return u.toString();
}

Resultado baixarAssinado(const QString& url, const QString& destino, const QString& chavePublicaBase64,
                         const OpcoesHttp& opcoes, Controle* controle)
{
    // Checked before any network traffic, since without a key nothing received could be accepted.
    const auto chave = lerChavePublica(chavePublicaBase64);
    if (!chave)
        return Resultado::falha(QStringLiteral("A chave pública para conferir os arquivos baixados não está "
                                               "configurada ou é inválida: nada foi baixado."));
    const QString nome = QFileInfo(destino).fileName();

    SomenteCancelar soCancelar(controle);
    // The limit of 4096 bytes replaces opcoes.tamanhoMaximo here, so a long page sent instead of a
    // signature is cut off early.
    Resultado sig = baixarTexto(enderecoAssinatura(url), opcoes, &soCancelar, 4096);
    if (!sig.ok) {
        if (sig.cancelado)
            return sig;
        // Only the message is rewritten; the status code and the other fields reach the caller as
        // baixarTexto left them.
        if (sig.codigo == 404 || sig.codigo == 410)
            sig.mensagem =
                QStringLiteral("O servidor não publica a assinatura digital de %1: o arquivo não foi aceito.")
                    .arg(nome);
        else
            sig.mensagem =
                QStringLiteral("Não foi possível obter a assinatura digital de %1. %2").arg(nome, sig.mensagem);
        return sig;
    }
    // The length must be exact: a signature published as base64 text, 88 characters, is refused.
    if (sig.dados.size() != TamanhoAssinatura)
        return Resultado::falha(
            QStringLiteral("A assinatura digital publicada para %1 é inválida: o arquivo não foi aceito.").arg(nome));

    const QByteArray assinatura = sig.dados;
    const QByteArray publica = *chave;
    // The lambda may capture locals by reference because baixarArquivo calls it before returning.
    return baixarArquivo(url, destino, opcoes, controle, [&](const QString& temporario) {
        return verificarArquivo(temporario, assinatura, publica, nome);
    });
}

ParDeChaves gerarChaves()
{
    ParDeChaves par;
    // On failure both texts stay empty, which is how the caller can tell.
    if (!iniciarSodium())
        return par;
    unsigned char publica[crypto_sign_PUBLICKEYBYTES];
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publica, secreta);
    par.publica = QByteArray(reinterpret_cast<const char*>(publica), sizeof publica).toBase64();
    par.secreta = QByteArray(reinterpret_cast<const char*>(secreta), sizeof secreta).toBase64();
    // Wipes the raw key from the stack; the returned par.secreta still carries it as base64.
    sodium_memzero(secreta, sizeof secreta);
    return par;
}

QByteArray assinar(QByteArrayView dados, const QByteArray& chaveSecretaBase64)
{
    if (!iniciarSodium())
        return {};
    const ChaveSecreta chave(chaveSecretaBase64);
    if (!chave.valida())
        return {};
    // A signature always has 64 bytes, even for empty data, so an empty result can only mean
    // failure; assinarArquivo relies on that. The fixed length is also why no output length is
    // requested below.
    QByteArray assinatura(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(assinatura.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(dados.data()),
                         static_cast<unsigned long long>(dados.size()), chave.bytes());
    return assinatura;
}

QString assinarArquivo(const QString& arquivo, const QByteArray& chaveSecretaBase64)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, f.errorString());
    const QByteArray assinatura = assinar(f.readAll(), chaveSecretaBase64);
    if (assinatura.isEmpty())
        return QStringLiteral("A chave secreta informada é inválida.");
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an earlier signature untouched.
    QSaveFile sig(arquivo + QStringLiteral(".sig"));
    if (!sig.open(QIODevice::WriteOnly) || sig.write(assinatura) != assinatura.size() || !sig.commit())
        return QStringLiteral("Não foi possível gravar %1.sig: %2").arg(arquivo, sig.errorString());
    return {};
}

} // namespace rede
