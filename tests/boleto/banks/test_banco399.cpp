// Bank 399 (HSBC): the three check characters of the nosso número (with and
// without due date, 64-bit sums), the free field, the slip texts, the CNAB 400
// remittance's rules (its positions: test_posicoes_remessa400.cpp), the CNAB 400 return's occurrences by Itaú's
// tables (its positions: test_posicoes_retorno400.cpp), and the nosso número's round trip.
#include "boleto/banks/banco399.h"
#include "boleto/motor/registro_bancos.h"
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

// One const instance serves the tests of this file; what a call reads or changes is in the title,
// the remittance or the lines handed to it.
const TBanco399& banco()
{
    static const TBanco399 b;
    return b;
}

// The due date stays the one tituloDeTeste gives, 10 March 2024 for n = 1. The free field, the
// check characters and the protest cases below are worked out from that day.
TTitulo titulo399(int n = 1)
{
    TTitulo t = tituloDeTeste(n, u"399");
    t.Carteira = QStringLiteral("1");
    t.DataProcessamento = QDate(2024, 3, 5);
    return t;
}

} // namespace

// The digits of known numbers: DigitosNossoNumero.
TEST(Banco399, CodigoNaoNumericoRecusado)
{
    TTitulo t = titulo399();
    // The code is padded to seven digits before it is checked, so the position in the message
    // counts from the padded text: the A is third in 45A7 but sixth in 00045A7.
    t.Cedente.CodigoCedente = QStringLiteral("45A7");
    EXPECT_EQ(erroDe([&] { banco().CalcularDigitoNossoNumero(t); }),
              QStringLiteral("O texto \"00045A7\" não é numérico: o caractere \"A\" na posição 6 não é um dígito."));
}

TEST(Banco399, CampoLivreComESemVencimento)
{
    struct Caso {
        QDate vencimento;
        const char* campo;
    };
    // The 25 digits are the beneficiary's code in 7, the number in 13, the day of the year in 3,
    // the last digit of the year in 1, and a fixed 2. For 10 March 2024, a leap year, the day is
    // 31 + 29 + 10 = 70, so 0704. Without a due date these four digits are 0000.
    const Caso casos[] = {
        {QDate(2024, 3, 10), "0004567000000000100107042"}, // 10 March 2024: day 070, year ...4
        {QDate(2010, 2, 1), "0004567000000000100103202"},  // 1 February 2010: 032 and 0
        {QDate(2023, 12, 31), "0004567000000000100136532"},
        {QDate(), "0004567000000000100100002"},
    };
    for (const Caso& c : casos) {
        TTitulo t = titulo399();
        t.DataVencimento = c.vencimento;
        EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo));
    }
    const TCodigoBarras barras = titulo399().MontarCodigoBarras();
    ASSERT_EQ(barras.Codigo.size(), 44);
    // Bank 399 and the currency digit 9; the free field takes the barcode from its 20th digit to
    // the end.
    EXPECT_EQ(barras.Codigo.left(4), QStringLiteral("3999"));
    EXPECT_EQ(barras.Codigo.mid(19), QStringLiteral("0004567000000000100107042"));
}

TEST(Banco399, TextosDoBoleto)
{
    TTitulo t = titulo399();
    // The spaces must not disturb the check characters, which are worked out from 4567, although
    // the agency text below keeps them.
    t.Cedente.CodigoCedente = QStringLiteral("  4567 ");
    // The species starts with a value to show that FormatarBoleto empties it and does not merely
    // leave it alone.
    QString agencia, nosso, carteira, especie = QStringLiteral("DM");
    banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("  4567 ")); // as stored
    // Thirteen digits of number, then 4, 4 and 8. The first 4 is the number's own digit and the
    // second marks a title with a due date. The 8 comes from the sum 100144 + 4567 + 100324 =
    // 205035, the last term being the due date as ddmmyy: with weights 2 to 7 from the right it
    // gives 10 + 9 + 0 + 25 + 0 + 14 = 58, remainder 3, and 11 - 3 = 8.
    EXPECT_EQ(nosso, QStringLiteral("0000000001001448"));
    EXPECT_EQ(carteira, QStringLiteral("CNR"));
    EXPECT_EQ(especie, QString());

    t.DataVencimento = QDate();
    banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
    // Picks the middle one of the three check characters: 5 without a due date, where it was 4
    // with one.
    EXPECT_EQ(nosso.right(3).mid(1, 1), QStringLiteral("5"));
}

