// Shared pieces of Santander's tests: its titles, and return lines built
// field by field at the positions of the bank's return.
#pragma once

#include "boleto/banks/banco033.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio.h"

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
    cnab::LinhaFixa h = linharetorno::cabecalho240(u"033");
    h.poe(17, u"2")
        .poe(18, u"012345678000190")
        .poe(33, u"0123")
        .poe(37, u"4")
        .poe(38, u"000098765")
        .poe(47, u"0")
        .poe(73, u"IMOBILIARIA CONCEICAO LTDA")
        .poe(103, u"BANCO SANTANDER")
        .poe(144, u"18032024")
        .poe(158, u"000042")
        .poe(164, u"040");
    return h;
}

inline cnab::LinhaFixa loteRetorno()
{
    cnab::LinhaFixa l(240);
    l.poe(1, u"0330001").poe(8, u"1").poe(9, u"T01").poe(14, u"  030");
    return l;
}

// A segment T with every field the reader takes: occurrence, the title's
// identification at 41-53, its own number, due date, amount, payer, fee and
// reasons.
inline cnab::LinhaFixa segmentoT(QStringView ocorrencia, QStringView nossoNumero, QStringView motivo = u"")
{
    cnab::LinhaFixa t(240);
    t.poe(1, u"03300013")
        .poe(9, u"00001")
        .poe(14, u"T")
        .poe(16, ocorrencia)
        .poe(18, u"01234000098765")
        .campo(41, 13, cnab::Formato::N, nossoNumero.toString())
        .poe(54, u"1")
        .poe(55, u"ALUGUEL 1")
        .poe(70, u"10032024")
        .campo(78, 15, cnab::Formato::Centavos, Currency::fromCentavos(123457))
        .poe(128, u"1")
        .poe(129, u"000012345678901")
        .poe(144, u"JOSE DA SILVA ARAUJO")
        .campo(194, 15, cnab::Formato::Centavos, Currency::fromCentavos(250))
        .poe(209, motivo);
    return t;
}

// A segment U: interest 15,44, discount 0,14, rebate 0,13, IOF 0,12, paid
// 1.250,01, other costs 0,11, other credits 0,15, occurrence date 15/03/2024,
// credit date 18/03/2024.
inline cnab::LinhaFixa segmentoU()
{
    cnab::LinhaFixa u(240);
    u.poe(1, u"03300013").poe(9, u"00002").poe(14, u"U");
    const std::pair<int, qint64> valores[] = {{18, 1544},   {33, 14}, {48, 13},  {63, 12},
                                              {78, 125001}, {93, 0},  {108, 11}, {123, 15}};
    for (const auto& [inicio, centavos] : valores)
        u.campo(inicio, 15, cnab::Formato::Centavos, Currency::fromCentavos(centavos));
    u.poe(138, u"15032024").poe(146, u"18032024");
    return u;
}

// Header, batch header, the details, batch trailer and file trailer.
inline QStringList retorno(const QStringList& detalhes)
{
    QStringList l{headerRetorno(), loteRetorno()};
    l += detalhes;
    l << cnab::LinhaFixa(240).poe(1, u"03300015");
    l << cnab::LinhaFixa(240).poe(1, u"03399999");
    return l;
}

} // namespace apoio033
