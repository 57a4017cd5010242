// The FEBRABAN CNAB 240 frame of a collection file, written once for every
// bank that follows it: the remittance (file header, batch header, a segment P
// and a segment Q per title, batch trailer, file trailer; one batch, 0001) and
// the return (file header checks, the beneficiary of the headers, segments T
// and U).
//
// The frame is a layout component, TLayoutCnab240: it is given the bank whose
// code and name its files carry and its refusals name, and it is not a bank
// itself. A bank that writes the frame as its own derives from
// TBancoFebraban240 (a bank and its layout in one, overriding the hooks it
// writes differently: banks 001, 033 and 104); a bank that only shares the
// frame holds a TLayoutCnab240 and passes itself in (bank 756).
//
// The positions every bank shares are fixed in the frame's record tables,
// each built from shared fragments (the batch control at 1-8 of every record,
// the movement of the segments) and checked when compiled: each covers 1-240
// exactly. Where banks differ the frame asks a hook. Each hook owns a block of
// fixed positions and returns it as a cnab::Bloco of the block's width
// (cnab_bloco.h): the width is part of the hook's type, so a bank whose block
// is wider or narrower does not compile. The defaults are the FEBRABAN
// standard.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/tipos_boleto.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>
#include <optional>

class TRemessa;
class TTitulo;
struct TCedente;
struct TContaBancaria;
namespace cnab {
struct ContextoRemessa;
class Linha;
class LinhasRetorno;
} // namespace cnab

class TLayoutCnab240 {
public:
    using Ctx = cnab::ContextoRemessa;

    // `banco`: the bank whose code and name the files carry; it outlives the
    // layout (usually it holds it).
    explicit TLayoutCnab240(const TBancoBase& banco) : m_banco(banco) {}
    virtual ~TLayoutCnab240() = default;
    TLayoutCnab240(const TLayoutCnab240&) = delete;
    TLayoutCnab240& operator=(const TLayoutCnab240&) = delete;

    const TBancoBase& Banco() const { return m_banco; }

    // ----- Hooks of the remittance (positions of each block) -----
    // File header 9-32: blanks, the beneficiary's kind at 18 ("1"/"2"/"3"),
    // CPF/CNPJ N(14) at 19-32.
    virtual cnab::Bloco<24> InscricaoHeaderArquivo240(const Ctx& c) const;
    // File header 33-72: agreement N(20), then ContaPadrao240.
    virtual cnab::Bloco<40> ContaHeaderArquivo240(const Ctx& c) const;
    // File header 103-132, A(30): the bank's printed name.
    virtual QString NomeBancoArquivo240() const;
    // File header 152-157: the time of DataArquivo (hhmmss).
    virtual cnab::Bloco<6> HoraArquivo240(const Ctx& c) const;
    // File header 164-166: layout version, "030".
    virtual cnab::Bloco<3> VersaoArquivo240() const;
    // File header 167-240 (74): "00000" and blanks.
    virtual cnab::Bloco<74> ReservadoHeaderArquivo240(const Ctx& c) const;
    // Batch header 12-16: "00" and the batch layout version "020".
    virtual cnab::Bloco<5> VersaoLote240() const;
    // Batch header 34-73: by default the block of the file header's 33-72.
    virtual cnab::Bloco<40> ContaHeaderLote240(const Ctx& c) const;
    // Batch header 104-183 (80): messages 1 and 2, blanks.
    virtual cnab::Bloco<80> MensagensLote240(const Ctx& c) const;
    // Batch header 200-240 (41): "0" and blanks.
    virtual cnab::Bloco<41> ReservadoHeaderLote240(const Ctx& c) const;
    // Segment P 18-57: ContaPadrao240, then the nosso número A(20) at 38-57
    // (left-aligned, blank-filled: the field is alphanumeric and a zero fill
    // would change the number the bank registers).
    virtual cnab::Bloco<40> ContaNossoNumeroP240(const Ctx& c) const;
    // Segment P 58-60: carteira, registration and document codes, "111".
    virtual cnab::Bloco<3> CarteiraP240(const Ctx& c) const;
    // Segment P 61-62: issue code (febraban::CodigoEmissaoCnab240).
    virtual cnab::Bloco<2> EmissaoP240(const Ctx& c) const;
    // Segment P 63-77 (15): the document number, SeuNumero N(15).
    virtual cnab::Bloco<15> DocumentoP240(const Ctx& c) const;
    // Segment P 101-106: collecting agency and digit, "00000" and a blank.
    virtual cnab::Bloco<6> AgenciaCobradoraP240() const;
    // Segment P 107-108: kind code (febraban::CodigoEspecieCnab240).
    virtual cnab::Bloco<2> CodigoEspecie240(TEspecieDocumento especie) const;
    // Segment P 118 when the title has no interest: "0".
    virtual cnab::Bloco<1> SemJurosP240() const;
    // Segment P 143-150: the discount date when there is a discount and the
    // date is set, else no date (zeros).
    virtual QDate DataDescontoP240(const TTitulo& t) const;
    // Segment P 221 when there is no protest: "3".
    virtual cnab::Bloco<1> SemProtestoP240() const;
    // Segment P 224-227: write-off code ("1" with a write-off date after the
    // due date, else "2") and its days N(3) ("000" without).
    virtual cnab::Bloco<4> BaixaP240(const Ctx& c) const;
    // Segment P 228-229: currency, "09".
    virtual cnab::Bloco<2> MoedaP240() const;
    // Segment P 230-240 (11): blanks.
    virtual cnab::Bloco<11> ReservadoP240() const;
    // Segment Q 210-240 (31): blanks.
    virtual cnab::Bloco<31> ReservadoQ240() const;
    // Batch trailer 24-240 (217): the FEBRABAN totals, zeros and blanks.
    virtual cnab::Bloco<217> TotaisTrailerLote240() const;
    // Movement code of segments P and Q (16-17); nullopt refuses the title.
    virtual std::optional<cnab::Bloco<2>> CodigoMovimento240(TTipoOcorrencia tipo) const;

