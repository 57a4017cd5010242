#include "reports/dimob/dimob_registros.h"

#include "platform/text/registro_fixo.h"
#include "reports/dimob/texto_fiscal.h"

namespace dimob {

namespace {

// N(s, n) before the zero fill: the field pads it on the left.
// Every text is folded to printable ASCII (0x20-0x7E), the character set the
// tax authority's import reads: "João" is written "Joao".
template <int n>
QString N(const QString& s)
{
    return fiscal::textoAscii(fiscal::semMascara(s)).trimmed().left(n);
}
// A(s, n): written by a Texto field (first n characters, blanks on the right).
QString A(const QString& s)
{
    return fiscal::textoAscii(fiscal::semMascara(s)).trimmed();
}
QString T(const QString& s)
{
    return fiscal::textoAscii(s);
}
// A state: the tax authority's codes are upper case, whatever was typed.
QString UF(const QString& s)
{
    return fiscal::textoAscii(s).trimmed().toUpper();
}

template <class Ctx>
struct Com {
    const Declarante& d;
    const Ctx& x;
};

using CH = registro::Campo<Declarante>;

constexpr auto Header = registro::registro<TamanhoHeader>(CH::literal(1, 5, "DIMOB"), CH::brancos(6, 369));

constexpr auto R01 = registro::registro<TamanhoR01>(
    CH::literal(1, 3, "R01"), CH::texto(4, 14, [](const Declarante& d) { return A(d.cnpj); }),
    CH::num(18, 4, [](const Declarante& d) { return N<4>(d.ano); }),
    CH::texto(22, 1, [](const Declarante& d) { return QStringLiteral("%1").arg(d.retificadora ? 1 : 0); }),
    CH::num(23, 10, [](const Declarante& d) { return N<10>(d.recibo.left(10)); }),
    CH::texto(33, 1, [](const Declarante& d) { return QStringLiteral("%1").arg(d.situacaoEspecial ? 1 : 0); }),
    CH::ddmmaaaa(34, 8, [](const Declarante& d) { return d.dataEvento; }),
    CH::num(42, 2, [](const Declarante& d) { return N<2>(d.codigoSituacao); }),
    CH::texto(44, 60, [](const Declarante& d) { return T(d.nome); }),
    CH::texto(104, 11, [](const Declarante& d) { return A(d.cpfResponsavel); }),
    CH::texto(115, 120, [](const Declarante& d) { return T(d.endereco); }),
    CH::texto(235, 2, [](const Declarante& d) { return UF(d.uf); }),
    CH::num(237, 4, [](const Declarante& d) { return N<4>(d.municipio); }), CH::brancos(241, 30));

// The first 28 positions of R02, R03 and R04: type, declarant, year and the
// record's sequence in 7 digits (22-28), as the import instructions of the
// tax authority's current DIMOB program lay them out; every later field
// follows from position 29.
template <class Ctx>
constexpr auto Inicio(const char* tipo)
{
    using C = registro::Campo<Com<Ctx>>;
    return registro::trecho(C::literal(1, 3, tipo), C::texto(4, 14, [](const Com<Ctx>& c) { return A(c.d.cnpj); }),
                            C::texto(18, 4, [](const Com<Ctx>& c) { return T(c.d.ano); }),
                            C::num(22, 7, [](const Com<Ctx>& c) { return c.x.sequencia; }));
}

using CL = registro::Campo<Com<Locacao>>;

// Month m (1-12) of R02: rent, commission, tax withheld (always zero), from
// position 191 + 42 (m - 1).
template <int m>
constexpr auto Mes()
{
    constexpr int p = 191 + 42 * (m - 1);
    return registro::trecho(CL::centavos(p, 14, [](const Com<Locacao>& c) { return c.x.aluguel[m - 1]; }),
                            CL::centavos(p + 14, 14, [](const Com<Locacao>& c) { return c.x.comissao[m - 1]; }),
                            CL::zeros(p + 28, 14));
}

constexpr auto R02 = registro::juntar<TamanhoR02>(
    Inicio<Locacao>("R02"),
    registro::trecho(CL::texto(29, 14, [](const Com<Locacao>& c) { return A(c.x.proprietario.documento); }),
                     CL::texto(43, 60, [](const Com<Locacao>& c) { return T(c.x.proprietario.nome); }),
                     CL::texto(103, 14, [](const Com<Locacao>& c) { return A(c.x.inquilino.documento); }),
                     CL::texto(117, 60, [](const Com<Locacao>& c) { return T(c.x.inquilino.nome); }),
                     CL::texto(177, 6, [](const Com<Locacao>& c) { return T(c.x.contrato); }),
                     CL::ddmmaaaa(183, 8, [](const Com<Locacao>& c) { return c.x.inicio; })),
    Mes<1>(), Mes<2>(), Mes<3>(), Mes<4>(), Mes<5>(), Mes<6>(), Mes<7>(), Mes<8>(), Mes<9>(), Mes<10>(), Mes<11>(),
    Mes<12>(),
    registro::trecho(CL::literal(695, 1, "U"),
                     CL::texto(696, 60, [](const Com<Locacao>& c) { return T(c.x.endereco); }),
                     CL::num(756, 8, [](const Com<Locacao>& c) { return N<8>(c.x.cep); }),
                     CL::num(764, 4, [](const Com<Locacao>& c) { return c.x.municipio; }), CL::brancos(768, 20),
                     CL::texto(788, 2, [](const Com<Locacao>& c) { return UF(c.x.uf); }), CL::brancos(790, 10)));

using CV = registro::Campo<Com<VendaLote>>;

QString enderecoLote(const QString& e)
{
    QString r = e;
    r.remove(u'º').remove(u':');
    return T(r);
}

constexpr auto R03 = registro::juntar<TamanhoR03>(
    Inicio<VendaLote>("R03"),
    registro::trecho(CV::texto(29, 14, [](const Com<VendaLote>& c) { return A(c.x.comprador.documento); }),
                     CV::texto(43, 60, [](const Com<VendaLote>& c) { return T(c.x.comprador.nome); }),
                     // The sale's own contract number and date (alphanumeric, as in R02).
                     CV::texto(103, 6, [](const Com<VendaLote>& c) { return T(c.x.contrato).trimmed(); }),
                     CV::ddmmaaaa(109, 8, [](const Com<VendaLote>& c) { return c.x.dataContrato; }),
                     CV::centavos(117, 14, [](const Com<VendaLote>& c) { return c.x.valor; }),
                     CV::centavos(131, 14, [](const Com<VendaLote>& c) { return c.x.pago; }), CV::literal(145, 1, "U"),
                     CV::texto(146, 60, [](const Com<VendaLote>& c) { return enderecoLote(c.x.endereco); }),
                     // Where the lot lies: its postal code, municipality and state.
                     CV::num(206, 8, [](const Com<VendaLote>& c) { return N<8>(c.x.cep); }),
                     CV::num(214, 4, [](const Com<VendaLote>& c) { return c.x.municipio; }), CV::brancos(218, 20),
                     CV::texto(238, 2, [](const Com<VendaLote>& c) { return UF(c.x.uf); }), CV::brancos(240, 10)));

using CI = registro::Campo<Com<Intermediacao>>;

constexpr auto R04 = registro::juntar<TamanhoR04>(
    Inicio<Intermediacao>("R04"),
    // The buyer first, then the seller: the order of the import layout.
    registro::trecho(CI::texto(29, 14, [](const Com<Intermediacao>& c) { return A(c.x.comprador.documento); }),
                     CI::texto(43, 60, [](const Com<Intermediacao>& c) { return T(c.x.comprador.nome); }),
                     CI::texto(103, 14, [](const Com<Intermediacao>& c) { return A(c.x.vendedor.documento); }),
                     CI::texto(117, 60, [](const Com<Intermediacao>& c) { return T(c.x.vendedor.nome); }),
                     // An alphanumeric field, as in R02: the contract as stored, blanks on the right.
                     CI::texto(177, 6, [](const Com<Intermediacao>& c) { return T(c.x.contrato); }),
                     CI::ddmmaaaa(183, 8, [](const Com<Intermediacao>& c) { return c.x.data; }),
                     CI::centavos(191, 14, [](const Com<Intermediacao>& c) { return c.x.valorVenda; }),
                     // The commission typed by the clerk is money: "1500" is R$ 1.500,00.
                     CI::centavos(205, 14, [](const Com<Intermediacao>& c) { return c.x.comissao; }),
                     CI::literal(219, 1, "U"),
                     CI::texto(220, 60, [](const Com<Intermediacao>& c) { return T(c.x.endereco); }),
                     CI::num(280, 8, [](const Com<Intermediacao>& c) { return N<8>(c.x.cep); }),
                     CI::num(288, 4, [](const Com<Intermediacao>& c) { return c.x.municipio; }), CI::brancos(292, 20),
                     CI::texto(312, 2, [](const Com<Intermediacao>& c) { return UF(c.x.uf); }), CI::brancos(314, 10)));

constexpr auto Trailer = registro::registro<TamanhoTrailer>(CH::literal(1, 2, "T9"), CH::brancos(3, 100));

} // namespace

QString header()
{
    return registro::Escrever(Header, Declarante{});
}

QString r01(const Declarante& d)
{
    return registro::Escrever(R01, d);
}

QString r02(const Declarante& d, const Locacao& l)
{
    return registro::Escrever(R02, Com<Locacao>{d, l});
}

QString r03(const Declarante& d, const VendaLote& v)
{
    return registro::Escrever(R03, Com<VendaLote>{d, v});
}

QString r04(const Declarante& d, const Intermediacao& i)
{
    return registro::Escrever(R04, Com<Intermediacao>{d, i});
}

QString trailer()
{
    return registro::Escrever(Trailer, Declarante{});
}

} // namespace dimob
