// The CNAB 400 remittance layout of bank 748, its movement and kind codes
// (which bank 756's remittance uses too) and its return occurrence map.
//
// The layout is a component, TLayoutRemessa748: a bank that writes it holds
// one, passing itself (its code goes to positions 77-79 and 140-142, and every
// title must belong to it, refused as "Titulo não pertence ao banco <código> -
// <nome>") and the name printed in positions 80-94 of the header (the bank's
// printed name when none is given). The nosso número is written as bank 748
// knows it (TBanco748::NossoNumeroDoBanco, positions 48-56):
//
//     class TBanco748 : public TBancoBase {
//         ...
//         TLayoutRemessa748 m_cnab400{*this};
//     };
//     // laCNAB400: m_cnab400.GerarRemessaCNAB400(remessa, linhas)
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/tipos_boleto.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class TRemessa;

class TLayoutRemessa748 {
public:
    // `banco` outlives the layout (it usually holds it).
    explicit TLayoutRemessa748(const TBancoBase& banco, QString nomeNoCabecalho = {})
        : m_banco(banco), m_nomeNoCabecalho(std::move(nomeNoCabecalho))
    {}
    TLayoutRemessa748(const TLayoutRemessa748&) = delete;
    TLayoutRemessa748& operator=(const TLayoutRemessa748&) = delete;

    const TBancoBase& Banco() const { return m_banco; }
    // The bank name in positions 80-94 of the remittance header.
    QString NomeNoCabecalho() const;

    // Fills `linhas` with the header (first title's data), one detail per title
    // and the trailer, 400 characters each. Refuses an empty title list, a
    // title of another bank and an instruction the layout has no code for.
    void GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const;

private:
    const TBancoBase& m_banco;
    QString m_nomeNoCabecalho;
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
