// TBanco748: the rules of bank 748 (BANSICREDI): the nosso número's check
// digit, the barcode's free field with a check digit of its own, the slip
// texts, the CNAB 400 remittance (banco748_cnab400.h, a layout component this
// bank holds) and the reading of the CNAB 400 return. The bank writes and reads CNAB 400 only:
// a CNAB 240 remittance or return is refused with a message saying so.
//
// The nosso número the bank knows carries a two-digit year: that of the
// title's DataDocumento (DataProcessamento when it has none, today only when it
// has neither), so a slip printed again in another year keeps its number.
#pragma once

#include "boleto/banks/banco748_cnab400.h"

class TBanco748 : public TBancoBase {
public:
    TBanco748() : TBancoBase(QStringLiteral("748")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;

    // The nine digits the bank knows the title by, in the remittance and the
    // return (positions 48-56): year (2), byte "2", sequence N(5), check digit.
    static QString NossoNumeroDoBanco(const TTitulo& titulo);
    // The check digit of the free field's first 24 digits (modulus 11, weights
    // 2 to 9 from the right; 0 for the remainders 0 and 1).
    static QString DigitoCampoLivre(QStringView campo);
    // The description of a return occurrence code (positions 109-110), "" for a
    // code without one.
    static QString VerificaOcorrenciaOriginal(int codigo);
    // The description of a return reason code (positions 319-320), "" for a
    // code without one.
    static QString VerificaMotivoRejeicaoComando(int codigo);

private:
    void LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;
    // The two check digits as characters: CalcularDigitoNossoNumero's and
    // DigitoCampoLivre's, which give them as text.
    char16_t digitoNossoNumero(const TTitulo& titulo) const;
    static char16_t digitoCampoLivre(QStringView campo);

    // The header names the bank "SICREDI" (80-94).
    TLayoutRemessa748 m_cnab400{*this, QStringLiteral("SICREDI")};
};
