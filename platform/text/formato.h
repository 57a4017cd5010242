// Portuguese (Brazil) formatting that never depends on the machine's locale:
// dates dd/mm/yyyy, numbers and money with "." for thousands and "," for decimals,
// and the month names.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <array>
#include <optional>

namespace formato {

// "Janeiro" ... "Dezembro"; index 0 is January.
extern const std::array<QString, 12> NomesDosMeses;

// "dd/mm/yyyy"; a null date gives "".
QString data(const QDate& d);
// "hh:mm:ss"; a null time gives "".
QString hora(const QTime& t);
// "dd/mm/yyyy hh:mm:ss".
QString dataHora(const QDateTime& dt);

// A date typed by a clerk: "d/m/yyyy", "dd/mm/yyyy", "dd/mm/yy" (two-digit years
// 00-49 are 20xx, 50-99 are 19xx). Separators "/", "." or "-". Only real dates.
std::optional<QDate> lerData(QStringView texto);
// "hh:mm" or "hh:mm:ss".
std::optional<QTime> lerHora(QStringView texto);

// Money "1.234,56" and "R$ 1.234,56".
inline QString moeda(Currency v)
{
    return v.toString();
}
inline QString reais(Currency v)
{
    return v.toStringReais();
}

// A number with the given decimals and pt-BR separators: numero(1234.5, 2) = "1.234,50".
// Half away from zero, as the agency's printed amounts have always been rounded.
QString numero(double v, int casas, bool milhares = true);
// A number typed with a decimal comma ("1.234,5", "12", "-0,75").
std::optional<double> lerNumero(QStringView texto);

// The text without its accents ("Dívida Serviço" -> "Divida Servico").
QString semAcentos(const QString& texto);
// The same name written with or without accents, in any letter case and with
// spaces around it: "Divida Ativa Estado" names "Dívida Ativa Estado".
bool mesmoNome(const QString& a, const QString& b);

} // namespace formato
