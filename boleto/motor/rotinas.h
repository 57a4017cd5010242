// Shared routines of the boleto engine: the due-date factor, the two check-digit
// routines, the fixed-width field formatter every bank file uses, and the edit
// masks of the slip and the report. All of them run without a window.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <initializer_list>

#include "platform/text/registro_valor.h"

#include "platform/text/registro_valor.h"

// FEBRABAN due-date factor as decimal text without leading zeros: the days
// from 07/10/1997 up to 21/02/2025 (9999); from 22/02/2025 the count starts
// again at 1000 and repeats every 9000 days. A null date (no due date) gives
// "0". A date before 07/10/1997 has no factor: ErroBoleto.
QString FatorVencimento(const QDate& vencimento);
int FatorVencimentoNumero(const QDate& vencimento);
inline const QDate DataBaseFatorVencimento{1997, 10, 7};

// FEBRABAN modulus 10: weights 2, 1, 2, 1 ... from the rightmost digit, the
// digits of the products added, 10 - (sum mod 10), and 0 when that is 10.
// A character that is not a digit: ErroBoleto naming it.
QString Modulo10(QStringView digitos);
int Modulo10Numero(QStringView digitos);

// Modulus 11: weights 2, 3 ... up to `base`, then again from 2, from the
// rightmost digit; r = sum mod 11. With `resto` the result is r itself ("0" to
// "10"); otherwise 11 - r, and "0" when r is 0 or 1. Non-digits: ErroBoleto.
QString Modulo11(QStringView digitos, int base = 9, bool resto = false);
int Modulo11Numero(QStringView digitos, int base = 9, bool resto = false);
// The weighted sum mod 11 alone, for banks with their own rule on it.
int Modulo11Resto(QStringView digitos, int base = 9);
// The same with the bank's own weights, applied from the rightmost digit and
// repeated (3, 7, 9, 1 gives 3, 7, 9, 1, 3, 7 ...). Non-digits: ErroBoleto.
int Modulo11Resto(QStringView digitos, std::initializer_list<int> pesos);

// The fixed-width field of the bank files: upper case, trimmed, every character
// outside the 94 allowed (blank, digits, ASCII letters and 31 signs) folded
// ("Á" to "A", "Ç" to "C" ...) or blanked, then aligned to `largura`: left-
// aligned keeps the first characters and fills on the right, right-aligned
// keeps the last ones and fills on the left. The fill must be a digit or an
// ASCII letter, any other becomes a blank.
QString FormatarCampo(QStringView texto, int largura, bool esquerda, QChar preenchimento);
// The same, written into `destino` (exactly `largura` characters), for writers
// that fill a whole line without building one string per field (the record
// toolkit's own formatter).
using registro::FormatarCampoEm;
// Shorthands for the two usual forms: N (right, zeros) and A (left, blanks).
inline QString CampoN(QStringView texto, int largura)
{
    return FormatarCampo(texto, largura, false, u'0');
}
inline QString CampoA(QStringView texto, int largura)
{
    return FormatarCampo(texto, largura, true, u' ');
}

// An edit mask "mask;saveLiterals;blank": "0", "9", "#", "L", "l", "A", "a",
// "C", "c" take one character of the value; "\" makes the next character a
// literal; ">" and "<" switch to upper and lower case ("<>" off); any other
// character is a literal. With the second section "0" the value holds no
// literals. The value fills the positions from the left (surplus dropped),
// or from the right when the mask begins with "!" (missing leading positions
// show the blank character). Masks in use:
//   CPF  "!000\.000\.000\-00;0; "     CNPJ "!00\.000\.000\/0000\-00;0; "
//   CEP  "00000-000;0; "              report "!###\.###\.###\.###\-##;0; " and
//   "!##\.###\.###\/####\-##;0; "
QString AplicarMascara(QStringView mascara, QStringView valor);
