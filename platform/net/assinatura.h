// Ed25519 detached signatures (libsodium) for what the suite downloads from the
// maker's servers. The server publishes each file together with its signature
// at the same address plus ".sig": exactly 64 raw bytes, the detached
// signature of the whole file. The public key is a setting: the base64 text of
// its 32 bytes. The secret key stays with the maker, never in the repository.
#pragma once

#include "platform/net/http.h"

#include <QtCore/QByteArrayView>
#include <optional>

namespace rede {

inline constexpr qsizetype TamanhoAssinatura = 64;

// The 32-byte key of a base64 text; nullopt when it is not one.
std::optional<QByteArray> lerChavePublica(const QString& base64);

// True when `assinatura` (64 bytes) is `chavePublica`'s signature of `dados`.
bool assinaturaConfere(QByteArrayView dados, QByteArrayView assinatura, QByteArrayView chavePublica);

// Checks a file on disk; an empty text when it verifies, otherwise the reason
// (naming the file as `nomeExibido`, or by its own name).
QString verificarArquivo(const QString& arquivo, QByteArrayView assinatura, QByteArrayView chavePublica,
                         const QString& nomeExibido = {});

// Downloads `url` to `destino` (as baixarArquivo) after fetching `url` + ".sig";
// the file is moved into place only when its signature verifies against the
// public key (base64). No signature, a bad signature, a key that is not set or
// a failed download: nothing is stored, and the result says why.
Resultado baixarAssinado(const QString& url, const QString& destino, const QString& chavePublicaBase64,
                         const OpcoesHttp& opcoes = {}, Controle* controle = nullptr);

// The address where the signature of `url` is published.
QString enderecoAssinatura(const QString& url);

// ---- For the maker's publishing and for tests ------------------------------

struct ParDeChaves {
    QByteArray publica; // base64 of 32 bytes: the setting
    QByteArray secreta; // base64 of 64 bytes: keep it secret, out of the repository
};
ParDeChaves gerarChaves();

// The 64-byte detached signature of `dados`; empty when the key is not a
// base64 secret key (64 bytes, or its 32-byte seed).
QByteArray assinar(QByteArrayView dados, const QByteArray& chaveSecretaBase64);

// Writes `arquivo` + ".sig" beside the file; an empty text on success.
QString assinarArquivo(const QString& arquivo, const QByteArray& chaveSecretaBase64);

} // namespace rede
