// TBanco104: the rules of Caixa Econômica Federal. The nosso número has 17
// digits on the slip and in the barcode: the prefix "14" (carteira "01" or
// "1", registered) or "24" (any other carteira) and the title's number as 15
// digits. Remittances in CNAB 240 (the FEBRABAN frame) and CNAB 400, both in
// Caixa's SIGCB layouts: six-digit beneficiary code, the nosso número
// registered with its prefix as the slip carries it; return files of both
// layouts.
#pragma once

#include "boleto/banks/febraban240.h"

class TBanco104 : public TBancoFebraban240 {
public:
    TBanco104() : TBancoFebraban240(QStringLiteral("104")) {}

    QString GetNomeBanco() const override;
    std::uint8_t GetImagem() const override;
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override;
    void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const override;
    void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) const override;
    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override;
    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override;
    // Two letters or digits (the CNAB 400 detail's 107-108); "1" and "01" are
    // the registered collection.
    TRegraCarteira RegraCarteira() const override { return {TRegraCarteira::Tipo::Codigo, 2, false, u"01"}; }

    // "14" when the carteira is 1 ("1", "01", blanks and zeros in front left
    // out: the registered collection), else "24". The slip prints "RG" then.
    static QString Prefixo(const TTitulo& titulo);
    // The beneficiary code N(6) the files carry; a longer code is refused
    // ("... o arquivo remessa do banco 104 ... aceita no máximo 6 dígitos.").
    QString CodigoNoArquivo(const TCedente& cedente) const;

    // ----- CNAB 240: what this bank writes and reads differently -----
    cnab::Bloco<40> ContaHeaderArquivo240(const Ctx& c) const override;
    QString NomeBancoArquivo240() const override;
    cnab::Bloco<3> VersaoArquivo240() const override;
    cnab::Bloco<74> ReservadoHeaderArquivo240(const Ctx& c) const override;
    cnab::Bloco<5> VersaoLote240() const override;
    cnab::Bloco<40> ContaHeaderLote240(const Ctx& c) const override;
    cnab::Bloco<41> ReservadoHeaderLote240(const Ctx& c) const override;
    cnab::Bloco<40> ContaNossoNumeroP240(const Ctx& c) const override;
    cnab::Bloco<3> CarteiraP240(const Ctx& c) const override;
    cnab::Bloco<15> DocumentoP240(const Ctx& c) const override;
    cnab::Bloco<6> AgenciaCobradoraP240() const override;
    cnab::Bloco<2> CodigoEspecie240(TEspecieDocumento especie) const override;
    cnab::Bloco<1> SemJurosP240() const override;
    QDate DataDescontoP240(const TTitulo& t) const override;
    int MinimoLinhasRetorno240() const override;
    void LerHeaderRetorno240(const cnab::Linha& header, const cnab::Linha& lote, TRemessa& remessa,
                             TTitulo& base) const override;
    void LerCodigoCedenteRetorno240(const cnab::Linha& header, TCedente& cedente) const override;
    QString NossoNumeroT240(const cnab::Linha& t) const override;
    void LerDocumentoT240(const cnab::Linha& t, TTitulo& titulo) const override;
    void LerOcorrenciaT240(const cnab::Linha& t, TTitulo& titulo) const override;

private:
    bool GerarRemessaCnab400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;
    void LerRetornoCnab400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;
};
