// Itaú and the fallback rules of code 000: check digit, free field, slip
// texts, the CNAB 400 remittance and return, the round trip, and what code
// 000 allows (a preview) and refuses (files).
#include "boleto/banks/banco000.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/banks/apoio_remessa400.h"

using apoio::erroDe;
using cnab::Formato;
using cnab::LinhaFixa;

namespace {

// The argument is in centavos, not in reais: reais(123457) is 1234,57.
Currency reais(qint64 centavos)
{
    return Currency::fromCentavos(centavos);
}

using remessas400::itauPrimeiro;
using remessas400::itauSegundo;

QStringList retorno400(const QList<QString>& detalhes, QStringView banco = u"341")
{
    return linharetorno::arquivo400(
        linharetorno::cabecalho400(banco).poe(47, u"IMOBILIARIA CONCEICAO LTDA").poe(95, u"060324").poe(109, u"00042"),
        detalhes);
}

// A detail that a test then changes by writing over the same columns, counted from 1. The number
// is a numeric field of eight columns, so u"1001" lies at 63-70 as 00001001. The columns not
// written here, such as 174 and 296, stay blank, and some tests rely on that.
LinhaFixa detalhe(QStringView ocorrencia, QStringView nossoNumero)
{
    LinhaFixa d(400);
    d.poe(1, u"102")
        .poe(4, u"12345678000190")
        .poe(18, u"0057")
        .poe(24, u"12345")
        .poe(29, u"6")
        .poe(38, u"ALUGUEL 1")
        .campo(63, 8, Formato::N, nossoNumero.toString())
        .poe(108, u"I")
        .poe(109, ocorrencia)
        .poe(111, u"110324")
        .poe(147, u"100324");
    // Each amount takes 13 columns, and the last six follow one another without a gap from 215 to
    // 292, so an amount written one column off would spoil its neighbour.
    for (int p : {153, 176, 215, 228, 241, 254, 267, 280})
        d.campo(p, 13, Formato::Centavos, Currency());
    return d;
}

} // namespace

// The digits and free fields of known numbers: DigitosNossoNumero.
TEST(Banco341, CodigoDeBarrasDoBanco)
{
    EXPECT_EQ(apoio::titulo341(1).MontarCodigoBarras().Codigo.left(3), u"341");
}

TEST(Banco341, TextosDoBoleto)
{
    TTitulo t = apoio::titulo341(1);
    // The species is set here because the text DS expected below comes from it.
    t.EspecieDocumento = edDuplicataServico;
    QString agencia, nosso, carteira, especie;
    ProcurarBanco(u"341")->FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0057/12345-6");
    // The number is padded to eight digits between the carteira and the check digit. The 5 is
    // modulus 10 over agency, account, carteira and number, 0057 12345 109 00001001, with weights
    // 2 and 1 from the right: the products' digits add up to 45, and 10 - 5 = 5.
    EXPECT_EQ(nosso, u"109/00001001-5");
    EXPECT_EQ(carteira, u"109");
    EXPECT_EQ(especie, u"DS");
}

// The two titles at their positions: test_posicoes_remessa400.cpp.

TEST(Banco341Remessa400, Recusas)
{
    apoio::Arquivos arq;
    TTitulo desconto = itauPrimeiro();
    desconto.TipoOcorrencia = toRemessaConcederDesconto;
    EXPECT_EQ(erroDe([&] { arq.remessa({desconto}, laCNAB400); }),
              u"Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1");
    // One title without the bank's code refuses the whole remittance, even after a good first
    // title. A title without a code on its own gives another message, the one in
    // ArquivosRecusadosComBancoNaoInformado.
    TTitulo outro = itauSegundo();
    outro.Cedente.ContaBancaria.Banco.setCodigo(u"");
    EXPECT_EQ(erroDe([&] {
                  arq.remessa({itauPrimeiro(), outro}, laCNAB400);
              }),
              u"Titulo não pertence ao banco 341 - Banco Itaú S.A.");
    // CNAB 240 is not written for this bank: refused with a message, no file.
    EXPECT_EQ(erroDe([&] { arq.remessa({itauPrimeiro()}, laCNAB240); }),
              u"O arquivo remessa do banco 341 - Banco Itaú S.A. é gerado somente no layout CNAB400. Escolha o "
              u"layout CNAB400 e gere o arquivo novamente.");
    // laOutro raises no error, unlike CNAB 240: the call just returns no lines and leaves no file.
    EXPECT_TRUE(arq.remessa({itauPrimeiro()}, laOutro).isEmpty());
    EXPECT_FALSE(arq.gerou());
}

