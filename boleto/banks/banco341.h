// TBanco341: the rules of Itaú. Nosso número of 8 digits with a modulus-10
// check digit over agency, account, carteira and number; remittances in CNAB
// 400 only and CNAB 400 return files (CNAB 240 is refused with a message both
// ways). The fallback rules of code 000 (TBanco000) are these same rules.
#pragma once

#include "boleto/motor/banco_base.h"

class TBanco341 : public TBancoBase {
public:
    TBanco341() : TBanco341(QStringLiteral("341")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // A number of up to 3 digits, as the barcode and the file carry it.
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::Numero, 3, false, u"109"}; }

protected:
    // The writer and the reader of the CNAB 400 files (reached through
    // GerarRemessa and LerRetorno, which TBanco000 refuses).
    bool GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;
    bool LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;

    // For the classes that apply these rules under another code (TBanco000).
    explicit TBanco341(QString codigo) : TBancoBase(std::move(codigo)) {}
};