// ----- remittance -----

// Header, details and trailer at their positions: test_posicoes_remessa400.cpp.

TEST(Remessa399Regras, CodigosDeMovimentoEEspecie)
{
    const std::pair<TTipoOcorrencia, const char*> movimentos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "10"},
        {toRemessaDispensarJuros, "11"},
        {toRemessaAlterarNumeroControle, "08"},
    };
    for (const auto& [tipo, codigo] : movimentos) {
        TTitulo t = titulo399();
        t.TipoOcorrencia = tipo;
        TRemessa r = apoio_bancos::remessaCom({t});
        QStringList linhas;
        ASSERT_TRUE(banco().GerarRemessa(r, linhas));
        EXPECT_EQ(pos(linhas[1], 109, 110), QString::fromLatin1(codigo)) << int(tipo);
    }
    // Rent and cheque share the code 99, so the species cannot be told back from the code;
    // edOutros has its own, 98.
    const std::pair<TEspecieDocumento, const char*> especies[] = {
        {edDuplicataMercantil, "01"}, {edNotaPromissoria, "02"}, {edNotaSeguro, "03"}, {edRecibo, "05"},
        {edDuplicataServico, "10"},   {edOutros, "98"},          {edAluguel, "99"},    {edCheque, "99"},
    };
    for (const auto& [especie, codigo] : especies) {
        TTitulo t = titulo399();
        t.EspecieDocumento = especie;
        TRemessa r = apoio_bancos::remessaCom({t});
        QStringList linhas;
        ASSERT_TRUE(banco().GerarRemessa(r, linhas));
        EXPECT_EQ(pos(linhas[1], 148, 149), QString::fromLatin1(codigo)) << int(especie);
    }
}

TEST(Remessa399Regras, ProtestoSoDepoisDoVencimentoEAbatimentoSoQuandoHa)
{
    struct Caso {
        QDate protesto;
        const char* instrucao;
        const char* final;
    };
    // The protest counts only when its date is later than the due date, 10 March: no date, the
    // same day and the day before all leave 00 and blanks. One day later is enough for 77, and the
    // 07 at the end is not the difference in days, which is 1 here.
    const Caso casos[] = {
        {QDate(), "00", "  "},
        {QDate(2024, 3, 10), "00", "  "}, // on the due date
        {QDate(2024, 3, 9), "00", "  "},
        {QDate(2024, 3, 11), "77", "07"},
    };
    for (const Caso& c : casos) {
        TTitulo t = titulo399();
        t.DataProtesto = c.protesto;
        t.ValorDesconto = Currency::fromCentavos(990); // a discount does not fill the rebate
        TRemessa r = apoio_bancos::remessaCom({t});
        QStringList linhas;
        ASSERT_TRUE(banco().GerarRemessa(r, linhas));
        EXPECT_EQ(pos(linhas[1], 157, 158), QString::fromLatin1(c.instrucao));
        EXPECT_EQ(pos(linhas[1], 392, 393), QString::fromLatin1(c.final));
        // Without a rebate the field is 13 blanks, not zeros.
        EXPECT_EQ(pos(linhas[1], 206, 218), repetir(u' ', 13));
    }
}

TEST(Remessa399Regras, SempreCnab400)
{
    TRemessa r400 = apoio_bancos::remessaCom({titulo399(1), titulo399(2)});
    QStringList l400;
    ASSERT_TRUE(banco().GerarRemessa(r400, l400));
    // A layout of laOutro gives the same lines as CNAB 400 here, whereas bank 341 writes nothing
    // for it.
    TRemessa outro = apoio_bancos::remessaCom({titulo399(1), titulo399(2)}, laOutro);
    QStringList linhas;
    ASSERT_TRUE(banco().GerarRemessa(outro, linhas));
    EXPECT_EQ(linhas, l400);

    // An account set to CNAB 240 is refused, never handed a CNAB 400 file.
    TRemessa r240 = apoio_bancos::remessaCom({titulo399(1)}, laCNAB240);
    // The list still holds the lines of the call before; without clearing it, the check that the
    // refused call added nothing would fail.
    linhas.clear();
    EXPECT_THROW(banco().GerarRemessa(r240, linhas), ErroBoleto);
    EXPECT_TRUE(linhas.isEmpty());
}

