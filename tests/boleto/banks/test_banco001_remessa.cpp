// Banco do Brasil: the CNAB 240 and CNAB 400 remittances, written through the
// engine and checked at every position the layout pins (the CNAB 400 file of
// the two titles: test_posicoes_remessa400.cpp).
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/banks/apoio_remessa400.h"

using apoio::Campo;
using apoio::conferir;
using apoio::erroDe;

namespace {

const char16_t* const Nome30 = u"IMOBILIARIA CONCEICAO LTDA    ";

using remessas400::bbPrimeiro;
using remessas400::bbSegundo;

} // namespace

TEST(Banco001Remessa240, DoisTitulosEmTodasAsPosicoes)
{
    apoio::Arquivos arq;
    const QStringList l = arq.remessa({bbPrimeiro(), bbSegundo()}, laCNAB240);
    ASSERT_TRUE(arq.gerou());
    ASSERT_EQ(l.size(), 8); // 2n + 4
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    EXPECT_EQ(arq.bytes().size(), 8 * 242);
    EXPECT_TRUE(arq.bytes().endsWith("\r\n"));

    conferir(l[0],
             {
                 {1, 3, u"001"},
                 {4, 4, u"0000"},
                 {8, 1, u"0"},
                 {9, 9, u"         "},
                 {18, 1, u"2"},
                 {19, 14, u"12345678000190"},
                 {33, 18, u"000000000000004567"},
                 {51, 2, u"  "},
                 {53, 5, u"00123"},
                 {58, 1, u"4"},
                 {59, 12, u"000000098765"},
                 {71, 1, u"0"},
                 {72, 1, u" "},
                 {73, 30, Nome30},
                 {103, 30, u"BANCO DO BRASIL               "},
                 {133, 10, u"          "},
                 {143, 1, u"1"},
                 {144, 8, u"05032024"},
                 {152, 6, u"143015"},
                 {158, 6, u"000007"},
                 {164, 3, u"030"},
                 {167, 5, u"00000"},
                 {172, 51, u"                                                   "},
                 {223, 3, u"CSP"},
                 {226, 3, u"0  "},
                 {229, 12, u"            "},
             },
             "header de arquivo");

    conferir(l[1],
             {
                 {1, 3, u"001"},
                 {4, 4, u"0001"},
                 {8, 1, u"1"},
                 {9, 1, u"R"},
                 {10, 2, u"01"},
                 {12, 2, u"00"},
                 {14, 3, u"020"},
                 {17, 1, u" "},
                 {18, 1, u"2"},
                 {19, 15, u"012345678000190"},
                 {34, 18, u"000000000000004567"},
                 {52, 2, u"  "},
                 {54, 5, u"00123"},
                 {59, 1, u"4"},
                 {60, 12, u"000000098765"},
                 {72, 1, u"0"},
                 {73, 1, u" "},
                 {74, 30, Nome30},
                 {184, 8, u"00000007"},
                 {192, 8, u"05032024"},
                 {200, 8, u"0       "},
             },
             "header de lote");
    EXPECT_EQ(l[1].mid(103, 80).trimmed(), u"");
    EXPECT_EQ(l[1].mid(207).trimmed(), u"");

    conferir(l[2],
             {
                 {1, 3, u"001"},
                 {4, 4, u"0001"},
                 {8, 1, u"3"},
                 {9, 5, u"00001"},
                 {14, 1, u"P"},
                 {15, 1, u" "},
                 {16, 2, u"01"},
                 {18, 5, u"00123"},
                 {23, 1, u"4"},
                 {24, 12, u"000000098765"},
                 {36, 1, u"0"},
                 {37, 1, u" "},
                 // The nosso número left-aligned, blank-filled: the number registered is the title's.
                 {38, 20, u"1001                "},
                 {58, 1, u"1"},
                 {59, 1, u"1"},
                 {60, 1, u"1"},
                 {61, 2, u"11"},
                 {63, 10, u"0ALUGUEL 1"},
                 {73, 5, u"00000"},
                 {78, 8, u"10032024"},
                 {86, 15, u"000000000123457"},
                 {101, 5, u"00000"},
                 {106, 1, u" "},
                 {107, 2, u"17"},
                 {109, 1, u"A"},
                 {110, 8, u"01032024"},
                 // Interest without a date: code 1, no date, the amount.
                 {118, 1, u"1"},
                 {119, 8, u"00000000"},
                 {127, 15, u"000000000000050"},
                 {142, 1, u"1"},
                 {143, 8, u"05032024"},
                 {151, 15, u"000000000000100"},
                 {166, 15, u"000000000000012"},
                 {181, 15, u"000000000000200"},
                 {196, 25, u"ALUGUEL 1                "},
                 {221, 1, u"1"},
                 {222, 2, u"10"},
                 {224, 1, u" "},
                 {225, 3, u"   "},
                 {228, 2, u"09"},
                 {230, 10, u"          "},
                 {240, 1, u" "},
             },
             "segmento P do título 1");

    conferir(l[3],
             {
                 {1, 3, u"001"},
                 {4, 4, u"0001"},
                 {8, 1, u"3"},
                 {9, 5, u"00002"},
                 {14, 1, u"Q"},
                 {15, 1, u" "},
                 {16, 2, u"01"},
                 {18, 1, u"1"},
                 {19, 15, u"000012345678901"},
                 {34, 40, u"JOSE DA SILVA ARAUJO                    "},
                 {74, 40, u"RUA DAS ACACIAS 120 APTO 3              "},
                 {114, 15, u"CENTRO         "},
                 {129, 8, u"01310100"},
                 {137, 15, u"SAO PAULO      "},
                 {152, 2, u"SP"},
                 {154, 1, u"0"},
                 {155, 15, u"000000000000000"},
             },
             "segmento Q do título 1");
    EXPECT_EQ(l[3].mid(169).trimmed(), u"");

    conferir(l[4],
             {
                 {9, 5, u"00003"},
                 {14, 1, u"P"},
                 {16, 2, u"01"},
                 {38, 20, u"1002                "},
                 {61, 2, u"22"},
                 {63, 10, u"0ALUGUEL 2"},
                 {86, 15, u"000000000123458"},
                 {107, 2, u"02"},
                 {109, 1, u"N"},
                 // Neither interest nor discount nor protest.
                 {118, 1, u"0"},
                 {119, 8, u"00000000"},
                 {127, 15, u"000000000000000"},
                 {142, 1, u"0"},
                 {143, 8, u"00000000"},
                 {151, 15, u"000000000000000"},
                 {221, 1, u"3"},
                 {222, 2, u"00"},
             },
             "segmento P do título 2");
    conferir(l[5],
             {
                 {9, 5, u"00004"},
                 {14, 1, u"Q"},
                 {18, 1, u"9"},
                 {19, 15, u"000000000000123"},
                 {34, 40, u"CONDOMINIO YPE                          "},
             },
             "segmento Q do título 2");

    conferir(l[6],
             {
                 {1, 3, u"001"},
                 {4, 4, u"0001"},
                 {8, 1, u"5"},
                 {9, 9, u"         "},
                 {18, 6, u"000006"},
                 {24, 6, u"000000"},
                 {30, 17, u"00000000000000000"},
                 {47, 23, u"                       "},
                 {70, 6, u"000000"},
                 {76, 17, u"00000000000000000"},
             },
             "trailer de lote");
    EXPECT_EQ(l[6].mid(92).trimmed(), u"");

    conferir(l[7],
             {
                 {1, 3, u"001"},
                 {4, 4, u"9999"},
                 {8, 1, u"9"},
                 {9, 9, u"         "},
                 {18, 6, u"000001"},
                 {24, 6, u"000008"},
             },
             "trailer de arquivo");
    EXPECT_EQ(l[7].mid(29).trimmed(), u"");
}

