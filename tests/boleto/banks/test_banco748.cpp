// Bank 748 (BANSICREDI): the nosso número with its year, check digits and
// free field; the CNAB 400 remittance's rules (its positions:
// test_posicoes_remessa400.cpp); the CNAB 400 return
// (its positions: test_posicoes_retorno400.cpp), its occurrence map and descriptions; the nosso número's
// round trip.
#include "boleto/banks/banco748.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/relogio.h"
#include "tests/boleto/banks/apoio_retorno400.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/linha_retorno.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

using apoio_bancos::erroDe;
using apoio_bancos::erroLeituraDe;
using apoio_bancos::pos;
using apoio_bancos::repetir;

namespace {

// Gives the tests one shared TBanco748, built on the first call. What changes from test to test is
// kept in titles, remittances and, for the year of the nosso número, a fixed clock.
const TBanco748& banco()
{
    static const TBanco748 b;
    return b;
}

// Starts from the engine's test title number n, made for bank 748, and sets the processing date.
// That date supplies the year of the nosso número when a title has no document date, so tests
// about the year must set or clear it.
TTitulo titulo748(int n = 1)
{
    TTitulo t = tituloDeTeste(n, u"748");
    t.DataProcessamento = QDate(2024, 3, 5);
    return t;
}

// The slip example: agency 1234-5, account 12345, beneficiary code 678,
// nosso número 42.
TTitulo exemplo(QDate documento = QDate(2024, 3, 1))
{
    // Replaces the parts that enter the nosso número, its digit and the free field, so the
    // expected strings below can be worked out by hand. The caller chooses the document date; an
    // empty QDate leaves the title without one.
    TTitulo t = titulo748();
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.CodigoCedente = QStringLiteral("678");
    t.NossoNumero = QStringLiteral("42");
    t.DataDocumento = documento;
    return t;
}

// Holds the four strings that FormatarBoleto fills through its arguments, so that a test can
// format and compare in one expression.
struct Textos {
    QString agencia, nosso, carteira, especie;
};

// Takes the title by value, so formatting cannot alter the caller's copy. The kind goes in as DM,
// which lets a test see whether the bank changes it.
Textos formatar(TTitulo t)
{
    Textos x;
    x.especie = QStringLiteral("DM");
    banco().FormatarBoleto(t, x.agencia, x.nosso, x.carteira, x.especie);
    return x;
}

} // namespace

// The agency digit 5 is written as 05 and the beneficiary code 678 as 00678. The nosso número is
// the year 24, a 2, the sequence 00042 and a digit. That digit fits modulus 11 over 1234 05 00678
// 24 2 00042 with weights 2 to 9 from the right: the sum is 228, the remainder 8, and 11 - 8 = 3.
TEST(Banco748, TextosDoBoletoDoExemplo)
{
    TTitulo t = exemplo();
    t.Carteira = QStringLiteral("1");
    const Textos x = formatar(t);
    EXPECT_EQ(x.agencia, QStringLiteral("1234.05/00678"));
    EXPECT_EQ(x.nosso, QStringLiteral("24/200042-3"));
    EXPECT_EQ(x.carteira, QStringLiteral("  1"));
    EXPECT_EQ(x.especie, QStringLiteral("DM")); // the engine prints its own kind text
}

// The year on the slip (the same dates give the digit and the free field
// in test_digitos_nosso_numero.cpp).
TEST(Banco748, AnoDoNossoNumeroVemDaDataDoBoleto)
{
    struct Caso {
        QDate documento, processamento;
        const char* nosso;
    };
    // In the first row the two dates are in different years and the document's wins. The digit
    // changes with the year: for 25 the sum is 236, the remainder 5 and the digit 6; for 23 the
    // sum is 220, the remainder 0 and the digit 0.
    const Caso casos[] = {
        {QDate(2024, 3, 1), QDate(2025, 1, 2), "24/200042-3"},
        {QDate(2025, 1, 10), QDate(), "25/200042-6"},
        // Without a document date, the processing date's year.
        {QDate(), QDate(2023, 12, 30), "23/200042-0"},
    };
    // The clock is in another year: a slip printed again keeps its number.
    relogio::Fixo hoje(QDateTime(QDate(2031, 6, 1), QTime(9, 0)));
    for (const Caso& c : casos) {
        TTitulo t = exemplo(c.documento);
        t.DataProcessamento = c.processamento;
        EXPECT_EQ(formatar(t).nosso, QString::fromLatin1(c.nosso));
    }
    // Neither date: today's year.
    TTitulo t = exemplo(QDate());
    // exemplo keeps the processing date set by titulo748, so it has to be cleared here; otherwise
    // the year would be 24 and the clock would not be consulted.
    t.DataProcessamento = QDate();
    // The 31 comes from the fixed clock above, set to 2031, which must still be in scope at this
    // point. With the real clock the expected text would stop matching when the year changed.
    EXPECT_EQ(formatar(t).nosso, QStringLiteral("31/200042-7"));
}

