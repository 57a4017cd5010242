// The CNAB 240 remittance written at each bank's positions, one table: a row
// is a bank, the titles it is given, the number of lines (records) of its
// file and the fields its file header, batch header, segments P and Q and
// trailers must carry, each written by hand as (line, first, last position,
// text) as the bank's layout gives them. The movement and kind codes, the
// refusals and the bank's own cases stay in each bank's file.
#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/banks/apoio033.h"
#include "tests/boleto/banks/apoio_remessa400.h"
#include "tests/boleto/banks/apoio_reuso240.h"
#include "tests/boleto/banks/apoio_tabela_remessa.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace tabelaremessa;
using apoio_bancos::repetir;

namespace {

const char16_t* const Nome30 = u"IMOBILIARIA CONCEICAO LTDA    ";

// Santander (033), title 1: interest from a date, a write-off 30 days after
// the due date, a kind without a code of its own, and instructions longer
// than the first message.
TTitulo santanderPrimeiro()
{
    TTitulo t = apoio033::titulo(1);
    t.ValorMoraJuros = Currency::fromCentavos(50);
    t.DataMoraJuros = QDate(2024, 3, 11);
    t.DataBaixa = QDate(2024, 4, 9);
    t.EspecieDocumento = edAluguel;
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento do título."),
                               QStringLiteral("Multa de 2% após o vencimento e juros de 1% ao mês."),
                               QStringLiteral("Protestar após 20 dias.")};
    return t;
}

// Santander, title 2: a write-off instruction for a company's title with the
// longest nosso número, interest without a date, a discount up to a date,
// IOF, a rebate, acceptance, and a protest 20 days after the due date.
TTitulo santanderSegundo()
{
    TTitulo t = apoio033::titulo(2);
    t.NossoNumero = QStringLiteral("123456789012");
    t.SeuNumero = QStringLiteral("CONTRATO 2024/0001-12");
    t.TipoOcorrencia = toRemessaBaixar;
    t.EspecieDocumento = edRecibo;
    t.AceiteDocumento = adSim;
    t.ValorMoraJuros = Currency::fromCentavos(41);
    t.DataDesconto = QDate(2024, 3, 5);
    t.ValorDesconto = Currency::fromCentavos(1000);
    t.ValorIOF = Currency::fromCentavos(7);
    t.ValorAbatimento = Currency::fromCentavos(550);
    t.DataProtesto = t.DataVencimento.addDays(20);
    remessas400::pagadorEmpresa(t);
    return t;
}

// Santander's plain titles 1 .. n.
std::vector<TTitulo> santanderSimples(int n)
{
    std::vector<TTitulo> titulos;
    for (int i = 1; i <= n; ++i)
        titulos.push_back(apoio033::titulo(i));
    return titulos;
}

// Sicoob (756), a title of carteira 01 processed on 05/03/2024.
TTitulo sicoob(int n)
{
    TTitulo t = tituloDeTeste(n, u"756");
    t.Carteira = QStringLiteral("01");
    t.DataProcessamento = QDate(2024, 3, 5);
    return t;
}

// Sicoob: title 1 plain; title 2 a discount instruction the bank prints
// again, a receipt with acceptance, interest without a start date, a dated
// discount, IOF, rebate, protest 10 days and write-off 30 days after the due
// date, a payer of another kind whose state is one letter.
TRemessa remessa756()
{
    TTitulo b = sicoob(2);
    b.TipoOcorrencia = toRemessaConcederDesconto;
    b.EmissaoBoleto = ebBancoReemite;
    b.EspecieDocumento = edRecibo;
    b.AceiteDocumento = adSim;
    b.ValorMoraJuros = Currency::fromCentavos(33);
    b.ValorDesconto = Currency::fromCentavos(150);
    b.DataDesconto = QDate(2024, 3, 8);
    b.ValorIOF = Currency::fromCentavos(7);
    b.ValorAbatimento = Currency::fromCentavos(1000);
    b.DataProtesto = QDate(2024, 3, 20);
    b.DataBaixa = QDate(2024, 4, 9);
    b.Sacado.TipoInscricao = tiOutro;
    b.Sacado.Endereco.Estado = "M";
    return apoio_bancos::remessaCom({sicoob(1), b}, laCNAB240);
}

