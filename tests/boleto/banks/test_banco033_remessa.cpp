// Santander's CNAB 240 remittance: two titles checked at every position of
// every line, the line count and trailers, the layout it always writes, the
// movement and kind codes, and the titles it refuses.
#include "tests/boleto/banks/apoio033.h"

using apoio::erroDe;
using apoio033::brancos;
using apoio033::conferirLinha;
using apoio033::zeros;

namespace {

Currency reais(qint64 centavos)
{
    return Currency::fromCentavos(centavos);
}

const QString Nome30 = QStringLiteral("IMOBILIARIA CONCEICAO LTDA    ");

// Interest from a date, a write-off 30 days after the due date, a kind
// without a code of its own, and instructions longer than the first message.
TTitulo primeiro()
{
    TTitulo t = apoio033::titulo(1);
    t.ValorMoraJuros = reais(50);
    t.DataMoraJuros = QDate(2024, 3, 11);
    t.DataBaixa = QDate(2024, 4, 9);
    t.EspecieDocumento = edAluguel;
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento do título."),
                               QStringLiteral("Multa de 2% após o vencimento e juros de 1% ao mês."),
                               QStringLiteral("Protestar após 20 dias.")};
    return t;
}

// A write-off instruction for a company's title with the longest nosso
// número, interest without a date, a discount up to a date, IOF, a rebate,
// acceptance, and a protest 20 days after the due date.
TTitulo segundo()
{
    TTitulo t = apoio033::titulo(2);
    t.NossoNumero = QStringLiteral("123456789012");
    t.SeuNumero = QStringLiteral("CONTRATO 2024/0001-12");
    t.TipoOcorrencia = toRemessaBaixar;
    t.EspecieDocumento = edRecibo;
    t.AceiteDocumento = adSim;
    t.ValorMoraJuros = reais(41);
    t.DataDesconto = QDate(2024, 3, 5);
    t.ValorDesconto = reais(1000);
    t.ValorIOF = reais(7);
    t.ValorAbatimento = reais(550);
    t.DataProtesto = t.DataVencimento.addDays(20);
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t.Sacado.Nome = QStringLiteral("Construtora Ávila S/A");
    t.Sacado.Endereco = TEndereco{};
    t.Sacado.Endereco.Rua = QStringLiteral("Av. Brasil");
    t.Sacado.Endereco.Numero = QStringLiteral("5");
    t.Sacado.Endereco.Cidade = QStringLiteral("Campinas");
    t.Sacado.Endereco.Estado = "SP";
    t.Sacado.Endereco.CEP = "13010";
    return t;
}

} // namespace

