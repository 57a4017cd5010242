// TBanco409: the rules of bank 409 (UNIBANCO): the nosso número's check digit,
// the barcode's free field, the slip texts, the CNAB 400 remittance and the
// reading of the CNAB 400 return. The bank writes and reads CNAB 400 only: a
// CNAB 240 remittance or return is refused with a message saying so.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/tipos_boleto.h"

#include <optional>

class TBanco409 : public TBancoBase {
public:
    TBanco409() : TBancoBase(QStringLiteral("409")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // One letter or digit (the CNAB 400 detail's 108).
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::Codigo, 1, false, u"5"}; }

    // The description of a return occurrence code (positions 109-110), "" for a
    // code without one.
    static QString VerificaOcorrenciaOriginal(int codigo);
    // The description of a return reason code (positions 380-381), "" for a
    // code without one.
    static QString VerificaMotivoRejeicaoComando(int codigo);
    // TipoOcorrencia of a returned title by its occurrence code, as the bank's
    // descriptions above read: the payments are liquidations, the entries
    // confirmations, the write-offs write-offs.
    static TTipoOcorrencia TipoOcorrenciaRetorno(int codigo);
    // Movement code of a remittance detail (positions 109-110); nullopt for an
    // instruction this bank's layout has no code for (the title is refused).
    static std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo);
    // Kind code of a remittance detail (positions 148-149); "99" (others) for a
    // kind without a code of its own.
    static QString CodigoEspecie(TEspecieDocumento especie);

private:
    void GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;
    void LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;
};
