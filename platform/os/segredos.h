// The secret store: passwords the programs must present to a server (the
// PostgreSQL server, the e-mail account, the backup upload) are kept encrypted
// (XSalsa20-Poly1305, libsodium's secretbox) with a key held in a key file
// outside the data folder, readable only by its owner. Every station of an
// office needs the same key file to read the secrets stored in the shared data.
//
// Stored text: "nivo1:" followed by base64 of nonce (24 bytes), authentication
// tag (16 bytes) and the UTF-8 secret. A password of n UTF-8 bytes takes
// 6 + 4 * ceil((40 + n) / 3) characters: a 200-character column holds secrets of
// up to 104 bytes, a 255-character one up to 146 bytes.
//
// A stored value without the prefix is a clear value written by an older version:
// callers read it once as such (lerArmazenado) and store it encrypted at the
// next save.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <stdexcept>

namespace segredos {

// A secret that cannot be read or written: missing or damaged key file, wrong
// key, altered text. what() is the Portuguese message (UTF-8).
class ErroSegredo : public std::runtime_error {
public:
    explicit ErroSegredo(const QString& mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// "$XDG_CONFIG_HOME/nivo/chave-segredos" (XDG_CONFIG_HOME defaulting to ~/.config).
QString caminhoChavePadrao();
// The key file in use: the one set by definirCaminhoChave, else the default.
QString caminhoChave();
// Points the store at another key file (a program setting, or a test's folder);
// an empty text restores the default.
void definirCaminhoChave(const QString& caminho);
bool existeChave();

// True for a stored text in the encrypted form (any "nivoN:" version), false for
// a clear value of an older version (an empty text included).
bool ehCifrado(QStringView armazenado);

// Whether cifrar may create the key file when there is none. Create it only
// while no encrypted secret exists anywhere yet (a first installation): when
// secrets exist, a missing key means this station lacks the office's key file,
// and a new key would make the new secret unreadable on the other stations.
enum class CriarChave { Nao, SeAusente };

// The secret in its stored form. Throws ErroSegredo when the key file is missing
// (and may not be created) or damaged, or cannot be written.
QString cifrar(const QString& segredo, CriarChave criar);
// The secret of a stored encrypted text. Never creates a key. Throws ErroSegredo
// when the key file is missing or damaged, the text is malformed or of an
// unknown version, or it was not encrypted with this key (or was altered).
QString decifrar(QStringView armazenado);
// A stored value as the caller needs it: decrypted when encrypted, unchanged when
// it is a clear value of an older version (the caller re-encrypts it at the next
// save). Throws like decifrar.
QString lerArmazenado(QStringView armazenado);

} // namespace segredos
