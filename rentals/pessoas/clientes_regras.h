// The people register's decisions, apart from its screen (TFrmClientes):
// the CPF and CNPJ checks, the person type's mask and label, the save of a
// person (a new code, the code and name checks) and the delete of a person
// with the properties he owns.
//
// Save: the questions first, then one transaction that takes the new code
// (highest + 1, dmbanco::proximoCodigo) and posts the record, so that two
// stations never take the same code. The people rules of the data module
// apply to the post (code lock, exclusive broker).
//
// Delete: after the two questions, the person and every property he owns (with
// their photos and videos) go in one transaction. It is refused, with a
// message naming what still refers to them, when an owned property has rent,
// agency-fee, financing, commission or visit rows, or when the person is
// tenant or guarantor of another property, buyer of a lot, party of a
// contract or payee of a promissory note: deleting would leave those rows
// pointing at nobody.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace db {
class Database;
class Table;
} // namespace db

namespace clientes {

// What `Pessoa` stores for each choice of the radio group "Pessoa".
inline const QString PessoaFisica = QStringLiteral("0: Física");
inline const QString PessoaJuridica = QStringLiteral("1: Jurídica");
bool ehJuridica(const QString& pessoa);
bool ehFisica(const QString& pessoa);

// The verdict of a number check: no verdict (too few digits), right, wrong.
enum class Veredito { Nenhum, Valido, Invalido };
// CPF: the digits among the first 14 characters; fewer than 9 give no verdict,
// 9 or 10 are wrong, digits after the 11th are ignored.
Veredito verificarCpf(const QString& texto);
// CNPJ: the digits among the first 18 characters; fewer than 12 give no verdict.
Veredito verificarCnpj(const QString& texto);
bool ValidaCPF(const QString& texto);
bool ValidaCNPJ(const QString& texto);

// The message of the number box when it is left: "CPF inválido", "CNPJ
// inválido", or empty (right, no verdict, no person type).
QString mensagemDocumento(const QString& pessoa, const QString& numero);
// The edit mask of CPF_CNPJ and the caption of Rg for a person type.
QString mascaraDocumento(const QString& pessoa);
QString rotuloRg(const QString& pessoa);

// Messages.
inline const QString MsgCodigoInvalido = QStringLiteral("Código informado é inválido");
inline const QString MsgCodigoUsado = QStringLiteral(
    "Código informado já está sendo utilizado por outro cadastro.  Por favor, altere-o ou mantenha em branco");
inline const QString PerguntaDuplicado = QStringLiteral("Cadastro duplicado.  Deseja cancelar?");
inline const QString MsgCodigoNulo = QStringLiteral("O código não pode ser nulo");
inline const QString PerguntaExcluirImoveis =
    QStringLiteral("Todos os imóveis referentes a este cliente não estarão mais disponíveis.  Posso excluir?");

enum class Resultado { Feito, Recusado, Desistiu };

// "Salvar" on the current record of `clientes` (TblCliente, in edit or
// insert): the steps above with their messages through Dialogs. Feito: posted.
Resultado salvar(db::Table& clientes);

// What refers to person `codigo` and his owned properties and stops the
// delete, one line each ("2 aluguel(is) do imóvel 5"); empty when nothing.
// Throws db::Erro.
QStringList referenciasDaPessoa(db::Database& banco, int codigo);

// "Excluir" on the current person of `clientes`: both questions, the refusal
// above, then the owned properties (through `imoveis`, TblImoveis, so its
// rules and the action log apply; its filter is set back afterwards) with
// their photos and videos, and the person, in one transaction.
Resultado excluir(db::Table& clientes, db::Table& imoveis);

} // namespace clientes
