// The CNAB 400 remittance layout of bank 748 (Sicredi's own record), its
// movement and kind codes and its return occurrence map.
//
// The layout is a component, TLayoutRemessa748: a bank that writes it holds
// one, passing itself (its code goes to positions 77-79 of the header and 3-5
// of the trailer, and every title must belong to it, refused as "Titulo não
// pertence ao banco <código> - <nome>") and the name printed in positions
// 80-94 of the header (the bank's printed name when none is given). The nosso
// número is written as bank 748 knows it (TBanco748::NossoNumeroDoBanco,
// positions 48-56):
//
//     class TBanco748 : public TBancoBase {
//         ...
//         TLayoutRemessa748 m_cnab400{*this, QStringLiteral("SICREDI")};
//     };
//     // laCNAB400: m_cnab400.GerarRemessaCNAB400(remessa, linhas)
//
// Header: "01REMESSA01", "COBRANCA", the beneficiary's code at the cooperative
// (27-31) and its CPF/CNPJ (32-45), the bank (77-79) and its name (80-94), the
// date YYYYMMDD (95-102), the file's number (111-117), the version "2.00"
// (391-394). Detail: "AAA" (registered, simple wallet, normal slip) at 2-4,
// "AAA" (reais, discount and interest as amounts) at 17-19, the nosso número
// (48-56), the file's date (63-70), "N" no posting (72), who prints (74: "A"
// the bank, "B" the beneficiary), the movement (109-110), the document
// (111-120), due date and amount (121-139), the kind as a letter (149),
// acceptance "S"/"N" (150), issue date (151-156), protest "06" and days or
// "00" (157-160), interest per day (161-173), discount date and amount
// (174-192), zeros (193-205), rebate (206-218), payer type "1"/"2" (219), "0"
// (220), the payer's CPF/CNPJ (221-234), name (235-274) and address (275-314),
// zeros (315-325), CEP (327-334), zeros (335-339), the guarantor's name
// (354-394). Trailer: "91", the bank (3-5) and the beneficiary's code (6-10).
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

// Movement code of a detail (positions 109-110), Sicredi's table: 01
// registration, 02 write-off, 04 rebate, 05 rebate cancelled, 06 due date, 09
// protest, 19 stop the protest and keep the title, 31 other data (interest
// waived, payer's name and address); nullopt for an instruction the layout has
// no code for.
std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo);

// Kind code of a detail (position 149), a letter: "A" duplicata mercantil (by
// indication), "B" duplicata rural, "C" nota promissória, "D" nota promissória
// rural, "E" nota de seguro, "G" recibo, "H" letra de câmbio, "I" nota de
// débito, "J" duplicata de serviço (by indication); "K" (others) for any other
// kind.
QString CodigoEspecie(TEspecieDocumento especie);

// TipoOcorrencia of a returned title by its occurrence code (positions
// 109-110), as the banks' occurrence descriptions read: 05 to 08 paid, 15 paid
// at the notary's, 21 and 22 the payer's name and address changed, 28 a fee;
// -1 (no code) and codes without a meaning of their own are other occurrences.
TTipoOcorrencia TipoOcorrenciaRetorno(int codigo);

} // namespace banco748