const CasoRemessa casos[] = {
    // Banco do Brasil (001), through the engine: title 1 with interest
    // without a date, a dated discount, IOF, rebate, protest in 10 days, the
    // bank issuing the slip; title 2 with nothing optional, a payer of kind
    // "other", layout N11 and carteira 12.
    {u"001",
     [] { return peloArquivo(laCNAB240, {remessas400::bbPrimeiro(), remessas400::bbSegundo()}); },
     8, // 2n + 4
     {
         // File header.
         {0, 1, 3, txt(u"001")},
         {0, 4, 7, txt(u"0000")},
         {0, 8, 8, txt(u"0")},
         {0, 9, 17, repetir(u' ', 9)},
         {0, 18, 18, txt(u"2")},
         {0, 19, 32, txt(u"12345678000190")},
         // The collection's agreement: agreement N(9), "0014", carteira,
         // its variation, two blanks.
         {0, 33, 41, txt(u"001234567")},
         {0, 42, 45, txt(u"0014")},
         {0, 46, 47, txt(u"17")},
         {0, 48, 50, txt(u"019")},
         {0, 51, 52, txt(u"  ")},
         {0, 53, 57, txt(u"00123")},
         {0, 58, 58, txt(u"4")},
         {0, 59, 70, txt(u"000000098765")},
         {0, 71, 71, txt(u"0")},
         {0, 72, 72, txt(u" ")},
         {0, 73, 102, txt(Nome30)},
         {0, 103, 132, txt(u"BANCO DO BRASIL               ")},
         {0, 133, 142, repetir(u' ', 10)},
         {0, 143, 143, txt(u"1")},
         {0, 144, 151, txt(u"05032024")},
         {0, 152, 157, txt(u"143015")},
         {0, 158, 163, txt(u"000007")},
         {0, 164, 166, txt(u"030")},
         {0, 167, 171, txt(u"00000")},
         {0, 172, 222, repetir(u' ', 51)},
         {0, 223, 225, txt(u"CSP")},
         {0, 226, 228, txt(u"0  ")},
         {0, 229, 240, repetir(u' ', 12)},
         // Batch header.
         {1, 1, 3, txt(u"001")},
         {1, 4, 7, txt(u"0001")},
         {1, 8, 8, txt(u"1")},
         {1, 9, 9, txt(u"R")},
         {1, 10, 11, txt(u"01")},
         {1, 12, 13, txt(u"00")},
         {1, 14, 16, txt(u"020")},
         {1, 17, 17, txt(u" ")},
         {1, 18, 18, txt(u"2")},
         {1, 19, 33, txt(u"012345678000190")},
         {1, 34, 42, txt(u"001234567")},
         {1, 43, 46, txt(u"0014")},
         {1, 47, 48, txt(u"17")},
         {1, 49, 51, txt(u"019")},
         {1, 52, 53, txt(u"  ")},
         {1, 54, 58, txt(u"00123")},
         {1, 59, 59, txt(u"4")},
         {1, 60, 71, txt(u"000000098765")},
         {1, 72, 72, txt(u"0")},
         {1, 73, 73, txt(u" ")},
         {1, 74, 103, txt(Nome30)},
         {1, 184, 191, txt(u"00000007")},
         {1, 192, 199, txt(u"05032024")},
         {1, 200, 207, txt(u"0       ")},
         // Segment P of title 1.
         {2, 1, 3, txt(u"001")},
         {2, 4, 7, txt(u"0001")},
         {2, 8, 8, txt(u"3")},
         {2, 9, 13, txt(u"00001")},
         {2, 14, 14, txt(u"P")},
         {2, 15, 15, txt(u" ")},
         {2, 16, 17, txt(u"01")},
         {2, 18, 22, txt(u"00123")},
         {2, 23, 23, txt(u"4")},
         {2, 24, 35, txt(u"000000098765")},
         {2, 36, 36, txt(u"0")},
         {2, 37, 37, txt(u" ")},
         // The nosso número as the slip carries it (the agreement and the
         // number N(10)), left-aligned, blank-filled.
         {2, 38, 57, txt(u"12345670000001001   ")},
         {2, 58, 58, txt(u"1")},
         {2, 59, 59, txt(u"1")},
         {2, 60, 60, txt(u"1")},
         {2, 61, 62, txt(u"11")},
         {2, 63, 72, txt(u"0ALUGUEL 1")},
         {2, 73, 77, txt(u"00000")},
         {2, 78, 85, txt(u"10032024")},
         {2, 86, 100, txt(u"000000000123457")},
         {2, 101, 105, txt(u"00000")},
         {2, 106, 106, txt(u" ")},
         {2, 107, 108, txt(u"17")},
         {2, 109, 109, txt(u"A")},
         {2, 110, 117, txt(u"01032024")},
         // Interest without a date: code 1, no date, the amount.
         {2, 118, 118, txt(u"1")},
         {2, 119, 126, repetir(u'0', 8)},
         {2, 127, 141, txt(u"000000000000050")},
         {2, 142, 142, txt(u"1")},
         {2, 143, 150, txt(u"05032024")},
         {2, 151, 165, txt(u"000000000000100")},
         {2, 166, 180, txt(u"000000000000012")},
         {2, 181, 195, txt(u"000000000000200")},
         {2, 196, 220, txt(u"ALUGUEL 1                ")},
         {2, 221, 221, txt(u"1")},
         {2, 222, 223, txt(u"10")},
         {2, 224, 224, txt(u"0")},
         {2, 225, 227, txt(u"000")},
         {2, 228, 229, txt(u"09")},
         {2, 230, 239, repetir(u'0', 10)},
         {2, 240, 240, txt(u" ")},
         // Segment Q of title 1.
         {3, 1, 3, txt(u"001")},
         {3, 4, 7, txt(u"0001")},
         {3, 8, 8, txt(u"3")},
         {3, 9, 13, txt(u"00002")},
         {3, 14, 14, txt(u"Q")},
         {3, 15, 15, txt(u" ")},
         {3, 16, 17, txt(u"01")},
         {3, 18, 18, txt(u"1")},
         {3, 19, 33, txt(u"000012345678901")},
         {3, 34, 73, txt(u"JOSE DA SILVA ARAUJO                    ")},
         {3, 74, 113, txt(u"RUA DAS ACACIAS 120 APTO 3              ")},
         {3, 114, 128, txt(u"CENTRO         ")},
         {3, 129, 136, txt(u"01310100")},
         {3, 137, 151, txt(u"SAO PAULO      ")},
         {3, 152, 153, txt(u"SP")},
         {3, 154, 154, txt(u"0")},
         {3, 155, 169, repetir(u'0', 15)},
         // Segment P of title 2.
         {4, 9, 13, txt(u"00003")},
         {4, 14, 14, txt(u"P")},
         {4, 16, 17, txt(u"01")},
         {4, 38, 57, txt(u"12345670000001002   ")},
         {4, 61, 62, txt(u"22")},
         {4, 63, 72, txt(u"0ALUGUEL 2")},
         {4, 86, 100, txt(u"000000000123458")},
         {4, 107, 108, txt(u"02")},
         {4, 109, 109, txt(u"N")},
         // Neither interest nor discount nor protest.
         {4, 118, 118, txt(u"0")},
         {4, 119, 126, repetir(u'0', 8)},
         {4, 127, 141, repetir(u'0', 15)},
         {4, 142, 142, txt(u"0")},
         {4, 143, 150, repetir(u'0', 8)},
         {4, 151, 165, repetir(u'0', 15)},
         {4, 221, 221, txt(u"3")},
         {4, 222, 223, txt(u"00")},
         // Segment Q of title 2.
         {5, 9, 13, txt(u"00004")},
         {5, 14, 14, txt(u"Q")},
         {5, 18, 18, txt(u"9")},
         {5, 19, 33, txt(u"000000000000123")},
         {5, 34, 73, txt(u"CONDOMINIO YPE                          ")},
         // Batch trailer.
         {6, 1, 3, txt(u"001")},
         {6, 4, 7, txt(u"0001")},
         {6, 8, 8, txt(u"5")},
         {6, 9, 17, repetir(u' ', 9)},
         {6, 18, 23, txt(u"000006")},
         {6, 24, 29, repetir(u'0', 6)},
         {6, 30, 46, repetir(u'0', 17)},
         {6, 47, 69, repetir(u' ', 23)},
         {6, 70, 75, repetir(u'0', 6)},
         {6, 76, 92, repetir(u'0', 17)},
         // File trailer.
         {7, 1, 3, txt(u"001")},
         {7, 4, 7, txt(u"9999")},
         {7, 8, 8, txt(u"9")},
         {7, 9, 17, repetir(u' ', 9)},
         {7, 18, 23, txt(u"000001")},
         {7, 24, 29, txt(u"000008")},         // Blank where the layout reserves the room.
         {1, 104, 183, repetir(u' ', 80)},
         {1, 208, 240, repetir(u' ', 33)},
         {3, 170, 209, repetir(u' ', 40)},
         {3, 210, 212, txt(u"000")},
         {3, 213, 240, repetir(u' ', 28)},
         {6, 93, 240, repetir(u' ', 148)},
         {7, 30, 240, repetir(u' ', 211)},
     }},

    // Santander (033), through the engine: title 1 with interest from a
    // date, a write-off in 30 days, its own kind "99" and three instruction
    // lines (the batch header carries characters 1-80 of them); title 2 a
    // write-off of a company's receipt with the longest nosso número (12
    // digits, at 45-57), a discount up to a date and protest in 20 days.
    // Every position of every line is pinned.
    {u"033",
     [] { return peloArquivo(laCNAB240, {santanderPrimeiro(), santanderSegundo()}); },
     8,
     {
         // File header.
         {0, 1, 3, txt(u"033")},
         {0, 4, 7, txt(u"0000")},
         {0, 8, 8, txt(u"0")},
         {0, 9, 16, repetir(u' ', 8)},
         {0, 17, 17, txt(u"2")},
         {0, 18, 32, txt(u"012345678000190")},
         {0, 33, 36, txt(u"0123")},
         {0, 37, 47, txt(u"00000004567")},
         {0, 48, 72, repetir(u' ', 25)},
         {0, 73, 102, txt(Nome30)},
         {0, 103, 132, txt(u"BANCO SANTANDER") + repetir(u' ', 15)},
         {0, 133, 142, repetir(u' ', 10)},
         {0, 143, 143, txt(u"1")},
         {0, 144, 151, txt(u"05032024")},
         {0, 152, 157, repetir(u' ', 6)},
         {0, 158, 163, txt(u"000007")},
         {0, 164, 166, txt(u"040")},
         {0, 167, 240, repetir(u' ', 74)},
         // Batch header.
         {1, 1, 3, txt(u"033")},
         {1, 4, 7, txt(u"0001")},
         {1, 8, 8, txt(u"1")},
         {1, 9, 9, txt(u"R")},
         {1, 10, 11, txt(u"01")},
         {1, 12, 13, txt(u"  ")},
         {1, 14, 16, txt(u"030")},
         {1, 17, 17, txt(u" ")},
         {1, 18, 18, txt(u"2")},
         {1, 19, 33, txt(u"012345678000190")},
         {1, 34, 53, repetir(u' ', 20)},
         {1, 54, 57, txt(u"0123")},
         {1, 58, 68, txt(u"00000004567")},
         {1, 69, 73, repetir(u' ', 5)},
         {1, 74, 103, txt(Nome30)},
         // Characters 1-40 of the first title's instructions, then what follows.
         {1, 104, 143, txt(u"NAO RECEBER APOS 30 DIAS DO VENCIMENTO D")},
         {1, 144, 183, txt(u"O TITULO.  MULTA DE 2% APOS O VENCIMENTO")},
         {1, 184, 191, txt(u"00000007")},
         {1, 192, 199, txt(u"05032024")},
         {1, 200, 240, repetir(u' ', 41)},
         // Segment P of title 1.
         {2, 1, 3, txt(u"033")},
         {2, 4, 7, txt(u"0001")},
         {2, 8, 8, txt(u"3")},
         {2, 9, 13, txt(u"00001")},
         {2, 14, 14, txt(u"P")},
         {2, 15, 15, txt(u" ")},
         {2, 16, 17, txt(u"01")},
         {2, 18, 21, txt(u"0123")},
         {2, 22, 31, txt(u"0000098765")},
         {2, 32, 32, txt(u"0")},
         {2, 33, 41, txt(u"000098765")},
         {2, 42, 42, txt(u"0")},
         {2, 43, 44, txt(u"  ")},
         {2, 45, 57, txt(u"0000000001001")},
         {2, 58, 58, txt(u"1")},
         {2, 59, 59, txt(u"1")},
         {2, 60, 60, txt(u"1")},
         {2, 61, 62, txt(u"  ")},
         {2, 63, 77, txt(u"ALUGUEL 1      ")},
         {2, 78, 85, txt(u"10032024")},
         {2, 86, 100, txt(u"000000000123457")},
         {2, 101, 105, txt(u"00000")},
         {2, 106, 106, txt(u" ")},
         {2, 107, 108, txt(u"99")},
         {2, 109, 109, txt(u"N")},
         {2, 110, 117, txt(u"01032024")},
         // Interest from its date.
         {2, 118, 118, txt(u"1")},
         {2, 119, 126, txt(u"11032024")},
         {2, 127, 141, txt(u"000000000000050")},
         // No discount.
         {2, 142, 142, txt(u"0")},
         {2, 143, 150, repetir(u'0', 8)},
         {2, 151, 165, repetir(u'0', 15)},
         {2, 166, 180, repetir(u'0', 15)},
         {2, 181, 195, repetir(u'0', 15)},
         {2, 196, 220, txt(u"ALUGUEL 1") + repetir(u' ', 16)},
         // No protest; write-off 30 days after the due date.
         {2, 221, 221, txt(u"0")},
         {2, 222, 223, txt(u"00")},
         {2, 224, 224, txt(u"1")},
         {2, 225, 227, txt(u"030")},
         {2, 228, 229, txt(u"00")},
         {2, 230, 240, repetir(u' ', 11)},
         // Segment Q of title 1.
         {3, 1, 3, txt(u"033")},
         {3, 4, 7, txt(u"0001")},
         {3, 8, 8, txt(u"3")},
         {3, 9, 13, txt(u"00002")},
         {3, 14, 14, txt(u"Q")},
         {3, 15, 15, txt(u" ")},
         {3, 16, 17, txt(u"01")},
         {3, 18, 18, txt(u"1")},
         {3, 19, 33, txt(u"000012345678901")},
         {3, 34, 73, txt(u"JOSE DA SILVA ARAUJO") + repetir(u' ', 20)},
         {3, 74, 113, txt(u"RUA DAS ACACIAS 120 APTO 3") + repetir(u' ', 14)},
         {3, 114, 128, txt(u"CENTRO") + repetir(u' ', 9)},
         {3, 129, 136, txt(u"01310100")},
         {3, 137, 151, txt(u"SAO PAULO") + repetir(u' ', 6)},
         {3, 152, 153, txt(u"SP")},
         {3, 154, 154, txt(u"0")},
         {3, 155, 169, repetir(u'0', 15)},
         {3, 170, 209, repetir(u' ', 40)},
         {3, 210, 212, txt(u"000")},
         {3, 213, 215, txt(u"000")},
         {3, 216, 218, txt(u"000")},
         {3, 219, 221, txt(u"000")},
         {3, 222, 240, repetir(u' ', 19)},
         // Segment P of title 2.
         {4, 1, 3, txt(u"033")},
         {4, 4, 7, txt(u"0001")},
         {4, 8, 8, txt(u"3")},
         {4, 9, 13, txt(u"00003")},
         {4, 14, 14, txt(u"P")},
         {4, 15, 15, txt(u" ")},
         {4, 16, 17, txt(u"02")},
         {4, 18, 21, txt(u"0123")},
         {4, 22, 31, txt(u"0000098765")},
         {4, 32, 32, txt(u"0")},
         {4, 33, 41, txt(u"000098765")},
         {4, 42, 42, txt(u"0")},
         {4, 43, 44, txt(u"  ")},
         {4, 45, 57, txt(u"0123456789012")},
         {4, 58, 60, txt(u"111")},
         {4, 61, 62, txt(u"  ")},
         {4, 63, 77, txt(u"CONTRATO 2024/0")},
         {4, 78, 85, txt(u"10032024")},
         {4, 86, 100, txt(u"000000000123458")},
         {4, 101, 106, txt(u"00000 ")},
         {4, 107, 108, txt(u"17")},
         {4, 109, 109, txt(u"A")},
         {4, 110, 117, txt(u"01032024")},
         // Interest without a date: code 1, no date, the amount.
         {4, 118, 118, txt(u"1")},
         {4, 119, 126, repetir(u'0', 8)},
         {4, 127, 141, txt(u"000000000000041")},
         {4, 142, 142, txt(u"1")},
         {4, 143, 150, txt(u"05032024")},
         {4, 151, 165, txt(u"000000000001000")},
         {4, 166, 180, txt(u"000000000000007")},
         {4, 181, 195, txt(u"000000000000550")},
         {4, 196, 220, txt(u"CONTRATO 2024/0001-12    ")},
         // Protest 20 days after the due date; no write-off.
         {4, 221, 221, txt(u"1")},
         {4, 222, 223, txt(u"20")},
         {4, 224, 224, txt(u"2")},
         {4, 225, 227, txt(u"000")},
         {4, 228, 229, txt(u"00")},
         {4, 230, 240, repetir(u' ', 11)},
         // Segment Q of title 2.
         {5, 1, 17, txt(u"0330001300004Q 02")},
         {5, 18, 18, txt(u"2")},
         {5, 19, 33, txt(u"098765432000110")},
         {5, 34, 73, txt(u"CONSTRUTORA AVILA S/A") + repetir(u' ', 19)},
         {5, 74, 113, txt(u"AV. BRASIL 5") + repetir(u' ', 28)},
         {5, 114, 128, repetir(u' ', 15)},
         {5, 129, 136, txt(u"13010000")},
         {5, 137, 151, txt(u"CAMPINAS") + repetir(u' ', 7)},
         {5, 152, 153, txt(u"SP")},
         {5, 154, 154, txt(u"0")},
         {5, 155, 169, repetir(u'0', 15)},
         {5, 170, 209, repetir(u' ', 40)},
         {5, 210, 221, repetir(u'0', 12)},
         {5, 222, 240, repetir(u' ', 19)},
         // Batch trailer.
         {6, 1, 3, txt(u"033")},
         {6, 4, 7, txt(u"0001")},
         {6, 8, 8, txt(u"5")},
         {6, 9, 17, repetir(u' ', 9)},
         {6, 18, 23, txt(u"000006")},
         {6, 24, 240, repetir(u' ', 217)},
         // File trailer.
         {7, 1, 3, txt(u"033")},
         {7, 4, 7, txt(u"9999")},
         {7, 8, 8, txt(u"9")},
         {7, 9, 17, repetir(u' ', 9)},
         {7, 18, 23, txt(u"000001")},
         {7, 24, 29, txt(u"000008")},
         {7, 30, 240, repetir(u' ', 211)},     },
     {0, 1, 2, 3, 4, 5, 6, 7}},

    // Santander with 1, 3 and 5 plain titles: the segments numbered 1 .. 2n
    // in turn P and Q, the batch trailer counting 2n + 2 lines and the file
    // trailer 2n + 4.
    {u"033, um título",
     [] { return peloArquivo(laCNAB240, santanderSimples(1)); },
     6,
     {
         {2, 9, 14, txt(u"00001P")},
         {3, 9, 14, txt(u"00002Q")},
         {4, 18, 23, txt(u"000004")},
         {5, 24, 29, txt(u"000006")},
     }},
    {u"033, três títulos",
     [] { return peloArquivo(laCNAB240, santanderSimples(3)); },
     10,
     {
         {2, 9, 14, txt(u"00001P")},
         {3, 9, 14, txt(u"00002Q")},
         {4, 9, 14, txt(u"00003P")},
         {5, 9, 14, txt(u"00004Q")},
         {6, 9, 14, txt(u"00005P")},
         {7, 9, 14, txt(u"00006Q")},
         {8, 18, 23, txt(u"000008")},
         {9, 24, 29, txt(u"000010")},
     }},
    {u"033, cinco títulos",
     [] { return peloArquivo(laCNAB240, santanderSimples(5)); },
     14,
     {
         {2, 9, 14, txt(u"00001P")},
         {3, 9, 14, txt(u"00002Q")},
         {4, 9, 14, txt(u"00003P")},
         {5, 9, 14, txt(u"00004Q")},
         {6, 9, 14, txt(u"00005P")},
         {7, 9, 14, txt(u"00006Q")},
         {8, 9, 14, txt(u"00007P")},
         {9, 9, 14, txt(u"00008Q")},
         {10, 9, 14, txt(u"00009P")},
         {11, 9, 14, txt(u"00010Q")},
         {12, 18, 23, txt(u"000012")},
         {13, 24, 29, txt(u"000014")},
     }},

    // Caixa (104), a test file through the engine: title 1 with interest
    // from a date, a write-off in 30 days, insurance kind and two
    // instruction lines; title 2 a discount without date, protest in 5 days,
    // carteira "02". Segment P carries the beneficiary code, zeros, then the
    // number the slip prints as "14/000000000001001-x" (carteira 01) and
    // "24/000000000001002-x" (carteira 02).
    {u"104",
     [] { return peloArquivo(laCNAB240, {remessas400::caixaPrimeiro(), remessas400::caixaSegundo()}, tmRemessaTeste); },
     8,
     {
         // File header.
         {0, 1, 3, txt(u"104")},
         {0, 4, 7, txt(u"0000")},
         {0, 8, 8, txt(u"0")},
         {0, 9, 17, repetir(u' ', 9)},
         {0, 18, 18, txt(u"2")},
         {0, 19, 32, txt(u"12345678000190")},
         {0, 33, 52, repetir(u'0', 20)},
         {0, 53, 57, txt(u"00123")},
         {0, 58, 58, txt(u"4")},
         {0, 59, 64, txt(u"123456")},
         {0, 65, 72, repetir(u'0', 8)},
         {0, 73, 102, txt(Nome30)},
         {0, 103, 132, txt(u"CAIXA ECONOMICA FEDERAL       ")},
         {0, 133, 142, repetir(u' ', 10)},
         {0, 143, 143, txt(u"1")},
         {0, 144, 151, txt(u"05032024")},
         {0, 152, 157, txt(u"143015")},
         {0, 158, 163, txt(u"000007")},
         {0, 164, 166, txt(u"101")},
         {0, 167, 171, txt(u"00000")},
         {0, 172, 191, repetir(u' ', 20)},
         {0, 192, 211, txt(u"REMESSA-TESTE       ")},
         // Batch header.
         {1, 1, 3, txt(u"104")},
         {1, 4, 7, txt(u"0001")},
         {1, 8, 8, txt(u"1")},
         {1, 9, 9, txt(u"R")},
         {1, 10, 11, txt(u"01")},
         {1, 12, 13, txt(u"00")},
         {1, 14, 16, txt(u"060")},
         {1, 17, 17, txt(u" ")},
         {1, 18, 18, txt(u"2")},
         {1, 19, 33, txt(u"012345678000190")},
         {1, 34, 39, txt(u"123456")},
         {1, 40, 53, repetir(u'0', 14)},
         {1, 54, 58, txt(u"00123")},
         {1, 59, 59, txt(u"4")},
         {1, 60, 65, txt(u"123456")},
         {1, 66, 72, repetir(u'0', 7)},
         {1, 73, 73, txt(u"0")},
         {1, 74, 103, txt(Nome30)},
         {1, 184, 191, txt(u"00000007")},
         {1, 192, 199, txt(u"05032024")},
         {1, 200, 207, txt(u"05032024")},
         // Segment P of title 1.
         {2, 1, 3, txt(u"104")},
         {2, 4, 7, txt(u"0001")},
         {2, 8, 8, txt(u"3")},
         {2, 9, 13, txt(u"00001")},
         {2, 14, 14, txt(u"P")},
         {2, 15, 15, txt(u" ")},
         {2, 16, 17, txt(u"01")},
         {2, 18, 22, txt(u"00123")},
         {2, 23, 23, txt(u"4")},
         // The beneficiary code, zeros, then the number the slip
         // prints as "14/000000000001001-x".
         {2, 24, 29, txt(u"123456")},
         {2, 30, 40, repetir(u'0', 11)},
         {2, 41, 42, txt(u"14")},
         {2, 43, 57, txt(u"000000000001001")},
         {2, 58, 58, txt(u"1")},
         {2, 59, 59, txt(u"1")},
         {2, 60, 60, txt(u"2")},
         {2, 61, 62, txt(u"22")},
         {2, 63, 73, txt(u"00ALUGUEL 1")},
         {2, 74, 77, repetir(u' ', 4)},
         {2, 78, 85, txt(u"10032024")},
         {2, 86, 100, txt(u"000000000123457")},
         {2, 101, 105, txt(u"00000")},
         {2, 106, 106, txt(u"0")},
         {2, 107, 108, txt(u"20")},
         {2, 109, 109, txt(u"N")},
         {2, 110, 117, txt(u"01032024")},
         {2, 118, 118, txt(u"1")},
         {2, 119, 126, txt(u"11032024")},
         {2, 127, 141, txt(u"000000000000050")},
         // No discount: code 0, the due date, zeros.
         {2, 142, 142, txt(u"0")},
         {2, 143, 150, txt(u"10032024")},
         {2, 151, 165, repetir(u'0', 15)},
         {2, 166, 180, repetir(u'0', 15)},
         {2, 181, 195, repetir(u'0', 15)},
         {2, 196, 220, txt(u"ALUGUEL 1                ")},
         {2, 221, 221, txt(u"3")},
         {2, 222, 223, txt(u"00")},
         // Write-off 30 days after the due date.
         {2, 224, 224, txt(u"1")},
         {2, 225, 227, txt(u"030")},
         {2, 228, 229, txt(u"09")},
         {2, 230, 240, repetir(u' ', 11)},
         // Segment Q of title 1.
         {3, 1, 3, txt(u"104")},
         {3, 9, 13, txt(u"00002")},
         {3, 14, 14, txt(u"Q")},
         {3, 16, 17, txt(u"01")},
         {3, 18, 18, txt(u"1")},
         {3, 19, 33, txt(u"000012345678901")},
         {3, 34, 73, txt(u"JOSE DA SILVA ARAUJO                    ")},
         {3, 129, 136, txt(u"01310100")},
         {3, 152, 153, txt(u"SP")},
         {3, 154, 154, txt(u"0")},
         // Segment P of title 2.
         {4, 9, 13, txt(u"00003")},
         // Carteira "02": the prefix of a title the slip prints "24/...".
         {4, 41, 42, txt(u"24")},
         {4, 43, 57, txt(u"000000000001002")},
         {4, 107, 108, txt(u"02")},
         // No interest: code 4, no date, zeros.
         {4, 118, 118, txt(u"4")},
         {4, 119, 126, repetir(u'0', 8)},
         {4, 127, 141, repetir(u'0', 15)},
         // A discount without its date takes the due date.
         {4, 142, 142, txt(u"1")},
         {4, 143, 150, txt(u"10032024")},
         {4, 151, 165, txt(u"000000000000100")},
         {4, 221, 221, txt(u"1")},
         {4, 222, 223, txt(u"05")},
         {4, 224, 224, txt(u"2")},
         {4, 225, 227, txt(u"000")},
         // Segment Q of title 2.
         {5, 9, 13, txt(u"00004")},
         {5, 14, 14, txt(u"Q")},
         // Batch trailer.
         {6, 1, 3, txt(u"104")},
         {6, 4, 7, txt(u"0001")},
         {6, 8, 8, txt(u"5")},
         {6, 18, 23, txt(u"000006")},
         {6, 24, 29, repetir(u'0', 6)},
         {6, 30, 46, repetir(u'0', 17)},
         {6, 70, 75, repetir(u'0', 6)},
         {6, 76, 92, repetir(u'0', 17)},
         // File trailer.
         {7, 1, 3, txt(u"104")},
         {7, 4, 7, txt(u"9999")},
         {7, 8, 8, txt(u"9")},
         {7, 18, 23, txt(u"000001")},
         {7, 24, 29, txt(u"000008")},         // Blank where the layout reserves the room.
         {0, 212, 240, repetir(u' ', 29)},
         {1, 104, 183, repetir(u' ', 80)},
         {1, 208, 240, repetir(u' ', 33)},
         {7, 30, 240, repetir(u' ', 211)},
     }},
    // A real remittance carries blanks where the test file says so.
    {u"104, remessa real",
     [] { return peloArquivo(laCNAB240, {remessas400::caixaPrimeiro()}); },
     6,
     {
         {0, 192, 211, repetir(u' ', 20)},
     }},

    // Sicoob (756), the FEBRABAN frame from the bank's writer (file 42 of
    // 05/03/2024 10:20:30) under Banco do Brasil's printed name.
    {u"756",
     [] { return peloBanco(u"756", remessa756()); },
     8, // 2n + 4
     {
         // File header.
         {0, 1, 8, txt(u"75600000")},
         {0, 9, 17, repetir(u' ', 9)},
         {0, 18, 32, txt(u"212345678000190")},
         {0, 33, 52, txt(u"00000000000000004567")},
         {0, 53, 72, txt(u"0012340000000987650 ")},
         {0, 73, 102, txt(Nome30)},
         {0, 103, 132, txt(u"BANCO DO BRASIL") + repetir(u' ', 15)},
         {0, 133, 142, repetir(u' ', 10)},
         {0, 143, 171, txt(u"10503202410203000004203000000")},
         {0, 172, 222, repetir(u' ', 51)},
         {0, 223, 228, txt(u"CSP0  ")},
         {0, 229, 240, repetir(u' ', 12)},
         // Batch header.
         {1, 1, 16, txt(u"75600011R0100020")},
         {1, 17, 33, txt(u" 2012345678000190")},
         {1, 34, 53, txt(u"00000000000000004567")},
         {1, 54, 73, txt(u"0012340000000987650 ")},
         {1, 74, 103, txt(Nome30)},
         {1, 104, 183, repetir(u' ', 80)},
         {1, 184, 199, txt(u"0000004205032024")},
         {1, 200, 240, txt(u"0") + repetir(u' ', 40)},
         // Segment P of title 1; the nosso número as Sicoob registers it:
         // the slip's number 1001 and its digit 1 in ten digits (weights 3,
         // 7, 9, 1 from the right over 0123 000004567 8 0001001: 1*3 + 1*1
         // + 8*1 + 7*3 + 6*7 + 5*9 + 4*1 + 3*7 + 2*9 + 1*1 = 164, 164 mod 11
         // = 10, 11 - 10 = 1), instalment 01, modality 01, form 4 (A4), five
         // blanks.
         {2, 1, 17, txt(u"7560001300001P 01")},
         {2, 18, 37, txt(u"0012340000000987650 ")},
         {2, 38, 57, txt(u"000001001101014") + repetir(u' ', 5)},
         {2, 58, 62, txt(u"11122")},
         {2, 63, 77, txt(u"000000ALUGUEL 1")},
         {2, 78, 85, txt(u"10032024")},
         {2, 86, 100, txt(u"000000000123457")},
         {2, 101, 117, txt(u"00000 02N01032024")},
         {2, 118, 195, txt(u"0") + repetir(u'0', 23) + txt(u"0") + repetir(u'0', 53)},
         {2, 196, 220, txt(u"ALUGUEL 1") + repetir(u' ', 16)},
         {2, 221, 229, txt(u"300200009")},
         {2, 230, 240, repetir(u' ', 11)},
         // Segment Q of title 1.
         {3, 1, 17, txt(u"7560001300002Q 01")},
         {3, 18, 33, txt(u"1000012345678901")},
         {3, 34, 73, txt(u"JOSE DA SILVA ARAUJO") + repetir(u' ', 20)},
         {3, 74, 113, txt(u"RUA DAS ACACIAS 120 APTO 3") + repetir(u' ', 14)},
         {3, 114, 128, txt(u"CENTRO") + repetir(u' ', 9)},
         {3, 129, 136, txt(u"01310100")},
         {3, 137, 153, txt(u"SAO PAULO      SP")},
         {3, 154, 169, repetir(u'0', 16)},
         {3, 170, 240, repetir(u' ', 71)},
         // Segment P of title 2: movement 07, the bank prints again (41).
         {4, 9, 17, txt(u"00003P 07")},
         // Number 1002: 2*3 instead of 1*3, 167, 167 mod 11 = 2, digit 9.
         {4, 38, 57, txt(u"000001002901014") + repetir(u' ', 5)},
         {4, 61, 62, txt(u"41")},
         {4, 107, 109, txt(u"17A")},
         {4, 118, 141, txt(u"100000000000000000000033")}, // interest, no date
         {4, 142, 165, txt(u"108032024000000000000150")},
         {4, 166, 195, txt(u"000000000000007000000000001000")},
         {4, 221, 229, txt(u"110103009")}, // protest in 10 days, write-off in 30
         // Segment Q of title 2.
         {5, 9, 18, txt(u"00004Q 079")},
         {5, 152, 153, txt(u" M")},
         // Batch trailer: 2n + 2 lines.
         {6, 1, 17, txt(u"75600015") + repetir(u' ', 9)},
         {6, 18, 23, txt(u"000006")},
         {6, 24, 46, repetir(u'0', 23)},
         {6, 47, 69, repetir(u' ', 23)},
         {6, 70, 92, repetir(u'0', 23)},
         {6, 93, 240, repetir(u' ', 148)},
         // File trailer: one batch, 2n + 4 lines.
         {7, 1, 17, txt(u"75699999") + repetir(u' ', 9)},
         {7, 18, 29, txt(u"000001000008")},
         {7, 30, 240, repetir(u' ', 211)},
     }},
    // A bank that reuses the frame (990, registered while its file is made):
    // its kind at 17 and a 15-digit CNPJ, blanks for the time, version 040,
    // and the nosso número at 45-57 of P; the frame's defaults elsewhere.
    {u"990, banco que reusa o quadro",
     [] {
         const reuso240::BancoReuso banco;
         const RegistroTemporarioBanco registro(banco);
         return peloArquivo(laCNAB240, {tituloDeTeste(1, u"990")});
     },
     6,
     {
         // File header.
         {0, 1, 3, txt(u"990")},
         {0, 9, 16, repetir(u' ', 8)},
         {0, 17, 17, txt(u"2")},
         {0, 18, 32, txt(u"012345678000190")},
         {0, 33, 52, txt(u"00000000000000004567")},
         {0, 103, 132, txt(u"BANCO REUSO") + repetir(u' ', 19)},
         {0, 143, 143, txt(u"1")},
         {0, 152, 157, repetir(u' ', 6)},
         {0, 164, 166, txt(u"040")},
         {0, 167, 171, txt(u"00000")},
         // Segment P.
         {2, 1, 3, txt(u"990")},
         {2, 14, 14, txt(u"P")},
         {2, 18, 44, repetir(u' ', 27)},
         {2, 45, 57, txt(u"0000000001001")},
         {2, 58, 60, txt(u"111")},
         {2, 63, 77, txt(u"000000ALUGUEL 1")},
         {2, 118, 118, txt(u"0")},
         {2, 221, 221, txt(u"3")},
         {2, 224, 227, txt(u"2000")},
         {2, 228, 229, txt(u"09")},
     }},
    // Sicoob through the engine: three plain titles, ten lines.
    {u"756, pelo motor",
     [] { return peloArquivo(laCNAB240, {sicoob(1), sicoob(2), sicoob(3)}); },
     10,
     {
         {9, 1, 29, txt(u"75699999         000001000010")},
     }},
};

} // namespace

TEST(PosicoesRemessa240, CabecalhosSegmentosETrailersDeCadaBanco)
{
    conferir(casos, 240);
}