TEST(Banco341Retorno400, DetalhesEMotivos)
{
    LinhaFixa pago = detalhe(u"06", u"1001");
    pago.campo(153, 13, Formato::Centavos, reais(123457))
        .poe(174, u"05")
        .campo(176, 13, Formato::Centavos, reais(250))
        .campo(215, 13, Formato::Centavos, reais(12))
        .campo(228, 13, Formato::Centavos, reais(200))
        .campo(241, 13, Formato::Centavos, reais(100))
        .campo(254, 13, Formato::Centavos, reais(123257))
        .campo(267, 13, Formato::Centavos, reais(50))
        .campo(280, 13, Formato::Centavos, reais(40))
        .poe(296, u"120324")
        .poe(325, u"JOSE DA SILVA ARAUJO")
        .poe(378, u"        ");
    LinhaFixa recusado = detalhe(u"03", u"1002");
    // The reasons are four codes of two columns, here 03, blank, 14 and 00. The description
    // expected below is that of 14 alone, while the raw field is kept whole, blanks included.
    recusado.poe(147, u"000000").poe(378, u"03  1400");
    LinhaFixa semLinha = detalhe(u"16", u"1003");
    // Neither 77 nor 00 has a text under occurrence 16, so the description must come back empty
    // without refusing the file.
    semLinha.poe(296, u"000000").poe(378, u"77000000");
    LinhaFixa outroTipo = detalhe(u"06", u"1004");
    // With 2 instead of 1 in the first column the record is not a title and the reader passes over
    // it.
    outroTipo.poe(1, u"2");

    apoio::Arquivos arq;
    TRemessa r;
    // The skipped record stands second, so four details give three titles: recusado is title 1 and
    // semLinha is title 2.
    arq.retorno(r, retorno400({pago, outroTipo, recusado, semLinha}));
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    EXPECT_EQ(r.NumeroArquivo, 42);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 6));
    ASSERT_EQ(r.Titulos.Count(), 3);

    // The payment's detail, field by field: a row of test_posicoes_retorno400.cpp.
    EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, u"00001001");

    const TTitulo& b = r.Titulos.Titulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_FALSE(b.DataVencimento.isValid());
    EXPECT_FALSE(b.DataCredito.isValid()); // blanks: no date
    // Columns 174-175 are blank in this detail, and a blank species reads as edOutros.
    EXPECT_EQ(b.EspecieDocumento, edOutros);
    EXPECT_EQ(b.MotivoRejeicaoComando, u"03  1400");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando,
              u"NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA");

    const TTitulo& c = r.Titulos.Titulo(2);
    EXPECT_EQ(c.TipoOcorrencia, toRetornoComandoRecusado);
    EXPECT_EQ(c.DescricaoOcorrenciaOriginal, u"16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)");
    EXPECT_FALSE(c.DataCredito.isValid()); // zeros: no date
    EXPECT_EQ(c.DescricaoMotivoRejeicaoComando, u"");

    // The report of the file: the carteira comes back as a letter, so the
    // number is printed without a digit instead of the report failing.
    const QStringList relatorio = r.MontarRelatorio();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("Nosso número     : 00001001")))
        << relatorio.join(u'\n').toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("Carteira         : I")));
    EXPECT_TRUE(relatorio.contains(QStringLiteral("Tipo ocorrência  : O título foi liquidado")));
}

TEST(Banco341Retorno, Recusas)
{
    apoio::Arquivos arq;
    TRemessa r;
    // A CNAB 240 return is refused through the engine too (the reader's
    // refusals: RecusasRetorno400).
    QStringList l240{linharetorno::cabecalho240(u"341"), cnab::LinhaFixa(240).poe(9, u"T01"), cnab::LinhaFixa(240),
                     cnab::LinhaFixa(240)};
    EXPECT_EQ(erroDe([&] { arq.retorno(r, l240); }),
              u"O arquivo retorno do banco 341 - Banco Itaú S.A. é lido somente no layout CNAB400. Este arquivo "
              u"tem o layout CNAB240; peça ao banco o retorno no layout CNAB400.");
    // The layout is already stored in r when the refusal is thrown, so a failed read still changes
    // the object.
    EXPECT_EQ(r.LayoutArquivo, laCNAB240);

    LinhaFixa motivoRuim = detalhe(u"03", u"1");
    // The second pair of the field is X4, and the error points at that pair and not at the start
    // of the field: 378 + 2 = 380.
    motivoRuim.poe(378, u"03X41400");
    EXPECT_EQ(erroDe([&] { arq.retorno(r, retorno400({motivoRuim})); }),
              u"Linha 2, posição 380: \"X4\" não é um número");
}

