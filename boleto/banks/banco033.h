// TBanco033: the rules of Santander (printed as "BANESPA"). The nosso número
// has 12 digits on the slip and in the barcode and a check digit by modulus 11
// over its last 7; the barcode's free field ends with the carteira, which must
// have 3 digits. Remittances in CNAB 240 only (the FEBRABAN frame, whatever
// layout the caller asks for) and CNAB 240 returns.
#pragma once

#include "boleto/banks/febraban240.h"

#include <QtCore/QStringView>

class TBanco033 : public TBancoFebraban240 {
public:
    TBanco033() : TBancoFebraban240(QStringLiteral("033")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    // Modulus 11 (weights 2 to 9) of the nosso número's last 7 digits.
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    // "9", beneficiary code (7), nosso número (12), its check digit, "0",
    // carteira (3 digits exactly; any other carteira is refused, as is a nosso
    // número longer than 12 digits).
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    // Agency N(3)-digit/code N(7), nosso número N(12)-digit, carteira A(3); the
    // kind text is left empty (the slip prints its own).
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    // CNAB 240 whatever LayoutArquivo says (it becomes laCNAB240).
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // Three digits, as the barcode carries them.
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::Numero, 3, true, u"101"}; }
    // CNAB 240 returns only; a first line of any other length is refused.
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;

    // The CNAB 240 writer proper: refuses a file whose layout is not laCNAB240.
    bool GerarRemessaCNAB240(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;

    // Description of a return's occurrence code ("06" -> "06-Liquidação"); a
    // blank code, a code without a row or a layout other than CNAB 240: "".
    static QString VerificaOcorrenciaOriginal(QStringView codigo, TLayoutArquivo layout);
    // Description of the reason field (trimmed) of a segment T, by the table
    // of its occurrence: rejections for 02, 03, 26 and 30, tariffs and costs for
    // 28, how the title was settled or written off for 06, 09 and 17. The field
    // is read as one number; blanks, "00", a field that is not a number, a
    // number without a row or an occurrence without a table: "".
    static QString VerificaMotivoRejeicaoComando(QStringView ocorrencia, QStringView motivo, TLayoutArquivo layout);
    // True when the occurrence's reasons have a description table.
    static bool OcorrenciaTemMotivos(QStringView ocorrencia);

    // ----- CNAB 240: what this bank writes and reads differently -----
    cnab::Bloco<24> InscricaoHeaderArquivo240(const Ctx& c) const override;
    cnab::Bloco<40> ContaHeaderArquivo240(const Ctx& c) const override;
    QString NomeBancoArquivo240() const override;
    cnab::Bloco<6> HoraArquivo240(const Ctx& c) const override;
    cnab::Bloco<3> VersaoArquivo240() const override;
    cnab::Bloco<74> ReservadoHeaderArquivo240(const Ctx& c) const override;
    cnab::Bloco<5> VersaoLote240() const override;
    cnab::Bloco<40> ContaHeaderLote240(const Ctx& c) const override;
    cnab::Bloco<80> MensagensLote240(const Ctx& c) const override;
    cnab::Bloco<41> ReservadoHeaderLote240(const Ctx& c) const override;
    cnab::Bloco<40> ContaNossoNumeroP240(const Ctx& c) const override;
    cnab::Bloco<2> EmissaoP240(const Ctx& c) const override;
    cnab::Bloco<15> DocumentoP240(const Ctx& c) const override;
    cnab::Bloco<1> SemJurosP240() const override;
    cnab::Bloco<1> SemProtestoP240() const override;
    cnab::Bloco<2> MoedaP240() const override;
    cnab::Bloco<31> ReservadoQ240() const override;
    cnab::Bloco<217> TotaisTrailerLote240() const override;
    void LerHeaderRetorno240(const cnab::Linha& header, const cnab::Linha& lote, TRemessa& remessa,
                             TTitulo& base) const override;
    void LerSegmentoT240(const cnab::Linha& t, TTitulo& titulo) const override;
    void LerSegmentoU240(const cnab::Linha& u, TTitulo& titulo) const override;
};