TEST(Banco748, DigitoDoCampoLivre)
{
    // Modulus 11 with weights 2 to 9 from the right; remainders 0 and 1 give 0.
    EXPECT_EQ(TBanco748::DigitoCampoLivre(u"000000000000000000000001"), QStringLiteral("9"));
    // Two ones weigh 2 and 3, which sum to 5, and 11 - 5 = 6. In the next check 6 * 2 = 12 leaves
    // 1, and 11 - 1 = 10 would not fit in one digit, so the result is 0.
    EXPECT_EQ(TBanco748::DigitoCampoLivre(u"000000000000000000000011"), QStringLiteral("6"));
    EXPECT_EQ(TBanco748::DigitoCampoLivre(u"000000000000000000000006"), QStringLiteral("0"));
    EXPECT_EQ(TBanco748::DigitoCampoLivre(u"000000000000000000000000"), QStringLiteral("0"));

    // The expected free field splits as 1, 1, 242000423, 1234, 05, 12345, 1, 0 and the digit 2.
    // The nine digits are the nosso número without its separators, and 12345 is the account
    // number. The last digit is taken over the 24 before it: their weighted sum is 306, the
    // remainder 9, and 11 - 9 = 2.
    const TTitulo t = exemplo();
    const TCodigoBarras barras = t.MontarCodigoBarras();
    // Stops the test if the barcode has another length, since the two comparisons after it cut the
    // code at fixed places.
    ASSERT_EQ(barras.Codigo.size(), 44);
    EXPECT_EQ(barras.Codigo.left(4), QStringLiteral("7489"));
    // "1": a registered title (the bank registers every title).
    EXPECT_EQ(barras.Codigo.mid(19), QStringLiteral("1124200042312340512345102"));
}

// ----- remittance -----

// Header, details and trailer at their positions: test_posicoes_remessa400.cpp.

TEST(Remessa748Regras, CodigoDoBeneficiarioNoCabecalhoENoTrailer)
{
    // The beneficiary's code at the cooperative, five digits, in the header
    // (27-31) and the trailer (6-10); the agency has no field in the file.
    TTitulo t = titulo748();
    t.Cedente.CodigoCedente = QStringLiteral("678");
    // The agency gets a value unlike the beneficiary code, so a writer that put the agency in
    // these columns would fail the comparison.
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
    TRemessa r = apoio_bancos::remessaCom({t});
    QStringList linhas;
    ASSERT_TRUE(banco().GerarRemessa(r, linhas));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(pos(linhas[0], 27, 31), QStringLiteral("00678"));
    // Read from column 1, the trailer starts with 9, then 1, the bank number 748 and the code
    // padded to 00678. Comparing the ten columns together also fixes where the code begins.
    EXPECT_EQ(pos(linhas[2], 1, 10), QStringLiteral("9174800678"));
}

// Sicredi's movement table (positions 109-110), every instruction: one
// without a code is refused.
TEST(Remessa748Regras, CodigoDeMovimentoNaPosicao)
{
    // A null code marks an instruction that the writer must refuse. Two instructions share code
    // 31, so the code in the file does not tell which of them was asked for.
    const std::pair<TTipoOcorrencia, const char*> movimentos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaDebitarEmConta, nullptr},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaConcederDesconto, nullptr},
        {toRemessaCancelarDesconto, nullptr},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "19"}, // stop the protest, keep the title
        {toRemessaDispensarJuros, "31"},            // other data
        {toRemessaAlterarNomeEnderecoSacado, "31"},
        {toRemessaAlterarNumeroControle, nullptr},
        {toRemessaOutrasOcorrencias, nullptr},
    };
    // A new title, remittance and list are made for each row, so lines left by a refused
    // instruction cannot be taken for the result of the next one.
    for (const auto& [tipo, codigo] : movimentos) {
        TTitulo t = titulo748();
        t.TipoOcorrencia = tipo;
        TRemessa r = apoio_bancos::remessaCom({t});
        QStringList linhas;
        if (codigo) {
            ASSERT_TRUE(banco().GerarRemessa(r, linhas));
            EXPECT_EQ(pos(linhas[1], 109, 110), QString::fromLatin1(codigo)) << int(tipo);
        } else {
            // All rows use title 1, so the refusal text is the same each time; the instruction's
            // numeric value is added to the failure message to tell the rows apart.
            EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
                      QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1"))
                << int(tipo);
        }
    }
}

