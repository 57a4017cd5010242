// Santander's CNAB 240 remittance: the layout it always writes, the movement
// and kind codes, protest days, and the titles it refuses.
#include "tests/boleto/banks/apoio033.h"

using apoio::erroDe;

// The two titles at every position, and the line count and trailers of 1, 3
// and 5 titles: test_posicoes_remessa240.cpp.

TEST(Banco033Remessa, SempreCnab240)
{
    // Asked for CNAB 400, the bank writes CNAB 240 and says so in the file object.
    TRemessa r;
    r.LayoutArquivo = laCNAB400;
    r.NumeroArquivo = 3;
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    r.Titulos.AdicionarCopia(apoio033::titulo(1));
    QStringList l;
    EXPECT_TRUE(apoio033::banco().GerarRemessa(r, l));
    EXPECT_EQ(r.LayoutArquivo, laCNAB240);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0].size(), 240);

    apoio::Arquivos arq;
    EXPECT_EQ(arq.remessa({apoio033::titulo(1)}, laOutro).size(), 6);

    // The CNAB 240 writer itself refuses a file set to another layout.
    const TBanco033 banco;
    for (TLayoutArquivo layout : {laCNAB400, laOutro}) {
        r.LayoutArquivo = layout;
        EXPECT_EQ(erroDe([&] { banco.GerarRemessaCNAB240(r, l); }),
                  u"CNAB240 é o único layout disponível para o banco 033 - BANESPA");
    }
}

TEST(Banco033Remessa, CodigoDeMovimento)
{
    const struct {
        TTipoOcorrencia tipo;
        const char16_t* codigo;
    } aceitos[] = {
        {toRemessaRegistrar, u"01"},
        {toRemessaBaixar, u"02"},
        {toRemessaConcederAbatimento, u"04"},
        {toRemessaCancelarAbatimento, u"05"},
        {toRemessaConcederDesconto, u"07"},
        {toRemessaCancelarDesconto, u"08"},
        {toRemessaAlterarVencimento, u"06"},
        {toRemessaProtestar, u"09"},
        {toRemessaCancelarInstrucaoProtesto, u"10"},
        {toRemessaDispensarJuros, u"31"},
        {toRemessaAlterarNomeEnderecoSacado, u"31"},
    };
    apoio::Arquivos arq;
    for (const auto& c : aceitos) {
        TTitulo t = apoio033::titulo(1);
        t.TipoOcorrencia = c.tipo;
        const QStringList l = arq.remessa({t}, laCNAB240);
        ASSERT_EQ(l.size(), 6) << int(c.tipo);
        EXPECT_EQ(l[2].mid(15, 2), QString::fromUtf16(c.codigo)) << int(c.tipo);
        EXPECT_EQ(l[3].mid(15, 2), QString::fromUtf16(c.codigo)) << int(c.tipo);
    }
    for (TTipoOcorrencia tipo :
         {toRemessaDebitarEmConta, toRemessaAlterarNumeroControle, toRemessaOutrasOcorrencias, toRetornoLiquidado}) {
        TTitulo t = apoio033::titulo(1);
        t.TipoOcorrencia = tipo;
        EXPECT_EQ(erroDe([&] {
                      arq.remessa({apoio033::titulo(2), t}, laCNAB240);
                  }),
                  u"Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1")
            << int(tipo);
    }
}

