// TBanco756: the rules of bank 756 (BANCOOB). The nosso número's check digit
// (weights 3, 7, 9, 1 from the right over agency, beneficiary code and its
// digit, and the number), the barcode's free field, the slip texts, the
// remittance in CNAB 400 (bank 748's layout, banco748_cnab400.h, with "BANCO DO
// BRASIL" in the header) or in CNAB 240 (the FEBRABAN frame, febraban240.h),
// and the reading of the CNAB 400 return, whose occurrences and reasons the
// bank describes with Banco do Brasil's tables. A CNAB 240 return is refused
// with a message saying so.
#pragma once

#include "billing/banks/banco748_cnab400.h"

class TBanco756 : public TBancoRemessa748 {
public:
    TBanco756() : TBancoRemessa748(QStringLiteral("756")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    bool LerRetorno(TRemessa& remessa, const QStringList& linhas) const override;
    // laCNAB400: bank 748's layout; laCNAB240: the FEBRABAN frame; laOutro:
    // nothing written, false.
    bool GerarRemessa(TRemessa& remessa, QStringList& linhas) const override;

    QString NomeNoCabecalhoRemessa400() const override;

private:
    void LerRetornoCNAB400(TRemessa& remessa, const QStringList& linhas) const;
};