TEST(Banco033Remessa, DoisTitulosEmTodasAsPosicoes)
{
    apoio::Arquivos arq;
    const QStringList l = arq.remessa({primeiro(), segundo()}, laCNAB240);
    ASSERT_TRUE(arq.gerou());
    ASSERT_EQ(l.size(), 8);
    EXPECT_TRUE(arq.bytes().endsWith("\r\n"));

    conferirLinha(l[0],
                  {
                      {1, u"033"},
                      {4, u"0000"},
                      {8, u"0"},
                      {9, brancos(8)},
                      {17, u"2"},
                      {18, u"012345678000190"},
                      {33, u"0123"},
                      {37, u"00000004567"},
                      {48, brancos(25)},
                      {73, Nome30},
                      {103, QStringLiteral("BANCO SANTANDER") + brancos(15)},
                      {133, brancos(10)},
                      {143, u"1"},
                      {144, u"05032024"},
                      {152, brancos(6)},
                      {158, u"000007"},
                      {164, u"040"},
                      {167, brancos(74)},
                  },
                  "header de arquivo");

    conferirLinha(l[1],
                  {
                      {1, u"033"},
                      {4, u"0001"},
                      {8, u"1"},
                      {9, u"R"},
                      {10, u"01"},
                      {12, u"  "},
                      {14, u"030"},
                      {17, u" "},
                      {18, u"2"},
                      {19, u"012345678000190"},
                      {34, brancos(20)},
                      {54, u"0123"},
                      {58, u"00000004567"},
                      {69, brancos(5)},
                      {74, Nome30},
                      // Characters 1-40 of the first title's instructions, then what follows.
                      {104, u"NAO RECEBER APOS 30 DIAS DO VENCIMENTO D"},
                      {144, u"O TITULO.  MULTA DE 2% APOS O VENCIMENTO"},
                      {184, u"00000007"},
                      {192, u"05032024"},
                      {200, brancos(41)},
                  },
                  "header de lote");

    conferirLinha(l[2],
                  {
                      {1, u"033"},
                      {4, u"0001"},
                      {8, u"3"},
                      {9, u"00001"},
                      {14, u"P"},
                      {15, u" "},
                      {16, u"01"},
                      {18, u"0123"},
                      {22, u"0000098765"},
                      {32, u"0"},
                      {33, u"000098765"},
                      {42, u"0"},
                      {43, u"  "},
                      {45, u"0000000001001"},
                      {58, u"1"},
                      {59, u"1"},
                      {60, u"1"},
                      {61, u"  "},
                      {63, u"ALUGUEL 1      "},
                      {78, u"10032024"},
                      {86, u"000000000123457"},
                      {101, u"00000"},
                      {106, u" "},
                      {107, u"99"},
                      {109, u"N"},
                      {110, u"01032024"},
                      // Interest from its date.
                      {118, u"1"},
                      {119, u"11032024"},
                      {127, u"000000000000050"},
                      // No discount.
                      {142, u"0"},
                      {143, u"00000000"},
                      {151, zeros(15)},
                      {166, zeros(15)},
                      {181, zeros(15)},
                      {196, QStringLiteral("ALUGUEL 1") + brancos(16)},
                      // No protest; write-off 30 days after the due date.
                      {221, u"0"},
                      {222, u"00"},
                      {224, u"1"},
                      {225, u"030"},
                      {228, u"00"},
                      {230, brancos(11)},
                  },
                  "segmento P do título 1");

    conferirLinha(l[3],
                  {
                      {1, u"033"},
                      {4, u"0001"},
                      {8, u"3"},
                      {9, u"00002"},
                      {14, u"Q"},
                      {15, u" "},
                      {16, u"01"},
                      {18, u"1"},
                      {19, u"000012345678901"},
                      {34, QStringLiteral("JOSE DA SILVA ARAUJO") + brancos(20)},
                      {74, QStringLiteral("RUA DAS ACACIAS 120 APTO 3") + brancos(14)},
                      {114, QStringLiteral("CENTRO") + brancos(9)},
                      {129, u"01310100"},
                      {137, QStringLiteral("SAO PAULO") + brancos(6)},
                      {152, u"SP"},
                      {154, u"0"},
                      {155, zeros(15)},
                      {170, brancos(40)},
                      {210, u"000"},
                      {213, u"000"},
                      {216, u"000"},
                      {219, u"000"},
                      {222, brancos(19)},
                  },
                  "segmento Q do título 1");

    conferirLinha(l[4],
                  {
                      {1, u"033"},
                      {4, u"0001"},
                      {8, u"3"},
                      {9, u"00003"},
                      {14, u"P"},
                      {15, u" "},
                      {16, u"02"},
                      {18, u"0123"},
                      {22, u"0000098765"},
                      {32, u"0"},
                      {33, u"000098765"},
                      {42, u"0"},
                      {43, u"  "},
                      {45, u"0123456789012"},
                      {58, u"111"},
                      {61, u"  "},
                      {63, u"CONTRATO 2024/0"},
                      {78, u"10032024"},
                      {86, u"000000000123458"},
                      {101, u"00000 "},
                      {107, u"17"},
                      {109, u"A"},
                      {110, u"01032024"},
                      // Interest without a date: code 1, no date, the amount.
                      {118, u"1"},
                      {119, u"00000000"},
                      {127, u"000000000000041"},
                      {142, u"1"},
                      {143, u"05032024"},
                      {151, u"000000000001000"},
                      {166, u"000000000000007"},
                      {181, u"000000000000550"},
                      {196, u"CONTRATO 2024/0001-12    "},
                      // Protest 20 days after the due date; no write-off.
                      {221, u"1"},
                      {222, u"20"},
                      {224, u"2"},
                      {225, u"000"},
                      {228, u"00"},
                      {230, brancos(11)},
                  },
                  "segmento P do título 2");

    conferirLinha(l[5],
                  {
                      {1, u"0330001300004Q 02"},
                      {18, u"2"},
                      {19, u"098765432000110"},
                      {34, QStringLiteral("CONSTRUTORA AVILA S/A") + brancos(19)},
                      {74, QStringLiteral("AV. BRASIL 5") + brancos(28)},
                      {114, brancos(15)},
                      {129, u"13010000"},
                      {137, QStringLiteral("CAMPINAS") + brancos(7)},
                      {152, u"SP"},
                      {154, u"0"},
                      {155, zeros(15)},
                      {170, brancos(40)},
                      {210, zeros(12)},
                      {222, brancos(19)},
                  },
                  "segmento Q do título 2");

    // The batch's lines so far, the file header counted: 2n + 2.
    conferirLinha(l[6], {{1, u"033"}, {4, u"0001"}, {8, u"5"}, {9, brancos(9)}, {18, u"000006"}, {24, brancos(217)}},
                  "trailer de lote");
    // Every line of the file: 2n + 4.
    conferirLinha(l[7],
                  {
                      {1, u"033"},
                      {4, u"9999"},
                      {8, u"9"},
                      {9, brancos(9)},
                      {18, u"000001"},
                      {24, u"000008"},
                      {30, brancos(211)},
                  },
                  "trailer de arquivo");
}

TEST(Banco033Remessa, QuantidadeDeLinhasETrailers)
{
    apoio::Arquivos arq;
    for (int n : {1, 3, 5}) {
        std::vector<TTitulo> titulos;
        for (int i = 1; i <= n; ++i)
            titulos.push_back(apoio033::titulo(i));
        const QStringList l = arq.remessa(titulos, laCNAB240);
        ASSERT_EQ(l.size(), 2 * n + 4) << n;
        for (const QString& linha : l)
            EXPECT_EQ(linha.size(), 240);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(l[2 + 2 * i].mid(8, 6), QStringLiteral("%1P").arg(2 * i + 1, 5, 10, QLatin1Char('0'))) << i;
            EXPECT_EQ(l[3 + 2 * i].mid(8, 6), QStringLiteral("%1Q").arg(2 * i + 2, 5, 10, QLatin1Char('0'))) << i;
        }
        EXPECT_EQ(l[2 * n + 2].mid(17, 6), QStringLiteral("%1").arg(2 * n + 2, 6, 10, QLatin1Char('0'))) << n;
        EXPECT_EQ(l[2 * n + 3].mid(23, 6), QStringLiteral("%1").arg(2 * n + 4, 6, 10, QLatin1Char('0'))) << n;
    }
}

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
