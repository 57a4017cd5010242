// The instalment plan of a lot sold in instalments, computed without a window
// or a table: one instalment a month from the first due date's month to the
// last one's, each with its number "k/N", month name, year, due date, amount
// and payment key.
//
// How a plan is made. Only the month and year of the first and last due dates
// count: every instalment falls due on the chosen day (1 to 30) of its month,
// and a February that lacks the 29th or 30th takes the 28th, leap years too.
// The amount of each instalment is either the total split evenly (rounded to
// cents by the agency's rule; the last instalment takes the difference so
// that the plan adds up to the total: 1.000,00 in 3 gives 333,33 + 333,33 +
// 333,34) or a value the clerk typed (used for every instalment unchanged).
//
// The payment key of an instalment is the digits of the subdivision code, of
// the lot's record code, of the lot number and of the instalment's sequence
// number, one after the other (3, 45, 7, 12 give "345712"). Booklets carry it
// and the instalment table stores it as a floating-point number, so a key of
// more than 15 digits cannot be stored exactly and is refused by the caller.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <vector>

namespace lotes {

// The key stored in a double is exact up to this many digits.
inline constexpr int MaxDigitosChave = 15;

// What names the lot in its keys.
struct ChaveLote {
    qint64 loteamento = 0; // Loteamento.Codigo
    qint64 codigo = 0;     // Lotes_.Codigo
    qint64 lote = 0;       // Lotes_.Lote
};

// The key of instalment k (counting from 1), as digits.
QString chaveBarras(const ChaveLote& lote, int k);

// The due date on day `dia` (1 to 30) of month `mes` of `ano`; February's 29th
// and 30th become the 28th. Null for a day outside 1 to 30.
QDate vencimentoParcela(int dia, int ano, int mes);

// The months from the month of `primeira` to that of `ultima`, both counted
// (10/01/2024 to 10/12/2024: 12); 0 when `ultima` is in an earlier month.
int mesesEntre(const QDate& primeira, const QDate& ultima);

// The value of each instalment that the plan panel shows for a total in n
// instalments: total / n rounded to cents by the agency's rule. Null for n < 1.
std::optional<Currency> valorDaParcela(Currency total, int n);

struct PedidoPlano {
    ChaveLote lote;
    QDate primeira; // the lot's Inicio: its month and year start the plan
    QDate ultima;   // the lot's Termino: its month and year end it
    int dia = 0;    // the due day, 1 to 30
    int numero = 0; // N of "k/N"
    Currency valor; // each instalment's amount
    // The total the plan must add up to: the last instalment takes the
    // difference. Empty: every instalment is `valor`.
    std::optional<Currency> totalAjustado;
};

struct ParcelaPlanejada {
    int numero = 0;  // k: 1, 2, ...
    QString parcela; // "k/N"
    int ano = 0;
    QString mes; // "Março"
    QDate vencimento;
    Currency pagar;
    QString barras; // the payment key as digits
};

// The plan: one instalment per month from `primeira` to `ultima`. Empty when
// the day is outside 1 to 30 or `ultima` is in an earlier month.
std::vector<ParcelaPlanejada> planejarParcelas(const PedidoPlano& pedido);

} // namespace lotes
