// Module access: every module has a minimum level in `Nivel`; a module without a
// row is refused to everybody, level 10 included.
#pragma once

#include <QtCore/QString>

namespace db {
class Database;
}

namespace permissao {

// The texts of a refusal: a module form, and a button that opens no form.
inline const QString SemPermissoes = QStringLiteral("Sem permissões para acessar este recurso");
inline const QString SemPrivilegios = QStringLiteral("Sem privilégios para acessar este recurso");

// True when `Nivel` holds a row for `modulo` (letter case ignored) whose level is
// at most `nivelUsuario`. Any failure to read refuses.
bool permitido(db::Database& banco, const QString& modulo, int nivelUsuario);

} // namespace permissao

// The check every module makes, for the logged-in user (`NivelUsuario`) on the
// data module's database (the main window's `Permissao`).
bool Permissao(const QString& modulo);
