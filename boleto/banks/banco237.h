// TBanco237: Bradesco. Its rules are those of TRegrasBradesco (banco237_044.h).
#pragma once

#include "boleto/banks/banco237_044.h"

class TBanco237 : public TRegrasBradesco {
public:
    TBanco237()
        : TRegrasBradesco(QStringLiteral("237"), QStringLiteral("BRADESCO"), 6,
                          QStringLiteral("PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BRADESCO."))
    {}
};
