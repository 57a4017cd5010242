// Banco do Brasil's remittances, through the engine: the titles the CNAB 240
// file refuses, the carteira's variation, codes and refusals of the CNAB 400
// file (the two titles at every position: test_posicoes_remessa240.cpp and
// test_posicoes_remessa400.cpp).
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/banks/apoio_remessa400.h"

using apoio::erroDe;

using remessas400::bbPrimeiro;
using remessas400::bbSegundo;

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

TEST(Banco001Remessa400, PrefixoEmBrancoCodigosERecusas)
{
    // Whatever the carteira, the title's prefix (89-91) is left blank and the
    // carteira goes to 107-108 with the variation 019 at 92-94.
    apoio::Arquivos arq;
    for (const char* carteira : {"12", "51", "31", "17"}) {
        TTitulo t = bbSegundo();
        t.Carteira = QString::fromLatin1(carteira);
        const QStringList l = arq.remessa({t}, laCNAB400);
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(l[1].mid(88, 6), u"   019") << carteira;
        EXPECT_EQ(l[1].mid(106, 2), QString::fromLatin1(carteira));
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
