// TBanco756: the rules of bank 756 (BANCOOB). The nosso número's check digit
// (weights 3, 7, 9, 1 from the right over agency, beneficiary code and its
// digit, and the number), the barcode's free field, the slip texts, the
// remittance in CNAB 400 (Sicoob's own layout, with Banco do Brasil's movement
// and kind codes) or in CNAB 240 (the FEBRABAN frame, febraban240.h, a layout
// component this bank holds and names itself in), and the reading of the CNAB
// 400 return, whose occurrences and reasons the bank describes with Banco do
// Brasil's tables, and of the CNAB 240 return (the frame's segments T and U,
// the nosso número where the remittance registers it).
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/banks/febraban240.h"
#include "boleto/motor/cnab.h"

class TBanco756 : public TBancoBase {
public:
    TBanco756() : TBancoBase(QStringLiteral("756")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;
    // laCNAB400: Sicoob's layout; laCNAB240: the FEBRABAN frame; laOutro:
    // nothing written, false.
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // A number of 1 digit (the barcode's first position; "01" is carteira 1).
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::Numero, 1, false, u"1"}; }

private:
    // The CNAB 400 remittance, Sicoob's own layout.
    void GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;

    // The CNAB 240 files: the FEBRABAN frame as it stands but for the bank
    // name of the file header, its reserved block ("CSP" at 223-225) and the
    // nosso número of segments P and T. It names this bank, so the frame's
    // title checks and refusals name bank 756.
    //
    // 38-57 of segment P hold the number as Sicoob's CNAB 240 layout places it
    // when the beneficiary prints the slip: the slip's number and its check
    // digit in ten digits (38-47), the instalment "01" (48-49), the modality
    // "01" (50-51), the form type "4", A4 (52), and five blanks: the number
    // and digit the slip prints and the barcode carries, with the instalment
    // and modality the barcode carries too. The return's segment T gives the
    // number back at the same 38-47.
    class Layout240 final : public TLayoutCnab240 {
    public:
        using TLayoutCnab240::TLayoutCnab240;
        QString NomeBancoArquivo240() const override;
        cnab::Bloco<74> ReservadoHeaderArquivo240(const Ctx& c) const override;
        cnab::Bloco<40> ContaNossoNumeroP240(const Ctx& c) const override;
        void LerSegmentoT240(const cnab::Linha& t, TTitulo& titulo) const override;
    };

    void LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;

    Layout240 m_cnab240{*this};
};