TEST(Remessa399Regras, Recusas)
{
    QStringList linhas;
    TTitulo desconto = titulo399();
    desconto.TipoOcorrencia = toRemessaConcederDesconto;
    TRemessa r = apoio_bancos::remessaCom({desconto});
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1"));

    // The second title belongs to bank 341, and that alone refuses the remittance, the good first
    // title included.
    r = apoio_bancos::remessaCom({titulo399(1), tituloDeTeste(2, u"341")});
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("Titulo não pertence ao banco 399 - HSBC"));

    r = apoio_bancos::remessaCom({});
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }), QStringLiteral("Não há títulos para gerar remessa"));
}

TEST(Remessa399Regras, PeloMotorGravaOArquivo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No bank object is named in this test: the engine has to find bank 399 from the titles. Two
    // titles give a header, two details and a trailer.
    TRemessa r = apoio_bancos::remessaCom({titulo399(1), titulo399(2)});
    r.NomeArquivo = dir.filePath(QStringLiteral("REM399.TXT"));
    ASSERT_TRUE(r.GerarArquivoRemessa());
    QFile f(r.NomeArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 5); // four lines and the end of the last one
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linhas[i].size(), 401) << i; // 400 and the carriage return
}

// ----- return -----

namespace {

// The header comes from the field table in retornos400, so a position changed there changes these
// tests too.
cnab::LinhaFixa cabecalhoRetorno()
{
    return campos::linha(retornos400::cabecalho399(), 400);
}

// A detail as the bank returns it: a payment of title 1001.
cnab::LinhaFixa detalheRetorno(QStringView ocorrencia = u"06")
{
    return campos::linha(retornos400::detalhe399(), 400).poe(109, ocorrencia);
}

QStringList arquivo(const QList<cnab::LinhaFixa>& detalhes)
{
    return linharetorno::arquivo400(cabecalhoRetorno(), detalhes);
}

// The result is a reference, so the callers keep r in scope for as long as they use the title.
const TTitulo& lerUm(TRemessa& r, const cnab::LinhaFixa& detalhe)
{
    return retornos400::lerUm(banco(), r, cabecalhoRetorno(), detalhe);
}

} // namespace

TEST(Retorno399, OcorrenciasPelasTabelasDoItau)
{
    struct Caso {
        const char* codigo;
        TTipoOcorrencia tipo;
        const char* descricao;
    };
    // The type and the text are separate answers: 10 and 57 have a text of their own yet are of
    // type toRetornoOutrasOcorrencias. A code that is unknown, such as 99, or blank does not
    // refuse the file; it gives that same type and an empty text.
    const Caso casos[] = {
        {"02", toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
        {"03", toRetornoRegistroRecusado, "03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)"},
        {"06", toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
        {"08", toRetornoLiquidado, "08-LIQUIDAÇÃO EM CARTÓRIO"},
        {"09", toRetornoBaixado, "09-BAIXA SIMPLES"},
        {"10", toRetornoOutrasOcorrencias, "10-BAIXA POR TER SIDO LIQUIDADO"},
        {"14", toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
        {"16", toRetornoComandoRecusado, "16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)"},
        {"23", toRetornoEncaminhadoACartorio, "23-PROTESTO ENVIADO A CARTÓRIO/TARIFA"},
        {"32", toRetornoProtestado, "32-BAIXA POR TER SIDO PROTESTADO"},
        {"34", toRetornoDespesasProtesto, "34-CUSTAS DE SUSTAÇÃO"},
        {"35", toRetornoDespesasSustacaoProtesto, "35-CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
        {"38", toRetornoDebitoTarifas, "38-TARIFA DE INSTRUÇÃO"},
        {"57", toRetornoOutrasOcorrencias, "57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"},
        {"99", toRetornoOutrasOcorrencias, ""},
        {"  ", toRetornoOutrasOcorrencias, ""},
    };
    for (const Caso& c : casos) {
        TRemessa r;
        const TTitulo& t = lerUm(r, detalheRetorno(QString::fromLatin1(c.codigo)));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.descricao)) << c.codigo;
    }
    TRemessa r;
    // Blank is accepted above, but a code with a letter in it refuses the file, at column 109.
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({detalheRetorno(u"0A")})); }), std::make_pair(2, 109));
}

