// TBanco000: the rules the engine reaches when a title's bank code is empty or
// "000". They are bank 341's rules with the code "000", an empty printed name
// and logo 0; until bank 341's class exists this class answers only its name
// and logo, and every other operation gives the engine's "not available"
// message for bank 000.
#pragma once

#include "billing/motor/banco_base.h"

class TBanco000 : public TBancoBase {
public:
    TBanco000() : TBancoBase(QStringLiteral("000")) {}
    QString GetNomeBanco() const override { return QString(); }
    std::uint8_t GetImagem() const override { return 0; }
};
