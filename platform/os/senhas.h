// One-way protection of login passwords: Argon2id through libsodium's
// crypto_pwhash_str, with the salt and the cost parameters inside the stored
// text ("$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>", about 97 characters,
// never more than 127). A stored hash is only ever compared, never read back.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace senhas {

// The longest text gerarHash produces (a column holding it needs this width).
constexpr int TamanhoMaximoHash = 127;

// The protected form of a password (UTF-8 of the text, any length), with a new
// random salt and the interactive cost limits. Throws std::runtime_error when
// the memory the hash needs cannot be had.
QString gerarHash(const QString& senha);
// True when `senha` is the password of the stored protected form `hash`; false
// for any other password and for a text that is no protected form.
bool conferir(QStringView hash, const QString& senha);
// True when a stored protected form was made with other limits or another
// algorithm (or is not one at all): the caller stores gerarHash again after a
// successful login.
bool precisaRefazer(QStringView hash);
// True for a text in the protected form of this library ("$argon2..."), false for
// the older stored forms and for an empty value.
bool ehHash(QStringView armazenado);

} // namespace senhas
