// TBanco275: Banco Real. Its rules are those of TRegrasReal (banco275_356.h).
#pragma once

#include "boleto/banks/banco275_356.h"

class TBanco275 : public TRegrasReal {
public:
    TBanco275() : TRegrasReal(QStringLiteral("275"), QStringLiteral("Banco Real S.A."), false) {}
};
