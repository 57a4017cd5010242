// The FEBRABAN barcode of a slip, its digitable line, and the Interleaved 2 of 5
// bar pattern and picture drawn on the slip.
//
// Barcode positions (1-based): 1-3 bank, 4 currency "9", 5 general check
// digit, 6-9 due-date factor, 10-19 amount in cents, 20-44 the bank's free field.
#pragma once

#include "boleto/motor/titulo.h"

#include <QtCore/QString>

class QImage;

// Builds the barcode from its parts; what TTitulo::MontarCodigoBarras calls with
// the bank's free field. Refuses with ErroBoleto (Portuguese, naming the cause)
// a bank code that is not 3 digits, a due date before 07/10/1997, a negative
// amount or one of R$ 100.000.000,00 or more, and a free field that is not
// exactly 25 digits: no barcode is ever other than 44 digits.
TCodigoBarras MontarCodigoBarras(QStringView codigoBanco, const QDate& vencimento, Currency valor,
                                 QStringView campoLivre);

// Refuses a barcode that is not exactly 44 digits (ErroBoleto).
void ConferirCodigoBarras(const TCodigoBarras& codigo);

// "00191.23454 67890.123457 67890.123457 6 47340000012345" (54 characters).
// Refuses a barcode that is not exactly 44 digits.
QString MontarLinhaDigitavel(const TCodigoBarras& codigo);

// Narrow ("0") and wide ("1") elements: start "0000", the digits in interleaved
// pairs (bars of the first digit, spaces of the second; an odd count gets a
// leading 0), stop "100". "Erro" when any character is not a digit.
QString PadraoI25(const TCodigoBarras& codigo);

// The bars of PadraoI25: 50 pixels high, 1 pixel per narrow and 3 per wide
// element, black bars and white spaces from the left (405 pixels for 44 digits).
// A pattern "Erro" gives an image of width 0.
QImage ImagemCodigoBarras(const TCodigoBarras& codigo);
