// Money as the stored tables keep it: a fixed-point value with four decimals
// held in a 64-bit integer of ten-thousandths. Shown with two decimals. QtCore only.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QMetaType>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr std::int64_t Escala = 10000;

    constexpr Currency() = default;

    // From the raw ten-thousandths.
    static constexpr Currency fromRaw(std::int64_t decimilesimos)
    {
        Currency c;
        c.m_raw = decimilesimos;
        return c;
    }
    static constexpr Currency fromReais(std::int64_t reais) { return fromRaw(reais * Escala); }
    static constexpr Currency fromCentavos(std::int64_t centavos) { return fromRaw(centavos * 100); }
    // Nearest ten-thousandth, ties to even: what storing an extended value into a
    // currency variable did. Non-finite or out-of-range values give nullopt.
    static std::optional<Currency> fromDouble(double valor);
    // Like fromDouble, for callers that know the value is finite and in range.
    static Currency deDouble(double valor);

    // pt-BR text: optional "R$", optional sign, thousands "." in groups of three,
    // decimal ",". "1.234,56", "1234,5", "-0,50", "R$ 10,00". More than four
    // decimals are rounded half-even. Anything else gives nullopt.
    static std::optional<Currency> parse(QStringView texto);
    // The plain form SQL texts and files use: "1234.5", "-0.25", "3".
    static std::optional<Currency> parsePonto(QStringView texto);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Escala; }
    long double toLongDouble() const { return static_cast<long double>(m_raw) / Escala; }
    // Whole cents, half away from zero (as the value is shown).
    std::int64_t centavos() const;
    // The value rounded to whole cents, half away from zero.
    Currency arredondadoCentavos() const { return fromCentavos(centavos()); }
    bool isZero() const { return m_raw == 0; }

    // "1.234,56" (two decimals, pt-BR separators, half away from zero).
    QString toString() const;
    // "R$ 1.234,56"; negatives "-R$ 1.234,56".
    QString toStringReais() const;
    // Shortest plain form with a point: 1234,50 -> "1234.5", 3 -> "3", -0,25 -> "-0.25".
    QString toPlainString() const;

    constexpr auto operator<=>(const Currency&) const = default;

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency& operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    constexpr Currency& operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    constexpr Currency operator*(std::int64_t n) const { return fromRaw(m_raw * n); }
    // Product of two amounts (or an amount and a rate held as currency): exact
    // product of the raws, back to four decimals, ties to even.
    Currency operator*(Currency o) const;
    // Product by a floating factor in extended precision, ties to even.
    Currency vezes(long double fator) const;
    // Division by a whole number, ties to even.
    Currency divididoPor(std::int64_t n) const;

private:
    std::int64_t m_raw = 0;
};

inline Currency operator*(std::int64_t n, Currency c)
{
    return c * n;
}

Q_DECLARE_METATYPE(Currency)
