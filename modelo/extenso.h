// An amount of money in Portuguese words, as receipts and promissory notes
// print it: "Um Real.", "Doze Mil, Trezentos e Quarenta e Cinco Reais, e
// Sessenta e Sete Centavos.", "Um Mil e Quinhentos Reais.". The word forms and
// the "Um Mil" form are the ones the agency's printed documents have always
// carried.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

class Currency;

// The amount in words with the currency words, "Menos " in front of a negative
// amount, and an empty text for zero. An amount whose magnitude exceeds
// 999.999,99 shows the out-of-range message (through the Dialogs facade) and
// gives an empty text. The amount is taken to whole cents first.
QString ValorPorExtenso(const Currency& valor);

// The words of one group of three digit characters ("115" gives "Cento e
// Quinze", "100" gives "Cem", "000" gives an empty text).
QString CentenaPorExtenso(QStringView tresDigitos);
