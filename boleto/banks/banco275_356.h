// The rules banks 275 (Banco Real) and 356 (Banco Real ABN AMRO) share: the
// nosso número's check digit, the CNAB 400 remittance and the CNAB 400 return.
// They differ in the digit of the barcode's free field, the slip texts and the
// format of the beneficiary's reference at positions 111-120 of a detail.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/tipos_boleto.h"

#include <QtCore/QString>
#include <optional>

class TRegrasReal : public TBancoBase {
public:
    // `abnAmro`: the rules of bank 356 where the two banks differ.
    TRegrasReal(QString codigo, QString nome, bool abnAmro);

    QString GetNomeBanco() const override { return m_nome; }
    std::uint8_t GetImagem() const override { return 8; }
    // Modulus 10 of the nosso número (15), the agency (4) and the account (7).
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    // Agency (4), account (7), one digit (bank 275: the account's digit; bank
    // 356: the nosso número's check digit), nosso número (13).
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    // CNAB 400 only.
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // One letter or digit (the CNAB 400 detail's 108).
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::Codigo, 1, false, u"3"}; }
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;

    // Bank 356 writes the beneficiary's reference at 111-120 as digits (N),
    // bank 275 as text (A).
    bool SeuNumeroNumerico() const { return m_abnAmro; }
    // "... para o banco 275 - Banco Real S.A.", with this class's code and name.
    QString BancoNaMensagem() const;

private:
    QString m_nome;
    bool m_abnAmro;
};

namespace bancoreal {

// Movement code of a remittance detail (positions 109-110); nullopt for an
// instruction the layout does not have (the writer refuses the title).
std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo);
// Kind code (positions 148-149): "99" for the kinds without a code.
QString CodigoEspecie(TEspecieDocumento especie);
// Positions 157-158: the days between the due date and the protest date, two
// digits zero-filled, when they are 4 or more; else "00". More than 99 days,
// or a protest date without a due date, is refused (ErroBoleto).
QString DiasProtesto(const TTitulo& titulo);
// A beneficiary's or payer's CPF/CNPJ as the detail carries it (14 positions):
// an individual's 11-digit CPF as its first 9 digits, "000" and its last 2;
// any other number zero-filled to 14. A CPF that is not 11 digits, or a number
// longer than 14 characters, is refused (ErroBoleto naming `quem`).
QString Inscricao(TTipoInscricao tipo, const QString& numero, const QString& quem, const TTitulo& titulo);

} // namespace bancoreal
