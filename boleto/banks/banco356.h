// TBanco356: Banco Real ABN AMRO. Banco Real's rules (TRegrasReal,
// banco275_356.h) with the nosso número's check digit in the barcode and on the
// slip, and the beneficiary's reference written as digits in the remittance.
#pragma once

#include "boleto/banks/banco275_356.h"

class TBanco356 : public TRegrasReal {
public:
    TBanco356() : TRegrasReal(QStringLiteral("356"), QStringLiteral("Banco Real ABN AMRO"), true) {}
};
