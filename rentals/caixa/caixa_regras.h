// What the cash screen (TFrmCaixa) computes, without a window: the calendar
// routines of the unit (AnoBissexto, DiasNoMes), the four balances of a day
// and a box as SQL sums over bound date ranges, the pick lists copied from
// the chart of accounts, and the account's type and category that an entry
// takes when its account is chosen.
//
// Money: sums in `Currency` with four decimals as stored; a balance shown is
// rounded to cents (imoveis::Arredondar, 2) and written in the shortest
// decimal form ("Caixa Diário: R$ 300,5").
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <optional>

namespace db {
class Database;
}

namespace caixa {

// Leap year: divisible by 4 and not by 100, or divisible by 400.
bool AnoBissexto(int ano);
// The month's length: 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, plus one
// for February of a leap year. 0 for a month outside 1..12.
int DiasNoMes(int ano, int mes);

// The shortest decimal form of an amount: decimal comma, no thousands
// separator, no trailing zeros (1234,50 -> "1234,5"; 3 -> "3").
QString textoCurto(Currency valor);
// A sum column of a select as money (SQLite gives a number, PostgreSQL a
// numeric text); null gives zero.
Currency moedaDaSoma(const QVariant& valor);
// The names the cash queries give their sums of entries and of withdrawals,
// written into each SELECT and read back by the same constant.
namespace somas {
inline constexpr char Entradas[] = "entra";
inline constexpr char Saidas[] = "sai";
} // namespace somas

// Inflows less outflows of the cash book over [de, ate] (either end invalid:
// unbounded) and, when given, of one box. Throws db::Erro.
Currency saldo(db::Database& banco, const QDate& de, const QDate& ate, std::optional<int> caixa);

// The four balances of the screen for day D and box B: the day and the two
// monthly sums from one pass over the month's entries, the all-time total of
// the box on its own. One that cannot be computed (no box chosen, a failing
// query) is empty and its label keeps what it showed.
struct Saldos {
    std::optional<Currency> diario;      // D, box B
    std::optional<Currency> mensal;      // 1st to last day of D's month, box B
    std::optional<Currency> mensalTodos; // the month, every box
    std::optional<Currency> total;       // all time, box B
};
Saldos calcularSaldos(db::Database& banco, const QDate& dia, std::optional<int> caixa);

// The labels' texts: "Caixa Diário: R$ ", "Caixa Mensal: R$ ",
// "Somatório dos Caixas (mensal): R$ ", "Total do caixa: R$ " followed by the
// amount rounded to cents in the shortest form.
QString textoDiario(Currency v);
QString textoMensal(Currency v);
QString textoMensalTodos(Currency v);
QString textoTotal(Currency v);

// The first and last day of the month of `d` (the monthly sums' range).
std::pair<QDate, QDate> mesDe(const QDate& d);

// The pick lists (carregaplano): every `Nome` of `Plano`, every `Nome` of
// `Categoria`, in table order. Throws db::Erro.
QStringList nomesPlano(db::Database& banco);
QStringList nomesCategoria(db::Database& banco);

// The chart's type and category for an account name (exact match; of several
// rows of that name, the last in table order). Empty when none matches.
struct ContaPlano {
    bool entrada = true;
    QString categoria;
};
std::optional<ContaPlano> contaDoPlano(db::Database& banco, const QString& nome);

} // namespace caixa