TEST(Banco033Remessa, CodigoDaEspecie)
{
    const struct {
        TEspecieDocumento especie;
        const char16_t* codigo;
    } casos[] = {
        {edCheque, u"01"},
        {edDuplicataMercantil, u"02"},
        {edDuplicataMercantilIndicacao, u"03"},
        {edDuplicataRural, u"06"},
        {edDuplicataServico, u"04"},
        {edDuplicataServicoIndicacao, u"05"},
        {edFatura, u"18"},
        {edLetraCambio, u"07"},
        {edMensalidadeEscolar, u"21"},
        {edNotaCreditoComercial, u"08"},
        {edNotaCreditoExportacao, u"09"},
        {edNotaCreditoIndustrial, u"10"},
        {edNotaCreditoRural, u"11"},
        {edNotaDebito, u"19"},
        {edNotaPromissoria, u"12"},
        {edNotaPromissoriaRural, u"13"},
        {edNotaSeguro, u"16"},
        {edParcelaConsorcio, u"22"},
        {edRecibo, u"17"},
        {edTriplicataMercantil, u"14"},
        {edTriplicataServico, u"15"},
        {edAluguel, u"99"},
        {edApoliceSeguro, u"99"},
        {edContrato, u"99"},
        {edOutros, u"99"},
        {edWarrant, u"99"},
        {edCosseguros, u"99"},
        {edDividaAtivaUniao, u"99"},
    };
    const TBanco033 banco;
    for (const auto& c : casos)
        EXPECT_EQ(banco.CodigoEspecie240(c.especie).texto(), QString::fromUtf16(c.codigo)) << int(c.especie);
}

TEST(Banco033Remessa, Protesto)
{
    apoio::Arquivos arq;
    const struct {
        int dias;
        const char16_t* campo;
    } casos[] = {{1, u"101"}, {99, u"199"}, {0, u"000"}, {-3, u"000"}};
    for (const auto& c : casos) {
        TTitulo t = apoio033::titulo(1);
        t.DataProtesto = t.DataVencimento.addDays(c.dias);
        const QStringList l = arq.remessa({t}, laCNAB240);
        ASSERT_EQ(l.size(), 6) << c.dias;
        EXPECT_EQ(l[2].mid(220, 3), QString::fromUtf16(c.campo)) << c.dias;
    }
    // More days than the two digits hold: refused, not cut to "20".
    TTitulo t = apoio033::titulo(1);
    t.DataProtesto = t.DataVencimento.addDays(120);
    EXPECT_EQ(erroDe([&] { arq.remessa({t}, laCNAB240); }),
              u"O título (Nosso Número: 1001 / Seu número: ALUGUEL 1) pede protesto 120 dias após o vencimento; "
              u"o arquivo remessa aceita no máximo 99 dias.");
}

TEST(Banco033Remessa, Recusas)
{
    apoio::Arquivos arq;
    // A title of another bank, first or later.
    TTitulo outro = apoio033::titulo(2);
    outro.Cedente.ContaBancaria.Banco.setCodigo(u"341");
    EXPECT_EQ(erroDe([&] {
                  arq.remessa({apoio033::titulo(1), outro}, laCNAB240);
              }),
              u"O título (Nosso Número: 1002) não pertence ao banco 033 (BANESPA)");
    TRemessa r;
    r.Titulos.AdicionarCopia(outro);
    QStringList l;
    EXPECT_EQ(erroDe([&] { apoio033::banco().GerarRemessa(r, l); }),
              u"O título (Nosso Número: 1002) não pertence ao banco 033 (BANESPA)");
    EXPECT_TRUE(l.isEmpty());

    // A nosso número the slip cannot print whole.
    TTitulo longo = apoio033::titulo(2);
    longo.NossoNumero = QStringLiteral("1234567890123");
    EXPECT_EQ(erroDe([&] {
                  arq.remessa({apoio033::titulo(1), longo}, laCNAB240);
              }),
              u"O nosso número do título (Nosso número: 1234567890123) tem 13 dígitos; o boleto e o arquivo remessa "
              u"do Santander aceitam no máximo 12.");

    // A write-off beyond the three digits of its field.
    TTitulo baixa = apoio033::titulo(1);
    baixa.DataBaixa = baixa.DataVencimento.addDays(1000);
    EXPECT_EQ(erroDe([&] { arq.remessa({baixa}, laCNAB240); }),
              u"O título (Nosso Número: 1001 / Seu número: ALUGUEL 1) pede baixa 1000 dias após o vencimento; "
              u"o arquivo remessa aceita no máximo 999 dias.");

    TRemessa vazia;
    EXPECT_EQ(erroDe([&] { apoio033::banco().GerarRemessa(vazia, l); }), u"Não há títulos para gerar remessa");
}