TEST(Banco341IdaEVolta, Cnab400)
{
    std::vector<TTitulo> titulos{itauPrimeiro(), itauSegundo(), apoio::titulo341(3)};
    // Eight digits fill the field exactly, so this number goes through without padding.
    titulos[2].NossoNumero = QStringLiteral("98765430");
    apoio::Arquivos arq;
    const QStringList remessa = arq.remessa(titulos, laCNAB400);
    // Header, three details and trailer.
    ASSERT_EQ(remessa.size(), 5);
    for (std::size_t i = 0; i < titulos.size(); ++i) {
        TTitulo t = titulos[i];
        QString agencia, impresso, carteira, especie;
        ProcurarBanco(u"341")->FormatarBoleto(t, agencia, impresso, carteira, especie);
        // Cuts the bare number out of the printed text: 109/00001001-5 gives 00001001-5 after the
        // slash, then 00001001 before the hyphen.
        const QString numeroImpresso = impresso.section(u'/', 1).section(u'-', 0, 0);
        const QString registrado = remessa[1 + int(i)].mid(62, 8);
        EXPECT_EQ(registrado, numeroImpresso);
        TRemessa r;
        LinhaFixa d = detalhe(u"06", registrado);
        d.campo(254, 13, Formato::Centavos, t.ValorDocumento);
        arq.retorno(r, retorno400({d}));
        ASSERT_EQ(r.Titulos.Count(), 1);
        EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, numeroImpresso);
        // The number that comes back, leading zeros included, must lead to the very title that was
        // sent, at the same index.
        EXPECT_EQ(apoio::tituloLiquidado(titulos, r.Titulos.Titulo(0).NossoNumero), int(i));
        EXPECT_EQ(r.Titulos.Titulo(0).ValorRecebido, t.ValorDocumento);
    }
}

// Code 000: bank 341's rules for the preview; no file of any kind.
TEST(Banco000, PreVisualizacaoPelasRegrasDo341)
{
    TBanco semBanco;
    EXPECT_EQ(semBanco.Nome(), u"");
    EXPECT_EQ(semBanco.ImagemBanco(), 0);
    EXPECT_EQ(semBanco.Digito(), u"");

    TTitulo t = apoio::titulo341(1);
    // The code 000 is stored as an empty code, so giving 000 and giving no code are the same
    // state.
    t.Cedente.ContaBancaria.Banco.setCodigo(u"000");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"");
    EXPECT_EQ(t.DigitoNossoNumero(), u"5");
    const TCodigoBarras c = t.MontarCodigoBarras();
    ASSERT_EQ(c.Codigo.size(), 44);
    // The barcode opens with 000 for the bank and then the currency digit 9.
    EXPECT_EQ(c.Codigo.left(4), u"0009");
    // The free field is the last 25 digits: 109, 00001001, its digit 5, 0057, 12345, a digit 7 and
    // 000. That 7 is not the account's own digit 6: it is modulus 10 over 005712345, whose sum is
    // 23, so 10 - 3 = 7.
    EXPECT_EQ(c.Codigo.mid(19), u"1090000100150057123457000");
    QString agencia, nosso, carteira, especie;
    ProcurarBanco(u"000")->FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(nosso, u"109/00001001-5");
    EXPECT_EQ(ProcurarBanco(u"000")->GetImagem(), 0);
}

TEST(Banco000, ArquivosRecusadosComBancoNaoInformado)
{
    TTitulo t = apoio::titulo341(1);
    t.Cedente.ContaBancaria.Banco.setCodigo(u"");
    apoio::Arquivos arq;
    // laOutro is refused here as well, while bank 341 answers it with an empty list and no error.
    for (TLayoutArquivo layout : {laCNAB400, laCNAB240, laOutro}) {
        EXPECT_EQ(erroDe([&] { arq.remessa({t}, layout); }), u"Banco não informado");
        EXPECT_TRUE(arq.bytes().isEmpty());
    }
    EXPECT_EQ(erroDe([&] { ConferirBancoInformado(t); }), u"Banco não informado");
    // erroDe gives this text when nothing was thrown, so the line proves that a title with a bank
    // passes.
    EXPECT_EQ(erroDe([&] { ConferirBancoInformado(apoio::titulo341(1)); }), u"(nenhum erro)");

    TRemessa r;
    // The detail is a good one; the 000 in the header alone refuses the file, before a title is
    // added.
    EXPECT_EQ(erroDe([&] { arq.retorno(r, retorno400({detalhe(u"06", u"1001")}, u"000")); }), u"Banco não informado");
    EXPECT_EQ(r.Titulos.Count(), 0);
}
