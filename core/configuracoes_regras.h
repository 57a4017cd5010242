// What the settings form decides, apart from its widgets: the parameter row's
// life, deleting a cash box with its entries, the condominium guard, the bank
// account's code and rules, the e-mail password, the users' passwords and who
// may change users and module levels.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace db {
class Table;
}
class TdmDados;

namespace configuracoes {

// ---- The parameter row (`Configuracoes`) -------------------------------------

// Goes to the first row and puts it into edit state; on an empty table a new
// row is started, written by the first post. False (nothing shown) when the
// table may not be changed (a read-only user).
bool editarParametros(db::Table& configuracoes);

// ---- Cash boxes ---------------------------------------------------------------

inline const QString AvisoExcluirCaixa =
    QStringLiteral("CUIDADO!  EXCLUINDO O CAIXA, TODOS OS LANÇAMENTOS DO MESMO SERÃO APAGADOS!");
inline const QString PerguntaExcluirCaixa = QStringLiteral("Confirma a exclusão?");

enum class ExclusaoCaixa { Desistiu, Recusada, Excluida };

// Deletes the current box of TblCaixas with every cash-book entry of that box,
// after the warning and the confirmation: the box (its delete rule refuses box
// 1 with its message and writes the action-log row) and the entries (one
// statement on SqlGeral) in one transaction, so that a failure leaves both.
// A failure shows its message.
ExclusaoCaixa excluirCaixa(TdmDados& dm);

// ---- Condominiums --------------------------------------------------------------

inline const QString ErroCondominioDoSistema =
    QStringLiteral("Este registro faz parte do sistema e não pode ser excluído");
inline const QString PerguntaExcluirRegistro = QStringLiteral("Confirma a exclusão do registro");

// The navigator's guard before deleting the current condominium: false (after
// the error box) for the one named "Nenhum", else the clerk's answer.
bool confirmarExclusaoCondominio(db::Table& condominios);

// ---- Boleto accounts ------------------------------------------------------------

// The bank layouts offered, sorted; their first three characters are the code.
const QStringList& layoutsBoleto();
// The document kinds offered, in the order the billing form maps them.
const QStringList& especiesDocumento();
// The kinds of the assignor's tax number.
const QStringList& inscricoes();
// The bank code of a layout text: its first three characters; nullopt for a
// shorter text.
std::optional<QString> bancoDoLayout(const QString& layout);
// True when the boleto engine has rules for the code (formatted to three
// digits first); an empty code or "000" names no bank.
bool bancoTemRegras(const QString& bancoNumero);
// The warning for an account whose bank has no rules; empty when it has.
QString avisoBancoSemRegras(const QString& bancoNumero);
// Why the account's carteira cannot be saved: the bank's rules cannot read it
// (boleto/motor/carteira.h: Banco do Brasil takes "17", "17/019", "17-019",
// "17 019" or "17019"; Bradesco a number of up to 2 digits ...), with what the
// bank takes and where to correct it. Empty when it can be read, when it is
// empty and for a bank without rules.
QString motivoCarteiraRecusada(const QString& bancoNumero, const QString& carteira);

// ---- E-mail account ---------------------------------------------------------------

// What `CfgEmail.Senha` holds after a save, given what it holds now and what
// the clerk typed (empty: nothing typed): the typed password encrypted; with
// nothing typed, a clear value of an older version encrypted, and an
// encrypted value left as it is (nullopt: no change). Throws
// segredos::ErroSegredo when it cannot be encrypted.
std::optional<QString> senhaEmailParaGravar(const QString& armazenada, const QString& digitada);

// ---- Users and module levels --------------------------------------------------------

inline const QString SenhaAtualNaoConfere = QStringLiteral("Senha atual não confere");
inline const QString NovaSenhaNaoConfere = QStringLiteral("A nova senha não confere");
inline const QString SenhaAlterada = QStringLiteral("Senha alterada com sucesso!");
inline const QString SomenteNivel10 =
    QStringLiteral("Somente um usuário de nível 10 pode cadastrar usuários e alterar níveis de acesso e permissões.");
inline const QString SomenteAPropriaSenha = QStringLiteral("Você só pode alterar a sua própria senha.");
inline const QString NovoUsuarioSemSenha =
    QStringLiteral("Informe a senha do novo usuário em \"Informe a nova senha\" e \"Repita a nova senha\".");

// The logged-in user may create users and change levels and flags (level 10).
bool administraUsuarios();
// The logged-in user may change the password of the user with this code:
// his own, or anyone's for level 10.
bool podeAlterarSenhaDe(int codigoUsuario);

enum class TrocaSenha { Alterada, SemPermissao, AtualNaoConfere, NovaNaoConfere, Falhou };

// The password change of the current row of TblSeguranca, with its messages:
// the current password checked against the stored one (an empty stored
// password matches an empty current one), the new one typed twice alike, then
// its protected form stored and posted ("Senha alterada com sucesso!" unless
// `avisarSucesso` is false). A row being inserted gets its password in the
// same post that creates it. An empty new password is refused.
TrocaSenha alterarSenha(db::Table& seguranca, const QString& atual, const QString& nova, const QString& repetida,
                        bool avisarSucesso = true);

// Guards the users and the module levels while a settings form is open (each
// form holds one): a post of TblSeguranca by a user below level 10 that
// changes anything but the password, a new user without a password, and any
// post of TblAcesso or delete of either by a user below level 10 are refused
// with their message. Installed on the tables' events in front of the data
// module's own rules.
class GuardaUsuarios {
public:
    explicit GuardaUsuarios(TdmDados& dm);
    ~GuardaUsuarios();
    GuardaUsuarios(const GuardaUsuarios&) = delete;
    GuardaUsuarios& operator=(const GuardaUsuarios&) = delete;
};

} // namespace configuracoes
