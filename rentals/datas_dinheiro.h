// The date and money routines that every money screen shares: the rounding that
// decides the stored cents, whole-month date steps, the last day of a month and
// the Portuguese month names. Stateless: the property form forwards to them and
// any other code calls them directly, with or without a form open.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

class QDate;
class QDateTime;

namespace imoveis {

// x rounded to n decimals as the agency's figures have always been rounded:
// x is multiplied by 10^(n+1) in extended precision (64-bit significand, never
// first rounded to a double), truncated toward zero, then the last digit is
// rounded off with ties to even, and the result is taken to four decimals (ties
// to even). So 2.335 (held as 2.33499...) gives 2.33 and 2.345 gives 2.34; n = 10
// gives four decimals. Money callers pass n = 2.
// Throws std::overflow_error when x is not finite or |x| * 10^(n+1) does not fit
// a 64-bit integer, and std::invalid_argument for n outside -4..18.
Currency Arredondar(double x, int n);

// d moved by n whole months (n may be negative), the day clamped to the last day
// of the target month (31/01/2021 + 1 = 28/02/2021). A null date stays null.
QDate calculames(int n, const QDate& d);
// The same for a date with a time of day: the time stays.
QDateTime calculames(int n, const QDateTime& d);

// The last day of the month of a "mm/yyyy" text as two digits: "28", "29", "30"
// or "31". The month is characters 1-2 (texts that are no month give "30"), the
// year characters 4-7; February is "29" whenever the year is divisible by 4
// (no century exception: 2100 gives "29"). For February a year that is not a
// whole number throws std::invalid_argument.
QString UltimoDiaDoMes(QStringView mesAno);

// "Janeiro" ... "Dezembro" for 1 to 12; an empty text for any other number.
QString NomeDoMes(int mes);

} // namespace imoveis
