#include "modelo/extenso.h"

#include "platform/text/currency.h"
#include "platform/ui/dialogos.h"

#include <array>
#include <cstdlib>

namespace {

using Palavras = std::array<const char*, 9>; // indexed by digit - 1

constexpr Palavras Unidades = {"Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
constexpr Palavras DezADezenove = {"Onze",      "Doze",      "Treze",   "Quatorze", "Quinze",
                                   "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
constexpr Palavras Dezenas = {"Dez",      "Vinte",   "Trinta",  "Quarenta", "Cinquenta",
                              "Sessenta", "Setenta", "Oitenta", "Noventa"};
constexpr Palavras Centenas = {"Cento",      "Duzentos",   "Trezentos",  "Quatrocentos", "Quinhentos",
                               "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

// The word of a digit character in a table; "0" (or anything else) has none.
QString palavra(const Palavras& tabela, QChar digito)
{
    if (digito < QLatin1Char('1') || digito > QLatin1Char('9'))
        return {};
    return QString::fromLatin1(tabela[static_cast<std::size_t>(digito.unicode() - '1')]);
}

// The largest amount written in words: 999.999,99 in ten-thousandths.
constexpr std::int64_t Maximo = 9999999900;

} // namespace

QString CentenaPorExtenso(QStringView tresDigitos)
{
    const QChar h = tresDigitos.size() > 0 ? tresDigitos[0] : QLatin1Char('0');
    const QChar t = tresDigitos.size() > 1 ? tresDigitos[1] : QLatin1Char('0');
    const QChar u = tresDigitos.size() > 2 ? tresDigitos[2] : QLatin1Char('0');

    QString dezena;
    QString unidade;
    if (t == QLatin1Char('1') && u != QLatin1Char('0')) {
        unidade = palavra(DezADezenove, u);
    } else {
        dezena = palavra(Dezenas, t);
        unidade = palavra(Unidades, u);
    }

    QString centena;
    if (h == QLatin1Char('1') && dezena.isEmpty() && unidade.isEmpty())
        centena = QStringLiteral("Cem");
    else
        centena = palavra(Centenas, h);

    QString r = centena;
    if (!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty()))
        r += QStringLiteral(" e ");
    r += dezena;
    if (!dezena.isEmpty() && !unidade.isEmpty())
        r += QStringLiteral(" e ");
    r += unidade;
    return r;
}

QString ValorPorExtenso(const Currency& valor)
{
    const std::int64_t bruto = valor.raw();
    const bool negativo = bruto < 0;
    if (bruto > Maximo || bruto < -Maximo) {
        dialogos().informacao(QStringLiteral("O valor está fora do intervalo permitido.") +
                              QStringLiteral("O número deve ser maior ou igual a zero e menor que 999.999,99.") +
                              QStringLiteral(" Se não for corrigido o número não será escrito por extenso."));
        return {};
    }
    if (bruto == 0)
        return {};

    // "000000.00": six integer digits and two decimals of the amount in whole cents.
    const std::int64_t centavos = std::llabs(valor.centavos());
    const QString inteiro = QStringLiteral("%1").arg(centavos / 100, 6, 10, QLatin1Char('0'));
    const QString fracao = QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    const QStringView milhares = QStringView(inteiro).left(3);
    const QStringView unidades = QStringView(inteiro).mid(3, 3);

    const QString m = CentenaPorExtenso(milhares);
    const QString u = CentenaPorExtenso(unidades);
    const QString c = CentenaPorExtenso(QString(QLatin1Char('0') + fracao));
    const bool unidadesZero = unidades == QLatin1String("000");

    QString r = m;
    if (negativo)
        r = QStringLiteral("Menos ") + r;
    if (!m.isEmpty()) {
        // After the thousands the rest is joined by "e" when it is below one
        // hundred or a round hundred ("Um Mil e Sessenta", "Um Mil e
        // Quinhentos"), by a comma otherwise ("Um Mil, Quinhentos e Sessenta").
        if (unidadesZero)
            r += QStringLiteral(" Mil Reais");
        else if (unidades.left(1) == QLatin1String("0") || unidades.mid(1) == QLatin1String("00"))
            r += QStringLiteral(" Mil e ");
        else
            r += QStringLiteral(" Mil, ");
    }
    if (!m.isEmpty() || !u.isEmpty())
        r += u;
    if (m.isEmpty() && unidades == QLatin1String("001"))
        r += QStringLiteral(" Real");
    else if (!unidadesZero)
        r += QStringLiteral(" Reais");

    if (c.isEmpty())
        return r + QLatin1Char('.');

    if (m.isEmpty() && u.isEmpty())
        r = negativo ? QStringLiteral("Menos ") + c : c;
    else
        r += QStringLiteral(", e ") + c;
    r += fracao == QLatin1String("01") ? QStringLiteral(" Centavo.") : QStringLiteral(" Centavos.");
    return r;
}
