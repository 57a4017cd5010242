// The logged-in user: the values the login fills (from the user's `Security`
// row) and that the save rules, the action log and the screens read. They are
// globals, as the main window's unit kept them.
//
// At start NivelUsuario is 0 and the others are empty (code 0, no name,
// writable). A logoff sets NivelUsuario to 0 and keeps the others until the
// next login.
#pragma once

#include <QtCore/QString>
#include <QtCore/QTime>
#include <optional>

namespace db {
class Database;
}

// Security.Nivel (0 to 10).
extern int NivelUsuario;
// Security.Leitura: the user may only read. Applied to the tables by
// TdmDados::Leitura(), which the login calls.
extern bool SomenteLeitura;
// Security.Codigo; 0 while nobody has logged in (codes start at 1).
extern int CodigoUsuario;
// Security.Usuario; written into every action-log row.
extern QString NomeUsuario;

namespace sessao {

struct Usuario {
    int codigo = 0;
    QString nome;
    int nivel = 0;
    bool somenteLeitura = false;
};

// Login step 4: the four values from the user's row. The login then calls
// TdmDados::Leitura().
void entrar(const Usuario& usuario);
// A confirmed logoff: NivelUsuario := 0, the rest kept.
void logoff();
// The state at start (no user ever logged in).
void limpar();

// The logged-in user's `Security` row, read afresh (a settings change counts
// at once): the restricted-printing flag (`Impressao`) the property and people
// screens ask before printing, and the exclusive-broker flag (`Exclusivo`) of
// the broker rules.
struct LinhaSeguranca {
    int codigo = 0;
    QString usuario;
    bool impressao = false;
    bool exclusivo = false;
};
// The row whose Codigo is CodigoUsuario; nullopt when there is none. Throws
// db::Erro when the table cannot be read.
std::optional<LinhaSeguranca> usuarioLogado(db::Database& banco);
// Restricted printing: "Sem permissões" instead of any print.
bool impressaoRestrita(db::Database& banco);
// The exclusive broker logged in: the `Corretores` code of the broker whose
// name (`Corretor`) equals the user's `Usuario`; nullopt for any other user, or
// when no broker has that name.
std::optional<int> corretorExclusivo(db::Database& banco);

} // namespace sessao

// The silent veto of a post or delete (the main window's Abortar): a rule
// shows its own message, then calls this; the dataset layer stops the
// operation without any further message.
[[noreturn]] void Abortar();

// The time of day (the main window's Hora), to the second.
QTime Hora();
