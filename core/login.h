// The login rules, without a window: who logs in with what, the older stored
// password replaced at login, the first user of a new database, and a
// password set by a user who had none. The main window's login panel calls
// them and shows their messages.
#pragma once

#include "modelo/sessao.h"

#include <QtCore/QString>

namespace db {
class Table;
class Database;
} // namespace db

namespace login {

inline const QString UsuarioNaoExiste = QStringLiteral("Usuário não existe");
inline const QString SenhaIncorreta = QStringLiteral("Senha incorreta");
inline const QString ConfirmaLogoff = QStringLiteral("Confirma o Logoff?");

enum class Resultado { Entrou, UsuarioNaoExiste, SenhaIncorreta };

struct Tentativa {
    Resultado resultado = Resultado::UsuarioNaoExiste;
    sessao::Usuario usuario;     // on Entrou
    bool semSenha = false;       // on Entrou: the user has no password yet
    bool senhaRegravada = false; // on Entrou: the stored form was replaced by the protected one
};

// Login steps 1 to 4 on the table object of `Security` (opened when closed):
// the row whose Usuario equals `usuario` exactly (letter case counts), its
// password checked by ConfereSenha. On a match a row in the older form (or a
// protected form made with older limits) is replaced by ProtegeSenha of the
// typed password; a failure of that replacement is ignored and the next login
// tries again. On a match the logged-in user's values are set
// (sessao::entrar); on a failure they stay as they were. Throws db::Erro when
// the table cannot be read.
Tentativa entrar(db::Table& seguranca, const QString& usuario, const QString& senha);

// True when `Security` holds no row at all: the login panel then asks for the
// first user. Throws db::Erro when the table cannot be read.
bool semUsuarios(db::Database& banco);

// What is wrong with the first user's (or a new password's) typed values;
// empty when they may be stored.
QString validarNovoUsuario(const QString& usuario, const QString& senha, const QString& confirmacao);
QString validarNovaSenha(const QString& senha, const QString& confirmacao);

// Creates the first user, level 10, with ProtegeSenha of the password, when
// `Security` has no row; false (nothing written) when some user exists
// already, created meanwhile by another station. Throws db::Erro.
bool criarPrimeiroUsuario(db::Table& seguranca, const QString& usuario, const QString& senha);

// Stores ProtegeSenha of `senha` in the row of the user `codigo`; false when
// the row is gone or could not be saved (the tables read-only, a failed
// write). Throws db::Erro when the table cannot be read.
bool gravarSenha(db::Table& seguranca, int codigo, const QString& senha);

} // namespace login
