// Shared pieces of Santander's tests: its titles, and return lines built
// field by field at the positions of the bank's return.
#pragma once

#include "boleto/banks/banco033.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/banks/apoio_retorno240.h"

namespace apoio033 {

inline const TBancoBase& banco()
{
    return *ProcurarBanco(u"033");
}

// A title of Santander: agency 0123-4, account 98765-0, beneficiary code
// 4567, carteira 101, nosso número 1000 + n.
inline TTitulo titulo(int n)
{
    TTitulo t = tituloDeTeste(n, u"033");
    t.Carteira = QStringLiteral("101");
    return t;
}

// ----- return lines -----

// The file header of a return: the beneficiary (company, CNPJ 12345678000190,
// agency 0123-4, account 000098765-0), file date 18/03/2024 and number 42.
inline cnab::LinhaFixa headerRetorno()
{
    return retornos240::linha(retornos240::cabecalho033());
}

inline cnab::LinhaFixa loteRetorno()
{
    return retornos240::linha(retornos240::lote033());
}

// The payment's segment T of retornos240::segmentoT033() with another
// occurrence, nosso número (13 digits at 41-53) and reasons (209-218).
inline cnab::LinhaFixa segmentoT(QStringView ocorrencia, QStringView nossoNumero, QStringView motivo = u"")
{
    cnab::LinhaFixa t = retornos240::linha(retornos240::segmentoT033());
    t.poe(16, ocorrencia)
        .campo(41, 13, cnab::Formato::N, nossoNumero.toString())
        .poe(209, motivo.toString().leftJustified(10));
    return t;
}

// A segment U: interest 15,44, discount 0,14, rebate 0,13, IOF 0,12, paid
// 1.250,01, other costs 0,11, other credits 0,15, occurrence date 15/03/2024,
// credit date 18/03/2024.
inline cnab::LinhaFixa segmentoU()
{
    return retornos240::linha(retornos240::segmentoU033());
}

// Header, batch header, the details, batch trailer and file trailer.
inline QStringList retorno(const QStringList& detalhes)
{
    return retornos240::arquivo(u"033", retornos240::cabecalho033(), retornos240::lote033(), detalhes);
}

} // namespace apoio033
