// How login passwords are stored and checked (`Security.Senha`).
//
// The stored value is the protected form made by `ProtegeSenha` (Argon2id with
// its salt and parameters in the text). An empty value means no password has
// been set. Rows written by older installations hold the older reversible form
// of at most 8 characters; `ConfereSenha` still accepts them so that the login
// can replace them with the protected form.
#pragma once

#include <QtCore/QString>

// The protected form of a password, to store in `Security.Senha`.
QString ProtegeSenha(const QString& senha);

// True when the typed password matches the stored value: an empty stored value
// matches only an empty password; a protected form matches its password; any
// other value is an older row and matches the older form of the password cut to
// 8 characters, exactly.
bool ConfereSenha(const QString& digitada, const QString& armazenada);

// True when the stored value is neither empty nor the protected form, so that a
// successful login should store `ProtegeSenha` in its place.
bool SenhaNaFormaAntiga(const QString& armazenada);

namespace senha_antiga {

// The three 16-bit constants of the older reversible form. They differ between
// older installations, so they are settings (section [SenhaAntiga] of the
// program's INI file: ChaveInicial, Somador, Multiplicador) with these defaults.
struct Constantes {
    quint16 chaveInicial = 981;
    quint16 somador = 35891;
    quint16 multiplicador = 12674;
};

Constantes lerConstantes();
// The older form of a password: each character (Windows-1252) combined by
// exclusive or with the high byte of a running key; after each character the key
// becomes somador + multiplicador × (key + the character produced), in 16 bits.
// The password is cut to its first 8 characters first.
QString cifrar(const QString& senha, const Constantes& c);

} // namespace senha_antiga
