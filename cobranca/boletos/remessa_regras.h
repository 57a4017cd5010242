// The bank remittance of a range of slips: one engine title per slip of the
// typed nosso-número range, the bank's writer, then the fixed edits some banks
// need on the written CNAB 240 file, and the file report.
//
// - The range is typed as two whole numbers (lerNossoNumero) and bound.
// - A remittance goes to one bank account: a range holding slips of more than
//   one account is refused whole.
// - Each slip fills the caller's title as a remittance title (titulo_boleto_regras.h,
//   Uso::Remessa); a slip the bank cannot make is left out with its reason.
// - The file is written in full or not at all: the bank writer writes a
//   temporary file beside the chosen one, the edits run on its lines, and the
//   result is renamed over the chosen name. An edit that does not fit refuses
//   the whole file. A bank that writes nothing for the layout says so.
// - Edits (functions from lines to lines, positions from 1 as the layouts count):
//   033 (CNAB 240): each segment P gets "5" at 58 and, at 45-57, its nosso
//       número followed by the title's check digit, read as a 64-bit number and
//       zero-filled to 13 digits;
//   001 (CNAB 240): both headers carry the beneficiary's real inscription type
//       (1 CPF, 2 CNPJ) at 18 and the CPF/CNPJ right-aligned and zero-filled at
//       19-32 (file) / 19-33 (batch), the agreement block when one is configured
//       (33 / 34), fixed values in segments P and Q (the nosso número at P 38-57
//       is kept), zeros in the batch trailer totals and the line count in the
//       file trailer;
//   104 (any layout): "N" + the ddmmyy issue date of a title of the file + four
//       blanks becomes "N" + ddmmyy + "0200" (the acceptance, the slip's issue
//       date and the instruction codes of a CNAB 400 detail).
//   A CNAB 400 file of 001 or 033 is written as the bank writer writes it.
#pragma once

#include "cobranca/boletos/titulo_boleto_regras.h"
#include "boleto/motor/remessa.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace boletos {

// A typed nosso número or file number: digits only (blanks around allowed).
std::optional<double> lerNossoNumero(const QString& texto);
std::optional<int> lerNumeroArquivo(const QString& texto);

// The chosen file name with the extension kept when it is one of the remittance
// filter's (.rem, .txt, .crm in any case), otherwise ".rem" appended.
QString comExtensaoRemessa(const QString& nome);

// A slip left out of the file.
struct BoletoDeixado {
    qint64 codigo = 0;
    QString nossoNumero;
    QString motivo;
};

struct TitulosRemessa {
    TTituloList titulos;              // in slip order (Codigo)
    QList<BoletoDeixado> deixados;    // slips the bank cannot make
    std::optional<ContaBoleto> conta; // the one account of the range
    QString recusa;                   // non-empty: nothing is to be written
};

// The titles of the slips whose Nossonumero lies in [inicial, final]: of the
// account `conta` (Cfgboleto.Codigo) when given, otherwise of every account,
// refused when the range holds slips of more than one. `titulo` is the
// caller's title, filled for each slip in turn and left as the last fill left it.
// A slip saved without an issue date gets `hoje` written on its row
// (fixarDataDeEmissao) and goes out with it.
TitulosRemessa montarTitulosRemessa(db::Database& banco, double inicial, double final, TTitulo& titulo,
                                    const QDate& hoje, std::optional<double> conta = std::nullopt);

struct OpcoesRemessa {
    TLayoutArquivo layout = laCNAB240;
    int numeroArquivo = 0;
    QString arquivo; // the name the clerk chose (extension as comExtensaoRemessa)
    QDateTime agora;
    // Banco do Brasil's agreement block (exactly 20 characters) for both
    // headers; empty: the positions stay as the bank writer wrote them.
    QString blocoConvenio001;
};

// Writes the remittance of `titulos` for `conta`. Returns "" when the file was
// written, otherwise the reason (nothing written under the chosen name).
QString gravarRemessa(TTituloList& titulos, const ContaBoleto& conta, const OpcoesRemessa& opcoes);

// The edits, on the lines of a written file. Refusals throw ErroBoleto.
QStringList editarRemessa033(const QStringList& linhas, const TTituloList& titulos);
QStringList editarRemessa001(const QStringList& linhas, const ContaBoleto& conta, const QString& blocoConvenio);
QStringList editarRemessa104(const QStringList& linhas, const TTituloList& titulos);
// Overwrites `linha` from `posicao` (from 1) with `texto`; the line keeps its
// length. Text that would run past the end: ErroBoleto.
void substituirNaLinha(QString& linha, int posicao, const QString& texto);

// The report of the titles of a remittance (the engine's MontarRelatorio).
QStringList relatorioRemessa(const TTituloList& titulos, const OpcoesRemessa& opcoes);

} // namespace boletos
