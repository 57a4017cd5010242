// The CNAB 400 remittance layout of bank 748, which bank 756 writes too, and
// the return occurrence map the two banks share.
//
// A bank that writes this layout derives from TBancoRemessa748 and calls
// GerarRemessaCNAB400 from its GerarRemessa. What differs between the banks
// comes from the bank object itself: its code (positions 77-79 and 140-142
// carry the title's bank, and every title must belong to this bank, refused
// as "Titulo não pertence ao banco <código> - <nome>") and the name printed in
// positions 80-94 of the header (NomeNoCabecalhoRemessa400, the printed name
// unless overridden). Bank 756:
//
//     class TBanco756 : public TBancoRemessa748 {
//         QString NomeNoCabecalhoRemessa400() const override { return QStringLiteral("BANCO DO BRASIL"); }
//         bool GerarRemessa(TRemessa& r, QStringList& linhas) const override
//         { ... laCNAB400: GerarRemessaCNAB400(r, linhas); return true; ... }
//     };
#pragma once

#include "billing/motor/banco_base.h"
#include "billing/motor/tipos_boleto.h"

#include <optional>

class TBancoRemessa748 : public TBancoBase {
public:
    // The bank name in positions 80-94 of the remittance header.
    virtual QString NomeNoCabecalhoRemessa400() const;

protected:
    using TBancoBase::TBancoBase;

    // Fills `linhas` with the header (first title's data), one detail per title
    // and the trailer, 400 characters each. Refuses an empty title list, a
    // title of another bank and an instruction the layout has no code for.
    void GerarRemessaCNAB400(const TRemessa& remessa, QStringList& linhas) const;
};

namespace banco748 {

// Movement code of a detail (positions 109-110); nullopt for an instruction the
// layout has no code for.
std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo);

// Kind code of a detail (positions 148-149); "99" (others) for a kind without
// a code of its own.
QString CodigoEspecie(TEspecieDocumento especie);

// TipoOcorrencia of a returned title by its occurrence code (positions
// 109-110), as the banks' occurrence descriptions read: 05 to 08 paid, 15 paid
// at the notary's, 21 and 22 the payer's name and address changed, 28 a fee;
// -1 (no code) and codes without a meaning of their own are other occurrences.
TTipoOcorrencia TipoOcorrenciaRetorno(int codigo);

} // namespace banco748