    // ----- Hooks of the return -----
    // Fewer lines than this: "O retorno está vazio. Não há dados para processar".
    virtual int MinimoLinhasRetorno240() const;
    // The file's date and number and the beneficiary every title of the file
    // takes. Default: kind 18, CPF/CNPJ 19-32, LerCodigoCedenteRetorno240, bank
    // 1-3, agency 53-57 and digit 58, account 59-70 and digit 71, name 73-102;
    // the batch header's 192-199 (date) and 184-191 (number).
    virtual void LerHeaderRetorno240(const cnab::Linha& header, const cnab::Linha& lote, TRemessa& remessa,
                                     TTitulo& base) const;
    // A segment T. Default: LerOcorrenciaT240, NossoNumeroT240,
    // LerDocumentoT240, then due date 74-81, amount 82-96, payer kind 133,
    // CPF/CNPJ 134-148, name 149-188, fee 199-213.
    virtual void LerSegmentoT240(const cnab::Linha& t, TTitulo& titulo) const;
    // A segment U. Default: interest 18-32, discount 33-47, rebate 48-62, IOF
    // 63-77, the amount paid 78-92 (ValorRecebido), other costs 108-122, other
    // credits 123-137, occurrence date 138-145, credit date 146-153.
    virtual void LerSegmentoU240(const cnab::Linha& u, TTitulo& titulo) const;
    // The beneficiary code of the file header (default 33-52, trimmed).
    virtual void LerCodigoCedenteRetorno240(const cnab::Linha& header, TCedente& cedente) const;
    // The nosso número of a segment T (default 38-57, trimmed).
    virtual QString NossoNumeroT240(const cnab::Linha& t) const;
    // The beneficiary's reference of a segment T (default SeuNumero from the
    // company's field 106-130, as it stands).
    virtual void LerDocumentoT240(const cnab::Linha& t, TTitulo& titulo) const;
    // Occurrence (16-17) and reasons (214-223) of a segment T: by default
    // OcorrenciaOriginal, TipoOcorrencia by febraban::OcorrenciaRetornoCnab240,
    // MotivoRejeicaoComando the ten characters as they stand.
    virtual void LerOcorrenciaT240(const cnab::Linha& t, TTitulo& titulo) const;

    // ----- Pieces the hooks build on -----
    // Agency N(5), its digit N(1), account N(12), its digit N(1), a blank (20).
    static cnab::Bloco<20> ContaPadrao240(const TContaBancaria& conta);
    // File header 167-240 as banks 001 and 756 write it: "00000", blanks,
    // "CSP" at 223-225, "0" at 226, blanks.
    static cnab::Bloco<74> ReservadoComCsp240();

    // Writes the remittance of remessa.Titulos (refusing an empty list, a
    // title of another bank, a movement without code and protest days that do
    // not fit 222-223). Returns true.
    bool GerarRemessaCnab240(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;
    // Reads a CNAB 240 return into remessa.Titulos (cleared first), after the
    // checks of the header and the batch, each with its message.
    void LerRetornoCnab240(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;

    // GerarRemessa and LerRetorno of a bank that writes and reads both this
    // frame and a CNAB 400 layout of its own (`cnab400`). The remittance
    // follows remessa.LayoutArquivo (laOutro: nothing written, false). The
    // return clears remessa.Titulos and goes by the first line's size (240 or
    // 400; none: "O retorno está vazio...", any other: laOutro and "Tamanho de
    // registro inválido: %d"), setting remessa.LayoutArquivo; true.
    bool GerarRemessa240Ou400(TRemessa& remessa, cnab::LinhasRemessa linhas,
                              const std::function<bool(const TRemessa&, cnab::LinhasRemessa)>& cnab400) const;
    bool LerRetorno240Ou400(TRemessa& remessa, const cnab::LinhasRetorno& linhas,
                            const std::function<void(TRemessa&, const cnab::LinhasRetorno&)>& cnab400) const;

private:
    const TBancoBase& m_banco;
};

// A bank whose own layout is the frame: the bank and its CNAB 240 layout in
// one object, the layout naming this bank.
class TBancoFebraban240 : public TBancoBase, public TLayoutCnab240 {
public:
    explicit TBancoFebraban240(const QString& codigo)
        : TBancoBase(codigo), TLayoutCnab240(static_cast<const TBancoBase&>(*this))
    {}
};