TEST(Banco001Remessa240, Recusas)
{
    apoio::Arquivos arq;
    TTitulo outroBanco = apoio::titulo001(2);
    outroBanco.Cedente.ContaBancaria.Banco.setCodigo(u"104");
    EXPECT_EQ(erroDe([&] {
                  arq.remessa({bbPrimeiro(), outroBanco}, laCNAB240);
              }),
              u"O título (Nosso Número: 1002) não pertence ao banco 001 (BANCO DO BRASIL)");

    TTitulo debito = bbPrimeiro();
    debito.TipoOcorrencia = toRemessaDebitarEmConta;
    EXPECT_EQ(erroDe([&] { arq.remessa({debito}, laCNAB240); }),
              u"Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1");

    // 120 days do not fit the two digits of 222-223: refused, not written as 20.
    TTitulo protesto = bbPrimeiro();
    protesto.DataProtesto = protesto.DataVencimento.addDays(120);
    EXPECT_EQ(erroDe([&] {
                  arq.remessa({bbSegundo(), protesto}, laCNAB240);
              }),
              u"O título (Nosso Número: 1001 / Seu número: ALUGUEL 1) pede protesto 120 dias após o vencimento; "
              u"o arquivo remessa aceita no máximo 99 dias.");

    TTitulo noventaENove = bbPrimeiro();
    noventaENove.DataProtesto = noventaENove.DataVencimento.addDays(99);
    const QStringList l = arq.remessa({noventaENove}, laCNAB240);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2].mid(220, 3), u"199");

    // A layout the bank does not write: no file.
    EXPECT_TRUE(arq.remessa({bbPrimeiro()}, laOutro).isEmpty());
    EXPECT_FALSE(arq.gerou());
}