TEST(Retorno399, MotivosDeRejeicao)
{
    // Each field is four codes of two columns. A blank pair is passed over wherever it stands, as
    // in the last case, where 14 is the second pair; codes without a text leave the description
    // empty.
    const std::pair<const char*, const char*> casos[] = {
        {"        ", ""},
        {"03  19  ", "OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"}, // the last code that has a text
        {"77000000", ""},
        {"  14    ", "NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    };
    for (const auto& [campo, texto] : casos) {
        TRemessa r;
        cnab::LinhaFixa d = detalheRetorno(u"03");
        d.poe(378, QString::fromLatin1(campo));
        const TTitulo& t = lerUm(r, d);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(campo));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(texto)) << campo;
    }
    TRemessa r;
    cnab::LinhaFixa d = detalheRetorno(u"03");
    d.poe(378, u"03AB    ");
    // The first pair, 03, is good; the error is at the second, AB, which starts at 378 + 2 = 380.
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 380));
}

TEST(Retorno399, DatasZeradasEValorPago)
{
    TRemessa r;
    // Zeros and blanks both mean that there is no date. The same r is read into twice, so the
    // second pass also starts from an object already filled.
    for (QStringView vazio : {QStringView(u"000000"), QStringView(u"      ")}) {
        // The occurrence is 02 on purpose: with 06 the blank amount at 254 would refuse the file,
        // as LiquidadoSemValorPagoRecusaOArquivo shows.
        cnab::LinhaFixa d = detalheRetorno(u"02");
        // The credit date of this bank is at 83, not at 296 as in the return of bank 341.
        d.poe(83, vazio).poe(147, vazio).poe(174, u"  ").poe(254, repetir(u' ', 13));
        const TTitulo& t = lerUm(r, d);
        EXPECT_FALSE(t.DataCredito.isValid());
        EXPECT_FALSE(t.DataVencimento.isValid());
        EXPECT_EQ(t.EspecieDocumento, edOutros);
        EXPECT_EQ(t.ValorRecebido, Currency()); // where the amount paid is assumed to lie; blank is nothing paid
    }
    cnab::LinhaFixa d = detalheRetorno();
    // The 31st of February has six digits but is no date: it refuses the file instead of passing
    // as an empty date.
    d.poe(147, u"310224");
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 147));
    d = detalheRetorno();
    // The title's own amount may not be blank, unlike the amount paid at 254 for a title that is
    // not settled.
    d.poe(153, repetir(u' ', 13));
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 153));

    // Years above 69 are of the 1900s.
    d = detalheRetorno();
    d.poe(111, u"311299");
    EXPECT_EQ(lerUm(r, d).DataOcorrencia, QDate(1999, 12, 31));
}

TEST(Retorno399, CabecalhoSemDataNemNumero)
{
    QStringList l = arquivo({detalheRetorno()});
    // replace counts from 0, so these are columns 95-100 and 109-113. The new texts are as long as
    // the old ones, which keeps the line at 400 columns and the other fields in place.
    l[0].replace(94, 6, QStringLiteral("      ")).replace(108, 5, QStringLiteral("00000"));
    TRemessa r;
    ASSERT_TRUE(banco().LerRetorno(r, l));
    EXPECT_FALSE(r.DataArquivo.isValid());
    EXPECT_EQ(r.NumeroArquivo, 0);
}

