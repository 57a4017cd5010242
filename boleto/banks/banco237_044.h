// The rules banks 237 (Bradesco) and 044 (BVA) share: the nosso número's check
// digit, the barcode's free field, the slip texts, the CNAB 400 remittance and
// the CNAB 400 return. The two classes (banco237.h, banco044.h) only give their
// code, printed name, logo and payment place.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/tipos_boleto.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <cstdint>
#include <optional>

class TRegrasBradesco : public TBancoBase {
public:
    TRegrasBradesco(QString codigo, QString nome, std::uint8_t imagem, QString localPagamento);

    QString GetNomeBanco() const override { return m_nome; }
    std::uint8_t GetImagem() const override { return m_imagem; }
    // Carteira (2) and nosso número (11), modulus 11 with weights 2 to 7: the
    // remainder 0 gives "0", 1 gives "P", any other r gives 11 - r.
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    // Agency (4), carteira (2), nosso número (11), account (7), "0".
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    // Replaces the default payment place by the bank's own; agency-digit/
    // account-digit, carteira/nosso número-digit and the carteira in 3 digits.
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    // CNAB 400 only; CNAB 240 and any other layout are refused.
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // A number of up to 2 digits (the barcode's; 3 with the zero in the file).
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::Numero, 2, false, u"09"}; }
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;

private:
    QString m_nome;
    std::uint8_t m_imagem;
    QString m_localPagamento;
};

namespace bradesco {

// Movement code of a remittance detail (positions 109-110); nullopt for an
// instruction the bank's layout does not have (the writer refuses the title).
std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo);
// Kind code of a remittance detail (positions 148-149): "99" for the kinds
// without a code of their own.
QString CodigoEspecie(TEspecieDocumento especie);
// Positions 157-160 of a detail: "06" and the protest days when the protest
// date is after the due date, "9999" for other occurrences, else "0000". A
// protest more than 99 days after the due date, or a protest date without a
// due date, is refused (ErroBoleto).
QString InstrucaoProtesto(const TTitulo& titulo);

// TipoOcorrencia of a returned title by its occurrence code (as a number).
TTipoOcorrencia TipoOcorrenciaRetorno(int codigo);
// "06-Liquidação normal" ...; "" for a code without a description.
QString DescricaoOcorrencia(int codigo);
// Description of a reason code; a code without one gives the field's two
// characters followed by "-Outros motivos".
QString DescricaoMotivo(int codigo, QStringView campo);

} // namespace bradesco
