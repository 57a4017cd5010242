// TBanco000: the rules the engine reaches when a title's beneficiary has no
// bank (code empty or "000"): bank 341's rules under the code "000", with an
// empty printed name and logo 0, so that such a slip can still be previewed.
// No bank accepts code 000: its remittance and return files are refused with
// "Banco não informado", and so is a PDF (ConferirBancoInformado).
#pragma once

#include "boleto/banks/banco341.h"

class TBanco000 : public TBanco341 {
public:
    TBanco000() : TBanco341(QStringLiteral("000")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
};

// Refuses (ErroBoleto "Banco não informado") a title whose beneficiary has no
// bank code: what the slip's PDF export calls before writing a file.
void ConferirBancoInformado(const TTitulo& titulo);
