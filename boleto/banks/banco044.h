// TBanco044: BVA. Bradesco's rules (TRegrasBradesco, banco237_044.h) with its
// own code, name, logo and payment place.
#pragma once

#include "boleto/banks/banco237_044.h"

class TBanco044 : public TRegrasBradesco {
public:
    TBanco044()
        : TRegrasBradesco(QStringLiteral("044"), QStringLiteral("BVA"), 20,
                          QStringLiteral("PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BVA."))
    {}
};