// The kind as Sicredi's letter (position 149); a kind without one is "K".
TEST(Remessa748Regras, EspecieComoLetra)
{
    const std::pair<TEspecieDocumento, const char*> especies[] = {
        {edDuplicataMercantil, "A"},
        {edDuplicataMercantilIndicacao, "A"},
        {edDuplicataRural, "B"},
        {edNotaPromissoria, "C"},
        {edNotaPromissoriaRural, "D"},
        {edNotaSeguro, "E"},
        {edRecibo, "G"},
        {edLetraCambio, "H"},
        {edNotaDebito, "I"},
        {edDuplicataServico, "J"},
        {edDuplicataServicoIndicacao, "J"},
        {edCheque, "K"},
        {edWarrant, "K"},
        {edOutros, "K"},
    };
    // Writes one remittance per kind and reads a single column. Some kinds share a letter, such as
    // both service invoices on J, so the kind cannot be recovered from the file.
    for (const auto& [especie, letra] : especies) {
        TTitulo t = titulo748();
        t.EspecieDocumento = especie;
        TRemessa r = apoio_bancos::remessaCom({t});
        QStringList linhas;
        ASSERT_TRUE(banco().GerarRemessa(r, linhas));
        EXPECT_EQ(pos(linhas[1], 149, 149), QString::fromLatin1(letra)) << int(especie);
    }
}

// Who prints the slip (74): "A" the bank, "B" the beneficiary.
TEST(Remessa748Regras, QuemImprimeOBoleto)
{
    // Reissue follows the same split as first issue: when the bank does not reissue, the
    // beneficiary prints and the letter is B.
    const std::pair<TEmissaoBoleto, const char*> casos[] = {
        {ebBancoEmite, "A"}, {ebBancoReemite, "A"}, {ebClienteEmite, "B"}, {ebBancoNaoReemite, "B"}};
    for (const auto& [emissao, letra] : casos) {
        TTitulo t = titulo748();
        t.EmissaoBoleto = emissao;
        TRemessa r = apoio_bancos::remessaCom({t});
        QStringList linhas;
        ASSERT_TRUE(banco().GerarRemessa(r, linhas));
        // Compares 72 to 74 as one piece: N at 72, a blank at 73 and the letter at 74. A letter
        // written one column early would fail here.
        EXPECT_EQ(pos(linhas[1], 72, 74), QStringLiteral("N ") + QString::fromLatin1(letra)) << int(emissao);
    }
}

// Collects the cases in which the writer gives no remittance. An instruction without a code, a
// title of another bank and the CNAB 240 layout throw, each with its own message, while an unknown
// layout returns false.
TEST(Remessa748Regras, RecusasDoEscritor)
{
    QStringList linhas;
    TTitulo desconto = titulo748();
    desconto.TipoOcorrencia = toRemessaConcederDesconto;
    TRemessa r = apoio_bancos::remessaCom({desconto});
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1"));

    r = apoio_bancos::remessaCom({titulo748(1), tituloDeTeste(2, u"756")});
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("Titulo não pertence ao banco 748 - BANSICREDI"));

    r = apoio_bancos::remessaCom({titulo748()});
    r.LayoutArquivo = laCNAB240;
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("O arquivo remessa do banco 748 - BANSICREDI é gerado somente no layout CNAB400. "
                             "Escolha o layout CNAB400 e gere o arquivo novamente."));
    // The list was shared by the refused calls above, and a refusal can come after some lines were
    // added. It is emptied first so that the check below speaks for the laOutro call alone.
    linhas.clear();
    r.LayoutArquivo = laOutro;
    EXPECT_FALSE(banco().GerarRemessa(r, linhas));
    EXPECT_TRUE(linhas.isEmpty());
}

// ----- return -----

