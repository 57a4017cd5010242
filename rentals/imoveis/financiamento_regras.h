// What the property screen's "Financiamento" tab decides and writes, without a
// window: the instalment plan of a financed property (`financiamento`,
// TblFinanciamento) generated, paid with its cash entry, amortised, readjusted
// and deleted. The questions and messages go through Dialogs (caption "Nivo
// Profissional" on the input boxes); the screen only calls these and re-reads
// its grid.
//
// Contract:
// - Generate: n rows "k/n" of the typed value, the first due on the typed
//   date and each next one a month later, a day clamped once staying clamped
//   (31/01 → 28/02 → 28/03).
// - Pay: a paid row is refused ("Parcela já paga"); otherwise the row marked
//   paid and the cash entry "Pagamento de Financiamento - Imóvel: X -
//   Parcela: k/n" (income, today, the box chosen on TFrmSelecaoCaixa) are one
//   transaction: a refused posting leaves the row open.
// - Amortise: the amount must be above zero and not above the open balance
//   (after the optional readjustment), else refused before anything changes.
//   From the last: the open rows from the highest code down are paid while the
//   amount covers them, the next one lowered by the rest. Spread: the amount
//   split in cents over the open rows so that the parts add up exactly (the
//   first rows take the odd cents: 100,00 over 3 → 33,34 + 33,33 + 33,33); a
//   part larger than its row is refused. Readjustment and amortisation are one
//   transaction, closed by the one message "Amortização realizada com
//   sucesso".
// - Readjust (this property or every property): open rows (down payments only
//   when asked) get Valor + Valor × p ÷ 100 rounded to cents.
// - Paid rows are never readjusted nor amortised.
// - Every operation is one transaction; a database failure shows its message
//   and writes nothing. Each row written or deleted gets its action-log row
//   ("Salvar", "Exclusão"), in the same transaction.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

class TdmDados;

namespace db {
class Database;
}

namespace financiamento {

enum class Resultado { Feito, Desistiu, Recusado, Falhou };

// One row of a generated plan.
struct NovaParcela {
    QString parcela; // "k/n"
    Currency valor;
    QDate vencimento;
};
// The plan of n instalments of `valor` from `primeiro` (n < 1: empty).
QList<NovaParcela> planoParcelas(Currency valor, int n, const QDate& primeiro);

// `total` (rounded to cents) split into n parts in cents that add up to it,
// the first parts one cent larger when it does not divide evenly.
QList<Currency> dividir(Currency total, int n);

// Valor + Valor × percentual ÷ 100, not rounded to cents (kept to the
// currency's four decimals, ties to even): 1.001,00 + 12,5 % is 1.126,125.
Currency reajustado(Currency valor, double percentual);

// What the input boxes accept: an amount ("1.000,00", "1000"), a whole number
// above zero, a date "dd/mm/aaaa", a percentage ("10", "2,5").
std::optional<Currency> lerValor(const QString& texto);
std::optional<int> lerQuantidade(const QString& texto);
std::optional<QDate> lerVencimento(const QString& texto);
std::optional<double> lerPercentual(const QString& texto);

// The open balance of a property: the sum of its unpaid rows.
Currency saldoAberto(db::Database& banco, int imovel);

// The tab's buttons ("Gerar", "Pagar", "Amortizar", "Reajustar",
// "Reajustar Todos", "Excluir todos os registros"). `imovel` is the current
// property's code; `parcela` the `Codigo` of the selected row.
Resultado gerar(TdmDados& dm, int imovel);
Resultado pagar(TdmDados& dm, int imovel, qint64 parcela);
Resultado amortizar(TdmDados& dm, int imovel);
Resultado reajustar(TdmDados& dm, int imovel);
Resultado reajustarTodos(TdmDados& dm);
Resultado excluirTodos(TdmDados& dm, int imovel);

} // namespace financiamento
