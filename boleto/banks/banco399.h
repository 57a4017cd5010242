// TBanco399: the rules of HSBC (carteira CNR). The nosso número carries three
// check characters (a modulus-11 digit, "4" or "5" for a title with or
// without due date, and a second digit over the number, the beneficiary code
// and the due date); the barcode's free field carries the due date as day of
// the year. The remittance is always CNAB 400; the return is read in CNAB 400
// (a CNAB 240 return is refused with a message). Occurrences and reasons are
// described and classified by Itaú's tables (tabelas341.h).
#pragma once

#include "boleto/motor/banco_base.h"

class TBanco399 : public TBancoBase {
public:
    TBanco399() : TBancoBase(QStringLiteral("399")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    // Three characters: d1, "4" (with due date) or "5" (without), d2.
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;
    // Writes CNAB 400 whatever layout the file is set to.
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // One letter or digit (the CNAB 400 detail's 108).
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::Codigo, 1, false, u"1"}; }

private:
    bool LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;
};