namespace {

// Makes the header line from the shared field table. It carries a valid file date and the file
// number 42, which the header test further down damages one at a time.
cnab::LinhaFixa cabecalhoRetorno()
{
    return campos::linha(retornos400::cabecalho748(), 400);
}

// A detail as the bank returns it: a payment of title 1001, its nosso número
// at 48-56 and 63-78 left blank.
cnab::LinhaFixa detalheRetorno(QStringView ocorrencia = u"06")
{
    // Writes the occurrence over columns 109-110 and leaves the rest of the payment alone. The
    // chained call works because poe gives the line back, and the tests use the same style to
    // patch several fields at once.
    return campos::linha(retornos400::detalhe748(), 400).poe(109, ocorrencia);
}

QStringList arquivo(const QList<cnab::LinhaFixa>& detalhes)
{
    return linharetorno::arquivo400(cabecalhoRetorno(), detalhes);
}

// Reads a file holding just this detail and returns its title by reference. The remittance r
// belongs to the caller and must outlive the reference; take what is needed from the title before
// reading into r again.
const TTitulo& lerUm(TRemessa& r, const cnab::LinhaFixa& detalhe)
{
    return retornos400::lerUm(banco(), r, cabecalhoRetorno(), detalhe);
}

} // namespace

TEST(Retorno748, MapaDeOcorrenciasPelasDescricoes)
{
    struct Caso {
        int codigo;
        TTipoOcorrencia tipo;
        const char* descricao;
    };
    // The type and the text are checked apart because one can exist without the other: 31 to 33
    // have a type of their own and an empty text, while 1, 30 and 99 have neither. Codes 5 to 8
    // are the same settlement type, 5 included, although its text says the title was not
    // registered.
    const Caso casos[] = {
        {2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
        {3, toRetornoComandoRecusado, "03-Comando recusado"},
        {5, toRetornoLiquidado, "05-Liquidado sem registro"},
        {6, toRetornoLiquidado, "06-Liquidação Normal"},
        {7, toRetornoLiquidado, "07-Liquidação por Conta"},
        {8, toRetornoLiquidado, "08-Liquidação por Saldo"},
        {9, toRetornoBaixado, "09-Baixa de Título"},
        {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
        {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
        {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
        {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
        {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
        {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
        {23, toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
        {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
        {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
        {28, toRetornoDebitoTarifas, "28-Tarifa"},
        {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
        {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
        {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
        {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
        {31, toRetornoDescontoConcedido, ""},
        {32, toRetornoDescontoCancelado, ""},
        {33, toRetornoDescontoCancelado, ""},
        {1, toRetornoOutrasOcorrencias, ""},
        {30, toRetornoOutrasOcorrencias, ""},
        {99, toRetornoOutrasOcorrencias, ""},
    };
    for (const Caso& c : casos) {
        TRemessa r;
        // The code is padded to the two columns of the field, so 2 is written as "02". r is
        // declared inside the loop, before t, and so lives as long as the reference to its title.
        const TTitulo& t = lerUm(r, detalheRetorno(QStringLiteral("%1").arg(c.codigo, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.descricao)) << c.codigo;
    }
}

TEST(Retorno748, SoOsPagamentosSaoLiquidacoes)
{
    auto liquida = [](TTipoOcorrencia t) {
        return t == toRetornoLiquidado || t == toRetornoLiquidadoEmCartorio || t == toRetornoLiquidadoSemRegistro ||
               t == toRetornoLiquidadoPorConta;
    };
    // Starts at -1 so that a value outside the two-digit range is checked as well: it must not
    // count as a payment. Codes 5 to 8 and 15 are the ones that settle a title.
    for (int codigo = -1; codigo <= 99; ++codigo) {
        const bool pagamento = (codigo >= 5 && codigo <= 8) || codigo == 15;
        EXPECT_EQ(liquida(banco748::TipoOcorrenciaRetorno(codigo)), pagamento) << codigo;
    }
}

// Checks the reason texts twice, through a file read with occurrence 03 and by calling the lookup
// directly for all the two-digit codes. The first shows how the field is read, the second which
// codes have a text.
TEST(Retorno748, MotivosDeRejeicao)
{
    const std::pair<const char*, const char*> casos[] = {
        {"  ", ""},
        {"AB", "00-"}, // not a number: code 0
        {"00", "00-"},
        {"01", "01-Identificação inválida"},
        {"08", "08-Valor do título/apólice inválido"},
        {"09", "09-Data de vencimento inválida"},
        {"19", "19-Código do cedente inválido"},
        {"22", "22Quantidade de valor variável inválida"},
        {"33", "33-Nosso número já existente"},
        {"63", "63-DV do nosso número inválido"},
        {"66", "66-Título/carne rejeitado"},
        {"67", ""},
        {"80", "80-Nosso número inválido"},
        {"84", "84-Título não localizado na existencia"},
        {"99", "99-Outros motivos"},
    };
    for (const auto& [codigo, texto] : casos) {
        TRemessa r;
        cnab::LinhaFixa d = detalheRetorno(u"03");
        d.poe(319, QString::fromLatin1(codigo));
        const TTitulo& t = lerUm(r, d);
        // The two characters of the field are kept as they came, even when they are not a number:
        // "AB" stays "AB" while its description is that of code 0. A blank field differs from 00
        // and gets no description.
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(codigo));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(texto)) << codigo;
    }
    // Every code from 00 to 66, 80 to 84 and 99 has its text, starting with
    // the code; no other code has one.
    for (int codigo = 0; codigo <= 99; ++codigo) {
        // 67 to 79 and 85 to 98 are the gaps, and a code there must give an empty text, not a
        // general one.
        const bool temTexto = codigo <= 66 || (codigo >= 80 && codigo <= 84) || codigo == 99;
        const QString texto = TBanco748::VerificaMotivoRejeicaoComando(codigo);
        EXPECT_EQ(!texto.isEmpty(), temTexto) << codigo;
        if (temTexto) {
            EXPECT_TRUE(texto.startsWith(QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')))) << codigo;
        }
    }
}

TEST(Retorno748, ValoresEDatas)
{
    TRemessa r;
    // Amounts other than the document's that are not numbers count as zero,
    // but for the amount paid of a settled title.
    cnab::LinhaFixa d = detalheRetorno(u"02");
    // The third amount has digits with a blank between them. It must count as zero; joining the
    // pieces into 1234 would invent an amount. Occurrence 02 matters here, since for a settlement
    // a blank at 254 refuses the file.
    d.poe(176, u"ABCDEFGHIJKLM").poe(254, repetir(u' ', 13)).poe(280, u"  12 34      ");
    const TTitulo& t = lerUm(r, d);
    EXPECT_EQ(t.ValorDespesaCobranca, Currency());
    EXPECT_EQ(t.ValorRecebido, Currency());
    EXPECT_EQ(t.ValorOutrosCreditos, Currency());
    for (QStringView recebido : {QStringView(u"             "), QStringView(u"ABCDEFGHIJKLM")}) {
        d = detalheRetorno();
        d.poe(254, recebido);
        EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 254));
    }
    // The document's amount is required.
    d = detalheRetorno();
    // Unlike the charges above, a blank document amount is refused, and the error points to 153,
    // where the field begins.
    d.poe(153, repetir(u' ', 13));
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 153));
    // Zero or blank dates are no date.
    for (QStringView credito : {QStringView(u"00000000"), QStringView(u"        ")}) {
        d = detalheRetorno();
        // The credit date at 329 has eight digits, year first, and the occurrence date at 111 has
        // six. Both are emptied in one chain, and the title must still be read.
        d.poe(329, credito).poe(111, u"000000");
        const TTitulo& z = lerUm(r, d);
        EXPECT_FALSE(z.DataCredito.isValid());
        EXPECT_FALSE(z.DataOcorrencia.isValid());
    }
    d = detalheRetorno();
    // Year, month and day of 31 February 2024. A date that cannot exist is an error at its
    // position, unlike zeros or blanks.
    d.poe(329, u"20240231");
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 329));
    // An occurrence that is not a number refuses the line.
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({detalheRetorno(u"0A")})); }), std::make_pair(2, 109));
    // Blanks are accepted as an occurrence without a meaning, while "0A" just above is refused
    // because it has something written that is not a number.
    const TTitulo& branco = lerUm(r, detalheRetorno(u"  "));
    EXPECT_EQ(branco.DescricaoOcorrenciaOriginal, QString());
    EXPECT_EQ(branco.TipoOcorrencia, toRetornoOutrasOcorrencias);
}

TEST(Retorno748, CabecalhoQueNaoLeNaoRecusaOArquivo)
{
    // The file's date and number settle nothing: blank, zero or not a date or
    // number, the file is read with its titles.
    struct Caso {
        int inicio;
        const char16_t* texto;
        bool comData;
    };
    // The first three rows spoil the date at 95 and the next two the number at 111. The last
    // writes digits at 103, next to the date, and must change neither: the date stays valid and
    // the number stays 42.
    const Caso casos[] = {
        {95, u"2010AB15", false}, {95, u"00000000", false}, {95, u"20100231", false},
        {111, u"       ", true},  {111, u"00A0042", true},  {103, u"12345678", true},
    };
    for (const Caso& c : casos) {
        QStringList l = arquivo({detalheRetorno()});
        // The columns are counted from 1 and QString from 0, hence the minus one. As many
        // characters are removed as are put in, so the header keeps its 400 columns and the fields
        // after the damage stay in place.
        l[0].replace(c.inicio - 1, int(std::char_traits<char16_t>::length(c.texto)), QString::fromUtf16(c.texto));
        TRemessa r;
        ASSERT_TRUE(banco().LerRetorno(r, l)) << c.inicio;
        EXPECT_EQ(r.DataArquivo.isValid(), c.comData) << c.inicio;
        // A number that cannot be read becomes 0 and the file goes on; in the rows that leave 111
        // alone, the 42 of the header must come through.
        EXPECT_EQ(r.NumeroArquivo, c.inicio == 111 ? 0 : 42) << c.inicio;
        ASSERT_EQ(r.Titulos.Count(), 1);
        EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, QStringLiteral("1001"));
    }
}

TEST(Retorno748, PeloMotorAPartirDoArquivo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRemessa r;
    r.NomeArquivo = dir.filePath(QStringLiteral("RET748.TXT"));
    // The lines are saved with a plain "\n" here, so the engine has to split a file that does not
    // use "\r\n". It gets just the file name and must recognise the bank and layout from the
    // contents.
    linharetorno::gravar(r.NomeArquivo, arquivo({detalheRetorno(u"02"), detalheRetorno(u"15")}), "\n");
    ASSERT_TRUE(r.LerArquivoRetorno());
    ASSERT_EQ(r.Titulos.Count(), 2);
    EXPECT_EQ(r.Titulos.Titulo(0).TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(r.Titulos.Titulo(1).TipoOcorrencia, toRetornoLiquidadoEmCartorio);
    // The amount is compared in centavos: 122710 is R$ 1.227,10. Comparing whole centavos avoids
    // the rounding of a decimal fraction.
    EXPECT_EQ(r.Titulos.Titulo(1).ValorRecebido, Currency::fromCentavos(122710));
}

TEST(Retorno748, NossoNumeroIdaEVolta)
{
    // The return carries each title's nine digits where the remittance wrote
    // them (48-56); the reader gives back the sequence, the title's own number.
    QList<TTitulo> titulos;
    // 42 and 1 need padding to five digits, which must be gone on return; 12340 must keep its
    // final zero; 99999 is the largest sequence the field takes.
    for (const char* n : {"42", "12340", "1", "99999"}) {
        TTitulo t = titulo748();
        t.NossoNumero = QString::fromLatin1(n);
        titulos << t;
    }
    // Columns 48-56 hold the nine digits, so the reader has to drop more than zeros: a field such
    // as 242000423 from the slip example has to come back as 42, without the year, the 2 and the
    // digit.
    const TRemessa retorno = retornos400::ecoDaRemessa(banco(), titulos, cabecalhoRetorno(), detalheRetorno(), 48, 56);
    ASSERT_EQ(retorno.Titulos.Count(), titulos.size());
    for (int i = 0; i < titulos.size(); ++i)
        EXPECT_EQ(retorno.Titulos.Titulo(i).NossoNumero, titulos[i].NossoNumero);

    // A sequence longer than the bank's five digits is refused by the writer.
    TTitulo longo = titulo748();
    // Six digits, one more than the sequence can hold. Cutting it would give 23456 or 12345, which
    // could be another title's number, so the writer throws and the message names the title and
    // the limit.
    longo.NossoNumero = QStringLiteral("123456");
    TRemessa remessa = apoio_bancos::remessaCom({longo});
    QStringList enviadas;
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(remessa, enviadas); }),
              QStringLiteral("O nosso número do título (Nosso número: 123456) tem 6 dígitos; o código de barras do "
                             "banco 748 - BANSICREDI aceita no máximo 5 dígitos."));

    // Nine positions that are not all digits refuse the file at 48.
    TRemessa r;
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({detalheRetorno().poe(48, u"24201 01X")})); }),
              std::make_pair(2, 48));
}