TEST(Retorno399, NossoNumeroE63a73ComoARemessaRegistra)
{
    // The bank returns the number where the remittance registered it: ten
    // digits at 63-72 and its check digit d1 at 73 (not part of it, not
    // checked); 74-78 are not read. Digits d1 worked out by hand (modulus 11,
    // weights 2 to 9 from the right): 1001 -> 1*2+1*5 = 7, 11-7 = 4; 7 -> 14,
    // remainder 3, 8; 12345678 -> 8*2+7*3+6*4+5*5+4*6+3*7+2*8+1*9 = 156,
    // remainder 2, 9; 9876543210 -> 0+1*3+2*4+3*5+4*6+5*7+6*8+7*9+8*2+9*3 = 239,
    // remainder 8, 3.
    const struct {
        const char16_t* campo; // 63-73
        const char16_t* numero;
    } casos[] = {{u"00000010014", u"1001"},
                 {u"00000000078", u"7"},
                 {u"00123456789", u"12345678"},
                 {u"98765432103", u"9876543210"}};
    // All the details go into one file in the order of casos, so title i answers to case i.
    QList<cnab::LinhaFixa> detalhes;
    for (const auto& c : casos) {
        cnab::LinhaFixa d = detalheRetorno();
        // The nines at 74-78 would show up in the number if the reader went past column 73.
        d.poe(63, c.campo).poe(74, u"99999");
        detalhes << d;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Read through the engine, which has only the file to tell it the bank.
    TRemessa retorno;
    retorno.NomeArquivo = dir.filePath(QStringLiteral("RET399.TXT"));
    linharetorno::gravar(retorno.NomeArquivo, arquivo(detalhes));
    ASSERT_TRUE(retorno.LerArquivoRetorno());
    ASSERT_EQ(retorno.Titulos.Count(), qsizetype(std::size(casos)));
    for (int i = 0; i < retorno.Titulos.Count(); ++i) {
        EXPECT_EQ(retorno.Titulos.Titulo(i).NossoNumero, QString::fromUtf16(casos[i].numero));
        EXPECT_EQ(retorno.Titulos.Titulo(i).TipoOcorrencia, toRetornoLiquidado);
        // The shared detail gives every title the same 1227,10.
        EXPECT_EQ(retorno.Titulos.Titulo(i).ValorRecebido, Currency::fromCentavos(122710));
    }

    // A number that is not digits refuses the file at the field.
    TRemessa r;
    cnab::LinhaFixa d = detalheRetorno();
    // The X is the tenth digit, at column 72, but the error names the start of the field, 63.
    d.poe(63, u"000000010X1");
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 63));
}

// A return that gives back, at 63-73, what the remittance registered there
// names the titles the remittance sent.
TEST(Retorno399, EcoDaRemessaDevolveOsTitulos)
{
    QList<TTitulo> titulos;
    // From one digit to the ten that fill the field. The 7 must come back as 7, so the reader
    // drops the leading zeros, where bank 341 keeps its eight digits.
    for (const char* n : {"1001", "7", "9876543210"}) {
        TTitulo t = titulo399();
        t.NossoNumero = QString::fromLatin1(n);
        titulos << t;
    }
    // The last two arguments are the columns, counted from 1, that pass from the remittance to the
    // return: ten digits of the number and its check digit.
    const TRemessa eco = retornos400::ecoDaRemessa(banco(), titulos, cabecalhoRetorno(), detalheRetorno(), 63, 73);
    ASSERT_EQ(eco.Titulos.Count(), titulos.size());
    for (int i = 0; i < eco.Titulos.Count(); ++i)
        EXPECT_EQ(eco.Titulos.Titulo(i).NossoNumero, titulos[i].NossoNumero);
}

// A settled title must carry the amount paid: blank or not a number refuses the
// file at the field, instead of settling the title for 0,00.
TEST(Retorno399, LiquidadoSemValorPagoRecusaOArquivo)
{
    // Both texts fill the 13 columns. In the second the X is at 264, yet the error again names the
    // start of the field, 254.
    for (QStringView recebido : {QStringView(u"             "), QStringView(u"0000000001X00")}) {
        TRemessa r;
        cnab::LinhaFixa d = detalheRetorno(u"06");
        d.poe(254, recebido);
        EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 254));
    }
}