// The CNAB 400 file of the two titles at its positions: test_posicoes_remessa400.cpp.

TEST(Banco001Remessa400, VariacaoDaCarteiraCodigosERecusas)
{
    apoio::Arquivos arq;
    const struct {
        const char* carteira;
        const char16_t* variacao;
    } carteiras[] = {{"12", u"AIU"}, {"51", u"SD "}, {"31", u"SD "}, {"17", u"AI "}, {"SR", u"AI "}};
    for (const auto& c : carteiras) {
        TTitulo t = bbSegundo();
        t.Carteira = QString::fromLatin1(c.carteira);
        const QStringList l = arq.remessa({t}, laCNAB400);
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(l[1].mid(88, 3), QString::fromUtf16(c.variacao)) << c.carteira;
    }

    TTitulo debito = bbSegundo();
    debito.TipoOcorrencia = toRemessaDebitarEmConta;
    EXPECT_EQ(arq.remessa({debito}, laCNAB400)[1].mid(108, 2), u"03");

    TTitulo desconto = bbSegundo();
    desconto.TipoOcorrencia = toRemessaConcederDesconto;
    EXPECT_EQ(erroDe([&] { arq.remessa({desconto}, laCNAB400); }),
              u"Ocorrência inválida em remessa - Nosso número: 1002 / Seu número: ALUGUEL 2");

    TTitulo protesto = bbSegundo();
    protesto.DataProtesto = protesto.DataVencimento.addDays(120);
    EXPECT_EQ(erroDe([&] { arq.remessa({protesto}, laCNAB400); }),
              u"O título (Nosso Número: 1002 / Seu número: ALUGUEL 2) pede protesto 120 dias após o vencimento; "
              u"o arquivo remessa aceita no máximo 99 dias.");

    TTitulo outroBanco = bbSegundo();
    outroBanco.Cedente.ContaBancaria.Banco.setCodigo(u"341");
    EXPECT_EQ(erroDe([&] {
                  arq.remessa({bbPrimeiro(), outroBanco}, laCNAB400);
              }),
              u"Titulo não pertence ao banco 001 - BANCO DO BRASIL");
}
