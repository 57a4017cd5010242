#include "platform/text/currency.h"

#include <cmath>
#include <limits>

namespace {

// Round an extended value to the nearest integer, ties to even.
std::optional<std::int64_t> arredondarParaInteiro(long double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const long double r = std::nearbyintl(v); // default rounding mode: to nearest, ties to even
    if (r >= 9.2233720368547758e18L || r < -9.2233720368547758e18L)
        return std::nullopt;
    return static_cast<std::int64_t>(r);
}

std::int64_t dividirMeioPar(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        r += den;
        q -= 1;
    } // floor division
    const __int128 dobro = r * 2;
    if (dobro > den || (dobro == den && (q & 1) != 0))
        q += 1;
    return static_cast<std::int64_t>(q);
}

QString agruparMilhares(QString inteiro)
{
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return inteiro;
}

// Parses digits with an optional fraction part into ten-thousandths (half-even
// beyond four decimals). inteiro/fracao hold only digits.
std::optional<std::int64_t> montar(QStringView inteiro, QStringView fracao, bool negativo)
{
    if (inteiro.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    __int128 valor = 0;
    for (QChar c : inteiro) {
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > (__int128(1) << 80))
            return std::nullopt;
    }
    std::int64_t frac = 0;
    int casas = 0;
    for (; casas < 4 && casas < fracao.size(); ++casas)
        frac = frac * 10 + (fracao[casas].unicode() - '0');
    for (int k = casas; k < 4; ++k)
        frac *= 10;
    __int128 total = valor * Currency::Escala + frac;
    if (fracao.size() > 4) {
        // Decide the rounding from the remaining digits.
        const QChar primeiro = fracao[4];
        bool restoNaoZero = false;
        for (qsizetype i = 5; i < fracao.size(); ++i)
            if (fracao[i] != QLatin1Char('0'))
                restoNaoZero = true;
        if (primeiro > QLatin1Char('5') || (primeiro == QLatin1Char('5') && (restoNaoZero || (total & 1))))
            total += 1;
    }
    if (negativo)
        total = -total;
    if (total > std::numeric_limits<std::int64_t>::max() || total < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(total);
}

bool soDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<Currency> Currency::fromDouble(double valor)
{
    auto r = arredondarParaInteiro(static_cast<long double>(valor) * Escala);
    if (!r)
        return std::nullopt;
    return fromRaw(*r);
}

Currency Currency::deDouble(double valor)
{
    return fromDouble(valor).value_or(Currency());
}

std::int64_t Currency::centavos() const
{
    const std::int64_t q = m_raw / 100;
    const std::int64_t r = m_raw % 100;
    if (r >= 50)
        return q + 1;
    if (r <= -50)
        return q - 1;
    return q;
}

Currency Currency::operator*(Currency o) const
{
    return fromRaw(dividirMeioPar(__int128(m_raw) * o.m_raw, Escala));
}

Currency Currency::vezes(long double fator) const
{
    return fromRaw(arredondarParaInteiro(static_cast<long double>(m_raw) * fator).value_or(0));
}

Currency Currency::divididoPor(std::int64_t n) const
{
    if (n == 0)
        throw std::domain_error("divisão por zero");
    return fromRaw(dividirMeioPar(m_raw, n));
}

QString Currency::toString() const
{
    const std::int64_t c = centavos();
    const std::uint64_t a = c < 0 ? std::uint64_t(-(c + 1)) + 1 : std::uint64_t(c);
    QString s = agruparMilhares(QString::number(a / 100)) + QLatin1Char(',') +
                QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return c < 0 ? QLatin1Char('-') + s : s;
}

QString Currency::toStringReais() const
{
    const QString s = toString();
    if (s.startsWith(QLatin1Char('-')))
        return QStringLiteral("-R$ ") + s.mid(1);
    return QStringLiteral("R$ ") + s;
}

QString Currency::toPlainString() const
{
    const std::uint64_t a = m_raw < 0 ? std::uint64_t(-(m_raw + 1)) + 1 : std::uint64_t(m_raw);
    QString s = QString::number(a / Escala);
    std::uint64_t f = a % Escala;
    if (f) {
        QString fs = QStringLiteral("%1").arg(f, 4, 10, QLatin1Char('0'));
        while (fs.endsWith(QLatin1Char('0')))
            fs.chop(1);
        s += QLatin1Char('.') + fs;
    }
    return m_raw < 0 ? QLatin1Char('-') + s : s;
}

std::optional<Currency> Currency::parse(QStringView texto)
{
    QStringView t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    if (!negativo && t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    if (virgula >= 0 && t.indexOf(QLatin1Char(','), virgula + 1) >= 0)
        return std::nullopt;
    QStringView inteiro = virgula >= 0 ? t.left(virgula) : t;
    QStringView fracao = virgula >= 0 ? t.mid(virgula + 1) : QStringView();
    if (!soDigitos(fracao))
        return std::nullopt;
    QString digitos;
    if (inteiro.contains(QLatin1Char('.'))) {
        // Thousands separators: first group 1-3 digits, then groups of exactly 3.
        const auto grupos = inteiro.split(QLatin1Char('.'));
        for (qsizetype i = 0; i < grupos.size(); ++i) {
            const QStringView g = grupos[i];
            if (!soDigitos(g) || g.isEmpty() || (i == 0 ? g.size() > 3 : g.size() != 3))
                return std::nullopt;
            digitos += g;
        }
    } else {
        if (!soDigitos(inteiro))
            return std::nullopt;
        digitos = inteiro.toString();
    }
    auto raw = montar(digitos, fracao, negativo);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

std::optional<Currency> Currency::parsePonto(QStringView texto)
{
    QStringView t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1);
    }
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QStringView inteiro = ponto >= 0 ? t.left(ponto) : t;
    QStringView fracao = ponto >= 0 ? t.mid(ponto + 1) : QStringView();
    if (!soDigitos(inteiro) || !soDigitos(fracao))
        return std::nullopt;
    auto raw = montar(inteiro, fracao, negativo);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}
