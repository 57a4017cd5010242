// TBanco001: the rules of Banco do Brasil. The nosso número's check digit
// and free field follow the agreement (Convenio) of 4, 6 or 7 digits and the
// carteira; remittances in CNAB 240 (the FEBRABAN frame) and CNAB 400; return
// files of both layouts (CNAB 400 details of type "7" for 7-digit agreements
// and of type "1" for agreements of 4 and 6 digits).
#pragma once

#include "boleto/banks/febraban240.h"

class TBanco001 : public TBancoFebraban240 {
public:
    TBanco001() : TBancoFebraban240(QStringLiteral("001")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // The carteira's 2 digits and its variation (3), as "17/019" or "17".
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::ComVariacao, 2, true, u"17/019"}; }

    // The title's carteira read by this bank's rule (carteira.h), the
    // variation "019" when the account gives none; ErroBoleto with the reason
    // when the rule cannot read it. Everything this bank writes takes the
    // carteira and the variation from here.
    static TCarteira CarteiraLida(const TTitulo& titulo);
    // Carteiras 16, 17 and 18 put the agreement in front of the number.
    static bool CarteiraComConvenio(const QString& carteira);

    // The nosso número of a CNAB 400 return line of type "1": the eleven
    // digits at 63-73 are the block of the barcode (the agreement of 6 or 4
    // digits and the number, for carteiras 16, 17 and 18; the number alone
    // otherwise), so the agreement read at 32-37 is taken off its front.
    static QString NossoNumeroDoBloco(QStringView bloco, QStringView convenio, QStringView carteira);
    // The barcode's 11-digit nosso-número block of the title: the agreement's
    // 4 or 6 digits and the number (7 or 5) for the carteiras with agreement,
    // the number alone (11) otherwise; and the number's width in it.
    static QString BlocoNossoNumero(const TTitulo& titulo);
    static int LarguraNossoNumeroDoBloco(const TTitulo& titulo);
    // The nosso número the bank registers, as the slip carries it: with an
    // agreement of 7 digits the agreement and the number N(10), 17 digits
    // and no check digit; otherwise the barcode's block (11) and its check
    // digit, 12 digits. A number too long for its place is refused.
    static QString NossoNumeroRegistrado(const TTitulo& titulo);

    // ----- CNAB 240: what this bank writes differently from the frame -----
    cnab::Bloco<40> ContaHeaderArquivo240(const Ctx& c) const override;
    cnab::Bloco<74> ReservadoHeaderArquivo240(const Ctx& c) const override;
    cnab::Bloco<40> ContaNossoNumeroP240(const Ctx& c) const override;
    cnab::Bloco<15> DocumentoP240(const Ctx& c) const override;
    cnab::Bloco<4> BaixaP240(const Ctx& c) const override;
    cnab::Bloco<11> ReservadoP240() const override;
    cnab::Bloco<31> ReservadoQ240() const override;
    void LerCodigoCedenteRetorno240(const cnab::Linha& header, TCedente& cedente) const override;
    void LerSegmentoT240(const cnab::Linha& t, TTitulo& titulo) const override;

    // The title's number of a CNAB 240 return's identification (38-57,
    // trimmed) as segment P registered it: the 12 digits of a block and its
    // check digit give the block without the digit and without the agreement
    // (`convenio`, from the header's 33-41) in front of it; any other text
    // (the 17 digits of a 7-digit agreement included) stays as it is.
    static QString NossoNumeroDoRetorno240(const QString& identificacao, QStringView convenio);

private:
    bool GerarRemessaCnab400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;
    void LerRetornoCnab400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;
};
