#include "rentals/datas_dinheiro.h"

#include "platform/text/formato.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace imoveis {

namespace {

__int128 potenciaDeDez(int k)
{
    __int128 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// num / den rounded to the nearest whole number, ties to the even neighbour;
// den > 0. Symmetric for negative numbers.
__int128 dividirMeioPar(__int128 num, __int128 den)
{
    __int128 q = num / den; // toward zero
    __int128 r = num % den; // same sign as num
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro > den || (dobro == den && (q & 1) != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

} // namespace

Currency Arredondar(double x, int n)
{
    if (n < -4 || n > 18)
        throw std::invalid_argument("Arredondar: número de casas decimais fora do intervalo");

    // Step 1: the scale as a double.
    const double s = std::pow(10.0, n + 1);
    // Step 2: the product in extended precision, then its integer part.
    const long double p = static_cast<long double>(x) * static_cast<long double>(s);
    const long double limite = 9223372036854775807.0L;
    if (!std::isfinite(p) || std::fabs(p) >= limite)
        throw std::overflow_error("Arredondar: valor fora do intervalo");
    const std::int64_t t = static_cast<std::int64_t>(std::truncl(p));
    // Step 3: drop the guard digit, ties to even.
    const __int128 r = dividirMeioPar(t, 10);
    // Steps 4 and 5: r / 10^n taken to four decimals, ties to even.
    const __int128 raw = n <= 4 ? r * potenciaDeDez(4 - n) : dividirMeioPar(r, potenciaDeDez(n - 4));
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Arredondar: valor fora do intervalo");
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

QDate calculames(int n, const QDate& d)
{
    if (!d.isValid())
        return d;
    // Whole months on the proleptic calendar; the day is clamped to the target
    // month's length (leap years by the full rule, 1900 and 2100 not leap).
    return d.addMonths(n);
}

QDateTime calculames(int n, const QDateTime& d)
{
    if (!d.isValid())
        return d;
    QDateTime r = d;
    r.setDate(calculames(n, d.date()));
    return r;
}

QString UltimoDiaDoMes(QStringView mesAno)
{
    const QStringView mes = mesAno.left(2);
    // The month text is looked up inside the list, so that stored month texts
    // keep their day counts: any piece of the list (such as "1 ") counts as a
    // 31-day month.
    static const QString meses31 = QStringLiteral("01 03 05 07 08 10 12");
    if (!mes.isEmpty() && meses31.contains(mes))
        return QStringLiteral("31");
    if (mes != QLatin1String("02"))
        return QStringLiteral("30");

    const QStringView ano = mesAno.size() > 3 ? mesAno.mid(3, 4) : QStringView();
    bool ok = false;
    const int valor = ano.trimmed().toInt(&ok);
    if (!ok || ano.isEmpty() || ano.back().isSpace())
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um valor inteiro válido").arg(ano.toString()).toStdString());
    return valor % 4 == 0 ? QStringLiteral("29") : QStringLiteral("28");
}

QString NomeDoMes(int mes)
{
    if (mes < 1 || mes > 12)
        return {};
    return formato::NomesDosMeses[static_cast<std::size_t>(mes - 1)];
}

} // namespace imoveis
