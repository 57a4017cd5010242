// CNAB 400 returns shared by the tests of banks 237, 275, 399, 409, 748 and
// 756 and the table of return positions (test_posicoes_retorno400.cpp): each
// bank's header and payment detail written by hand as {first position, text},
// the one title a bank reads from a detail, and the bank's return of the
// titles of its own remittance.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/cnab.h"
#include "tests/boleto/banks/apoio_campos.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/linha_retorno.h"

#include <QtCore/QList>
#include <stdexcept>

#include <gtest/gtest.h>

namespace retornos400 {

// The one title `banco` reads from the return of `cabecalho` and `detalhe`;
// a file read otherwise throws.
inline const TTitulo& lerUm(const TBancoBase& banco, TRemessa& r, const QString& cabecalho,
                            const cnab::LinhaFixa& detalhe)
{
    if (!banco.LerRetorno(r, linharetorno::arquivo400(cabecalho, QList<cnab::LinhaFixa>{detalhe})) ||
        r.Titulos.Count() != 1)
        throw std::runtime_error("retorno não lido");
    return r.Titulos.Titulo(0);
}

// What `banco` reads when its return gives back the titles of its own
// remittance: `detalhe` once a title, holding at ini .. fim what the
// remittance's detail of that title holds there.
inline TRemessa ecoDaRemessa(const TBancoBase& banco, const QList<TTitulo>& titulos, const QString& cabecalho,
                             const cnab::LinhaFixa& detalhe, int ini, int fim)
{
    TRemessa remessa = apoio_bancos::remessaCom(titulos);
    QStringList enviadas;
    EXPECT_TRUE(banco.GerarRemessa(remessa, enviadas));
    EXPECT_EQ(enviadas.size(), titulos.size() + 2);
    QList<cnab::LinhaFixa> detalhes;
    for (int i = 0; i < titulos.size() && i + 1 < enviadas.size(); ++i) {
        cnab::LinhaFixa d = detalhe;
        d.poe(ini, apoio_bancos::pos(enviadas[i + 1], ini, fim));
        detalhes << d;
    }
    TRemessa retorno;
    EXPECT_TRUE(banco.LerRetorno(retorno, linharetorno::arquivo400(cabecalho, detalhes)));
    return retorno;
}

// ----- Each bank's header and payment detail (its row in
// test_posicoes_retorno400.cpp) -----

// Sicredi (748): the date at 95-102, the file's number at 111-117; a payment
// of title 1001, the bank's nine digits "242010013" at 48-56 (worked out in
// the row's comment).
inline campos::Campos cabecalho748()
{
    return {{1, u"02RETORNO01COBRANCA"},
            {47, u"IMOBILIARIA CONCEICAO LTDA"},
            {77, u"748"},
            {80, u"SICREDI"},
            {95, u"20100215"},
            {111, u"0000042"}};
}

inline campos::Campos detalhe748()
{
    return {{1, u"1"},
            {2, u"01"},
            {4, u"00012345678901"},
            {18, u"0123"},
            {22, u"7"},
            {48, u"242010013"},
            {107, u"17"},
            {109, u"06"},
            {111, u"200324"},
            {117, u"501       "},
            {153, u"0000000123457"},
            {176, u"0000000000250"}, // the fee (tarifa), 176-188
            {215, u"0000000000003"},
            {228, u"0000000001000"},
            {241, u"0000000000500"},
            {254, u"0000000122710"},
            {267, u"0000000000012"},
            {280, u"0000000000004"},
            {319, u"  "},
            {329, u"20240321"},
            {347, u"JOSE DA SILVA ARAUJO"}};
}

// HSBC (399): a payment of title 1001, its 13-digit number at 63.
inline campos::Campos cabecalho399()
{
    return {{1, u"02RETORNO01COBRANCA"},
            {47, u"IMOBILIARIA CONCEICAO LTDA"},
            {77, u"399"},
            {80, u"HSBC"},
            {95, u"150210"},
            {109, u"00042"}};
}

inline campos::Campos detalhe399()
{
    return {{1, u"1"},
            {2, u"02"},
            {4, u"12345678000190"},
            {18, u"00123"},
            {25, u"01239876500"},
            {38, u"ALUGUEL 1"},
            {63, u"0000000001001"},
            {76, u"847"},
            {83, u"210324"},
            {108, u"1"},
            {109, u"06"},
            {111, u"200324"},
            {147, u"100324"},
            {153, u"0000000123457"},
            {174, u"01"},
            {241, u"0000000000500"},
            {254, u"0000000122710"},
            {267, u"0000000000012"}};
}

// Sicoob (756): cooperative 0123-4 and beneficiary 00012345-6 in the header;
// a payment of title 1001, its digit 7 at 74 (worked out in the row's comment).
inline campos::Campos cabecalho756()
{
    return {{1, u"02RETORNO01"},
            {12, u"COBRAN\u00C7A"},
            {27, u"01234"},
            {32, u"000123456"},
            {47, u"IMOBILIARIA CONCEICAO LTDA"},
            {77, u"756"},
            {80, u"BANCOOBCED"},
            {95, u"150210"},
            {101, u"0000042"}};
}

inline campos::Campos detalhe756()
{
    return {{1, u"1"},
            {2, u"01"},
            {4, u"00012345678901"},
            {18, u"0123"},
            {22, u"4"},
            {23, u"00067890"},
            {31, u"7"},
            {32, u"000000"},
            {38, u"ALUGUEL 1"},
            {63, u"00000001001"},
            {74, u"7"},
            {75, u"01"},
            {81, u"  "},
            {107, u"01"},
            {109, u"06"},
            {111, u"200324"},
            {117, u"501       "},
            {147, u"100324"},
            {153, u"0000000123457"},
            {176, u"220324"},
            {182, u"0000250"},
            {189, u"0000000000007"},
            {215, u"0000000000003"},
            {228, u"0000000001000"},
            {241, u"0000000000500"},
            {254, u"0000000122710"},
            {267, u"0000000000012"},
            {280, u"0000000000004"},
            {343, u"00012345678909"}};
}

// UNIBANCO (409): a payment of R$ 1.234,57 for title 1001.
inline campos::Campos cabecalho409()
{
    return {{1, u"02RETORNO01COBRANCA"},
            {47, u"IMOBILIARIA CONCEICAO LTDA"},
            {77, u"409"},
            {80, u"UNIBANCO"},
            {95, u"150324"},
            {392, u"007"}};
}

inline campos::Campos detalhe409()
{
    return {{1, u"1"},
            {2, u"02"},
            {4, u"12345678000190"},
            {18, u"0123"},
            {22, u"098765"},
            {28, u"0"},
            {38, u"ALUGUEL 1"},
            {63, u"00000001001"},
            {108, u"5"},
            {109, u"06"},
            {111, u"200324"},
            {117, u"0000000501"},
            {153, u"0000000123457"},
            {176, u"0000000000250"},
            {228, u"0000000001000"},
            {241, u"0000000000500"},
            {254, u"0000000122957"},
            {267, u"0000000000000"},
            {347, u"JOSE DA SILVA ARAUJO"},
            {380, u"  "}};
}

// Bradesco (237): the file's date at 95, its number at 109; a detail with
// every field the reader takes, each with its own value.
inline campos::Campos cabecalho237()
{
    return {{1, u"02RETORNO01COBRANCA"},
            {47, u"IMOBILIARIA CONCEICAO LTDA"},
            {77, u"237"},
            {95, u"180324"},
            {109, u"00042"}};
}

inline campos::Campos detalhe237()
{
    return {{1, u"1"},
            {2, u"02"},
            {4, u"12345678000190"},
            {22, u"009"},
            {25, u"00123"},
            {30, u"0098765"},
            {37, u"0"},
            {38, u"ALUGUEL 1"},
            {71, u"00000001001"},
            {109, u"06"},
            {111, u"150324"},
            {117, u"501"},
            {147, u"100324"},
            {153, u"0000000123457"},
            {176, u"0000000000250"},
            {189, u"0000000000011"},
            {215, u"0000000000012"},
            {228, u"0000000000013"},
            {241, u"0000000000014"},
            {254, u"0000000125001"},
            {267, u"0000000001544"},
            {280, u"0000000000015"},
            {296, u"180324"},
            {319, u"00"}};
}

// Banco Real (275): the file's number at 109-116; the nosso número at 65-71,
// the agency's reference at 38-62.
inline campos::Campos cabecalho275()
{
    return {{1, u"02RETORNO01COBRANCA"},
            {47, u"IMOBILIARIA CONCEICAO LTDA"},
            {77, u"275"},
            {95, u"180324"},
            {109, u"00000042"}};
}

inline campos::Campos detalhe275()
{
    return {{1, u"1"},
            {2, u"02"},
            {4, u"12345678000190"},
            {18, u"0"},
            {19, u"0123"},
            {23, u"0"},
            {24, u"0098765"},
            {38, u"CONTRATO 998877665544332"},
            {65, u"0001001"},
            {108, u"3"},
            {109, u"06"},
            {111, u"150324"},
            {153, u"0000000123457"},
            {215, u"0000000000012"},
            {228, u"0000000000013"},
            {241, u"0000000000014"},
            {254, u"0000000125001"},
            {267, u"0000000001544"},
            {280, u"0000000000015"},
            {296, u"180324"}};
}

} // namespace retornos400
