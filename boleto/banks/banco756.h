// TBanco756: the rules of bank 756 (BANCOOB). The nosso número's check digit
// (weights 3, 7, 9, 1 from the right over agency, beneficiary code and its
// digit, and the number), the barcode's free field, the slip texts, the
// remittance in CNAB 400 (Sicoob's own layout, with Banco do Brasil's movement
// and kind codes) or in CNAB 240 (the FEBRABAN frame, febraban240.h, a layout
// component this bank holds and names itself in), and the reading of the CNAB
// 400 return, whose occurrences and reasons the bank describes with Banco do
// Brasil's tables. A CNAB 240 return is refused with a message saying so.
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

private:
    // The CNAB 400 remittance, Sicoob's own layout.
    void GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;

    // The CNAB 240 remittance: the FEBRABAN frame as it stands but for the bank
    // name of the file header and its reserved block ("CSP" at 223-225). It
    // names this bank, so the frame's title checks and refusals name bank 756.
    // The nosso número goes to 38-57 as the frame writes it, left-aligned and
    // blank-filled: a zero fill would change the number the bank registers.
    class Layout240 final : public TLayoutCnab240 {
    public:
        using TLayoutCnab240::TLayoutCnab240;
        QString NomeBancoArquivo240() const override;
        cnab::Bloco<74> ReservadoHeaderArquivo240(const Ctx& c) const override;
    };

    void LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;

    Layout240 m_cnab240{*this};
};
