// Bank 409 (UNIBANCO): check digit, free field and slip texts; the CNAB 400
// remittance's rules (its positions: test_posicoes_remessa400.cpp); the CNAB 400 return's values and dates, its
// occurrence map and descriptions; the nosso número's round trip.
#include "boleto/banks/banco409.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/rotinas.h"
#include "tests/boleto/banks/apoio_retorno400.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/linha_retorno.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using apoio_bancos::erroDe;
using apoio_bancos::erroLeituraDe;
using apoio_bancos::pos;
using apoio_bancos::repetir;

namespace {

// Gives the tests one shared TBanco409, built on the first call and kept until the program ends.
// The reference is const, so a test varies the TTitulo and TRemessa it builds for itself and
// leaves the bank object as it is.
const TBanco409& banco()
{
    static const TBanco409 b;
    return b;
}

// Starts from the engine's test title number n, made for bank 409, and sets the Carteira and
// processing date. The title is returned by value, so a test can change it without touching
// another test's. Title 1 is the one the refusal messages name as nosso número 1001 and ALUGUEL 1.
TTitulo titulo409(int n = 1)
{
    TTitulo t = tituloDeTeste(n, u"409");
    t.Carteira = QStringLiteral("5");
    t.DataProcessamento = QDate(2024, 3, 5);
    return t;
}

} // namespace

// Asks the bank for the free field directly, then takes it again from the finished barcode of the
// same title. The two must agree, so a change to the field's layout has to keep its 25 digits.
TEST(Banco409, CampoLivre)
{
    struct Caso {
        const char* codigo;
        const char* digito;
        const char* nosso;
        const char* campo;
    };
    // First row traced: 1234 and 5 join as 12345 and are padded to 0012345; then come 00,
    // 00000000012345 and the digit 5. The expected digits fit modulus 11 with weights 2 to 9 from
    // the right, the sum times ten: 12345 sums to 50, and 500 leaves 5. In the last row the sum is
    // 353, 3530 leaves 10, and the digit is 0.
    const Caso casos[] = {
        // "5", code and digit (7), "00", the nosso número N(14) and its digit.
        {"1234", "5", "12345", "5001234500000000000123455"},
        // Code and digit joined keep their last 7 digits.
        {"12345678", "9", "1", "5345678900000000000000019"},
        {"1234", "5", "98765432109876", "5001234500987654321098760"},
    };
    for (const Caso& c : casos) {
        TTitulo t = titulo409();
        t.Cedente.CodigoCedente = QString::fromLatin1(c.codigo);
        t.Cedente.DigitoCodigoCedente = QString::fromLatin1(c.digito);
        t.NossoNumero = QString::fromLatin1(c.nosso);
        const QString campo = banco().GetCampoLivreCodigoBarra(t);
        EXPECT_EQ(campo, QString::fromLatin1(c.campo));
        // MontarCodigoBarras is not handed the bank, so this also shows that a title of bank 409
        // reaches the same free field through the engine.
        const TCodigoBarras barras = t.MontarCodigoBarras();
        EXPECT_EQ(barras.Codigo.size(), 44);
        EXPECT_EQ(barras.Codigo.left(4), QStringLiteral("4099"));
        // mid counts from 0, so this takes the 20th digit to the end: 44 - 19 = 25 digits, the
        // length of the free field.
        EXPECT_EQ(barras.Codigo.mid(19), campo);
    }
}

// FormatarBoleto returns its results through the four string arguments. The nosso número is padded
// to 15 digits here, one more than the 14 it has in the free field, and the Carteira is filled
// with blanks on the right up to three characters.
TEST(Banco409, TextosDoBoleto)
{
    TTitulo t = titulo409();
    t.NossoNumero = QStringLiteral("12345");
    // The kind goes in as DM because the test expects it to come back empty; with an empty string
    // going in, a bank that left it alone would pass too.
    QString agencia, nosso, carteira, especie = QStringLiteral("DM");
    banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0123/4567"));
    EXPECT_EQ(nosso, QStringLiteral("000000000012345-5"));
    EXPECT_EQ(carteira, QStringLiteral("5  "));
    EXPECT_EQ(especie, QString());
}

// ----- remittance -----

// Header, details and trailer at their positions: test_posicoes_remessa400.cpp.

TEST(Remessa409Regras, InstrucaoCurtaAlinhadaADireita)
{
    // The instruction has 15 characters and the field 74-103 has 30, so 15 blanks must come before
    // the text. The accent and the small letters also go: "Após vencer" is written as "APOS
    // VENCER".
    TTitulo t = titulo409();
    t.Instrucoes = QStringList{QStringLiteral("Após vencer, 2%")};
    TRemessa r = apoio_bancos::remessaCom({t});
    QStringList linhas;
    // This has to be an ASSERT: linhas[1], the first detail after the header, is read next and
    // would be out of range if no lines had been produced.
    ASSERT_TRUE(banco().GerarRemessa(r, linhas));
    EXPECT_EQ(pos(linhas[1], 74, 103), repetir(u' ', 15) + QStringLiteral("APOS VENCER, 2%"));
}

// Writes a remittance of one title for each movement and reads the two-digit code back from
// 109-110 of its detail. The failure message carries the movement's numeric value, since the loop
// would otherwise hide which row failed.
TEST(Remessa409Regras, CodigoDeMovimentoNaPosicao)
{
    const std::pair<TTipoOcorrencia, const char*> movimentos[] = {{toRemessaRegistrar, "01"},
                                                                  {toRemessaBaixar, "02"},
                                                                  {toRemessaConcederAbatimento, "04"},
                                                                  {toRemessaAlterarVencimento, "06"},
                                                                  {toRemessaProtestar, "09"}};
    for (const auto& [tipo, codigo] : movimentos) {
        TTitulo t = titulo409();
        t.TipoOcorrencia = tipo;
        TRemessa r = apoio_bancos::remessaCom({t});
        QStringList linhas;
        ASSERT_TRUE(banco().GerarRemessa(r, linhas));
        EXPECT_EQ(pos(linhas[1], 109, 110), QString::fromLatin1(codigo)) << int(tipo);
    }
}

// An instruction that has no movement code at this bank stops the remittance with an error naming
// the title. The writer must not fall back to another code, because the bank would then carry out
// a different instruction.
TEST(Remessa409Regras, InstrucaoSemCodigoRecusaOTitulo)
{
    TTitulo t = titulo409();
    t.TipoOcorrencia = toRemessaCancelarAbatimento;
    TRemessa r = apoio_bancos::remessaCom({t});
    QStringList linhas;
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1"));
}

TEST(Remessa409Regras, TituloDeOutroBancoRecusado)
{
    // The good title comes first on purpose of the check below: titles are examined while the
    // lines are being built, so the refusal of the second finds two lines already in the list. A
    // caller must not use the list after an error.
    TRemessa r = apoio_bancos::remessaCom({titulo409(1), tituloDeTeste(2, u"748")});
    QStringList linhas;
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("Titulo não pertence ao banco 409 - UNIBANCO"));
    EXPECT_EQ(linhas.size(), 2); // header and the first detail; nothing is saved
}

// Three kinds of refusal that callers meet differently: CNAB 240 throws a message telling the user
// which layout to choose, laOutro returns false without an error, and a remittance without titles
// throws.
TEST(Remessa409Regras, LayoutsQueOBancoNaoGera)
{
    TRemessa r = apoio_bancos::remessaCom({titulo409()});
    QStringList linhas;
    r.LayoutArquivo = laCNAB240;
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("O arquivo remessa do banco 409 - UNIBANCO é gerado somente no layout CNAB400. "
                             "Escolha o layout CNAB400 e gere o arquivo novamente."));
    r.LayoutArquivo = laOutro;
    // The list also went through the refused CNAB 240 call above and was not cleared in between,
    // so finding it empty covers both attempts.
    EXPECT_FALSE(banco().GerarRemessa(r, linhas));
    EXPECT_TRUE(linhas.isEmpty());

    TRemessa vazia;
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(vazia, linhas); }),
              QStringLiteral("Não há títulos para gerar remessa"));
}

// Goes through TRemessa, which finds the bank's writer and saves the lines, where the tests above
// call the bank directly. The second half checks that a refused layout leaves no file behind.
TEST(Remessa409Regras, ArquivoGravadoPeloMotor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRemessa r = apoio_bancos::remessaCom({titulo409(1), titulo409(2)});
    r.NomeArquivo = dir.filePath(QStringLiteral("CB050301.REM"));
    ASSERT_TRUE(r.GerarArquivoRemessa());
    QFile f(r.NomeArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Header, two details and trailer make 4 lines of 400 characters plus a two-byte line end: 4 *
    // 402 = 1608 bytes. The total holds only if a character takes one byte in the file, so a
    // multi-byte encoding of accents would break it.
    EXPECT_EQ(bytes.size(), 4 * 402);
    EXPECT_EQ(bytes.mid(400, 2), QByteArray("\r\n"));

    // A new name is needed here: the first file exists already, so checking the old name would say
    // nothing about the refused call.
    r.NomeArquivo = dir.filePath(QStringLiteral("CNAB240.REM"));
    r.LayoutArquivo = laCNAB240;
    EXPECT_THROW(r.GerarArquivoRemessa(), ErroBoleto);
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

// ----- return -----

namespace {

cnab::LinhaFixa cabecalhoRetorno()
{
    return campos::linha(retornos400::cabecalho409(), 400);
}

// A detail as the bank returns it: a payment of R$ 1.234,57 for title 1001.
cnab::LinhaFixa detalheRetorno(QStringView ocorrencia = u"06")
{
    // poe counts columns from 1 and overwrites from there, so the occurrence replaces 109-110 and
    // the rest of the payment stays. The line is returned by value; tests can patch further
    // columns without changing the template.
    return campos::linha(retornos400::detalhe409(), 400).poe(109, ocorrencia);
}

// Puts the details between this bank's header and a closing line. That closing line matters, since
// the reader does not take the last line of a file as a detail.
QStringList arquivo(const QList<cnab::LinhaFixa>& detalhes)
{
    return linharetorno::arquivo400(cabecalhoRetorno(), detalhes);
}

} // namespace

// Reads a one-detail file for each code and compares both the mapped type and the text. Several
// codes share a type, such as 35 to 39 and 45, all tariff debits, so the text is what still tells
// them apart.
TEST(Retorno409, MapaDeOcorrenciasPelasDescricoes)
{
    struct Caso {
        int codigo;
        TTipoOcorrencia tipo;
        const char* descricao;
    };
    const Caso casos[] = {
        {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
        {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
        {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
        {7, toRetornoLiquidadoPorConta, "07-LIQUIDAÇÃO POR CONTA"},
        {8, toRetornoLiquidado, "08-LIQUIDAÇÃO POR SALDO"},
        {9, toRetornoBaixado, "09-BAIXADO AUTOMATICAMENTE"},
        {10, toRetornoBaixado, "10-BAIXADO CONFORME INSTRUÇÃO"},
        {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
        {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
        {16, toRetornoDadosAlterados, "16-SEU NUMERO ALTERADO"},
        {18, toRetornoDespesasProtesto, "18-DESPESA DE PROTESTO EFETIVADO"},
        {19, toRetornoDespesasSustacaoProtesto, "19-DESPESA DE SUSTAÇÃO DE TÍTULO"},
        {20, toRetornoCustasCartorioDistribuidor, "20-DESPESA COM ENTRADA EM CARTÓRIO"},
        {21, toRetornoRecebimentoInstrucaoSustarProtesto, "21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA"},
        {22, toRetornoRegistroConfirmado, "22-ENTRADA POR TRANSFERÊNCIA"},
        {23, toRetornoEncaminhadoACartorio, "23-EMISSÃO DE CARTA DE PROTESTO"},
        {30, toRetornoBaixado, "30-BAIXA POR TRANSFERÊNCIA"},
        {31, toRetornoProtestoSustado, "31-SUSTAÇÃO EFETIVADA"},
        {33, toRetornoRecebimentoInstrucaoProtestar, "33-PEDIDO DE PROTESTO CONFIRMADO"},
        {34, toRetornoEncaminhadoACartorio, "34-INÍCIO DO PROCESSO DE PROTESTO"},
        {35, toRetornoDebitoTarifas, "35-TARIFA DE SUSTAÇÃO DE PROTESTO"},
        {36, toRetornoDebitoTarifas, "36-TARIFA DE PROTESTO"},
        {37, toRetornoDebitoTarifas, "37-TARIFA DE PERMANÊNCIA EM CARTEIRA"},
        {38, toRetornoDebitoTarifas, "38-TARIFA DE REAPRESENTAÇÃO"},
        {39, toRetornoDebitoTarifas, "39-TARIFA DE GARANTIA DE CRÉDITO"},
        {41, toRetornoEncaminhadoACartorio, "41-ENTRADA EM CARTÓRIO CONFIRMADA"},
        {45, toRetornoDebitoTarifas, "45-DÉBITO DE TARIFA ACUMULADA"},
        {77, toRetornoComandoRecusado, "77-INSTRUÇÃO REJEITADA"},
        {86, toRetornoOutrasOcorrencias, "86-PAGAMENTO INFORMATIVO"},
        {87, toRetornoLiquidadoParcialmente, "87-PAGAMENTO PARCIAL INFORMATIVO"},
        {88, toRetornoOutrasOcorrencias, "88-PAGAMENTO APÓS BAIXA INFORMATIVO"},
        {89, toRetornoOutrasOcorrencias, "89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO"},
        {98, toRetornoLiquidado, "98-PAGAMENTO APÓS BAIXA"},
        {99, toRetornoLiquidadoEmCartorio, "99-PAGAMENTO EM CARTÓRIO"},
        // Codes the bank does not describe.
        {1, toRetornoOutrasOcorrencias, ""},
        {5, toRetornoOutrasOcorrencias, ""},
        {25, toRetornoOutrasOcorrencias, ""},
    };
    for (const Caso& c : casos) {
        // Pads the number to the two columns of the field: 2 becomes "02". A single character
        // would fill column 109 and leave 110 with what the template had there.
        const QString codigo = QStringLiteral("%1").arg(c.codigo, 2, 10, QLatin1Char('0'));
        TRemessa r;
        ASSERT_TRUE(banco().LerRetorno(r, arquivo({detalheRetorno(codigo)})));
        const TTitulo& t = r.Titulos.Titulo(0);
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        // The expected texts are UTF-8 literals with accents, so they need fromUtf8; fromLatin1
        // would turn an accented letter into two characters and the comparison would fail.
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.descricao)) << c.codigo;
    }
}

TEST(Retorno409, SoOsPagamentosSaoLiquidacoes)
{
    // The occurrences the settlement pays: the payments of the bank's table.
    auto liquida = [](TTipoOcorrencia t) {
        return t == toRetornoLiquidado || t == toRetornoLiquidadoEmCartorio || t == toRetornoLiquidadoSemRegistro ||
               t == toRetornoLiquidadoPorConta;
    };
    // Runs over all the two-digit codes, including those without a description, so a new mapping
    // that turned one into a settlement by mistake would show. The informative payments 86 to 89
    // must stay out, and so must 87, whose partial settlement type the lambda leaves out.
    for (int codigo = 0; codigo <= 99; ++codigo) {
        const bool pagamento = codigo == 6 || codigo == 7 || codigo == 8 || codigo == 98 || codigo == 99;
        EXPECT_EQ(liquida(TBanco409::TipoOcorrenciaRetorno(codigo)), pagamento) << codigo;
    }
}

// Separates a field without a known meaning from an unreadable one. A blank occurrence or a reason
// code with no text is accepted with an empty description, while letters in either field refuse
// the file.
TEST(Retorno409, OcorrenciaEMotivoEmBrancoOuInvalidos)
{
    TRemessa r;
    ASSERT_TRUE(banco().LerRetorno(r, arquivo({detalheRetorno(u"  ")})));
    EXPECT_EQ(r.Titulos.Titulo(0).DescricaoOcorrenciaOriginal, QString());
    EXPECT_EQ(r.Titulos.Titulo(0).TipoOcorrencia, toRetornoOutrasOcorrencias);

    cnab::LinhaFixa motivo = detalheRetorno();
    motivo.poe(380, u"08");
    ASSERT_TRUE(banco().LerRetorno(r, arquivo({motivo})));
    EXPECT_EQ(r.Titulos.Titulo(0).DescricaoMotivoRejeicaoComando, QStringLiteral("08-Nosso número inválido"));
    motivo.poe(380, u"06");
    ASSERT_TRUE(banco().LerRetorno(r, arquivo({motivo})));
    EXPECT_EQ(r.Titulos.Titulo(0).DescricaoMotivoRejeicaoComando, QString());

    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({detalheRetorno(u"X6")})); }), std::make_pair(2, 109));
    motivo.poe(380, u"AB");
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({motivo})); }), std::make_pair(2, 380));
}

TEST(Retorno409, ValoresEDatas)
{
    TRemessa r;
    // The amount paid is read where the bank's CNAB 400 returns carry it. A
    // settled title without it refuses the file at its position (a payment
    // read as 0,00 would settle nothing); for any other occurrence a blank or
    // unreadable field counts as zero.
    for (QStringView recebido : {QStringView(u"             "), QStringView(u"ABCDEFGHIJKLM")}) {
        cnab::LinhaFixa liquidado = detalheRetorno();
        liquidado.poe(254, recebido);
        EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({liquidado})); }), std::make_pair(2, 254));
        // The same unreadable amount, now under occurrence 02, an entry confirmation. Nothing is
        // being paid, so the title is read and its amount is zero.
        cnab::LinhaFixa d = detalheRetorno(u"02");
        d.poe(254, recebido);
        ASSERT_TRUE(banco().LerRetorno(r, arquivo({d})));
        EXPECT_EQ(r.Titulos.Titulo(0).ValorRecebido, Currency());
    }
    // Any other amount that is not a number refuses the line at its position.
    cnab::LinhaFixa d = detalheRetorno();
    // The field has 13 columns and the X is in the twelfth. The error gives 153, where the field
    // starts, not the column of the bad character.
    d.poe(153, u"00000001234X5");
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 153));
    // Zero or blank dates are no date; an impossible one refuses the line.
    for (QStringView data : {QStringView(u"000000"), QStringView(u"      ")}) {
        cnab::LinhaFixa z = detalheRetorno();
        z.poe(111, data);
        ASSERT_TRUE(banco().LerRetorno(r, arquivo({z})));
        EXPECT_FALSE(r.Titulos.Titulo(0).DataOcorrencia.isValid());
        EXPECT_FALSE(r.Titulos.Titulo(0).DataCredito.isValid());
    }
    // A date is written as day, month and two-digit year, so 310224 is 31 February 2024. It is
    // refused and not treated as missing, which zeros or blanks would be.
    cnab::LinhaFixa z = detalheRetorno();
    z.poe(111, u"310224");
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({z})); }), std::make_pair(2, 111));
    // Two-digit years: above 69 is the 1900s.
    z.poe(111, u"311299");
    ASSERT_TRUE(banco().LerRetorno(r, arquivo({z})));
    EXPECT_EQ(r.Titulos.Titulo(0).DataOcorrencia, QDate(1999, 12, 31));
}

TEST(Retorno409, SoLinhasDeDetalheEntreAPrimeiraEAUltima)
{
    TRemessa r;
    // A line between the header and the last one whose first column is not "1" is skipped without
    // an error, so three middle lines give two titles.
    cnab::LinhaFixa outro = detalheRetorno();
    outro.poe(1, u"5");
    QStringList linhas = arquivo({detalheRetorno(), outro, detalheRetorno(u"02")});
    ASSERT_TRUE(banco().LerRetorno(r, linhas));
    EXPECT_EQ(r.Titulos.Count(), 2);
    // The last line is never a detail, even with "1" at position 1.
    linhas.removeLast();
    // The same TRemessa is read again and the count falls from 2 to 1: a new read replaces the
    // earlier titles and does not add to them.
    ASSERT_TRUE(banco().LerRetorno(r, linhas));
    EXPECT_EQ(r.Titulos.Count(), 1);
}

// Gives TRemessa a file name and nothing else, so the bank and the layout must be worked out from
// the file's own contents.
TEST(Retorno409, PeloMotorAPartirDoArquivo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRemessa r;
    r.NomeArquivo = dir.filePath(QStringLiteral("RET409.TXT"));
    linharetorno::gravar(r.NomeArquivo, arquivo({detalheRetorno(), detalheRetorno(u"02")}));
    ASSERT_TRUE(r.LerArquivoRetorno());
    ASSERT_EQ(r.Titulos.Count(), 2);
    EXPECT_EQ(r.Titulos.Titulo(0).TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(r.Titulos.Titulo(1).TipoOcorrencia, toRetornoRegistroConfirmado);

    const QString cnab240 = dir.filePath(QStringLiteral("RET240.TXT"));
    linharetorno::gravar(cnab240, {linharetorno::cabecalho240(u"409"), linharetorno::cabecalho240(u"409"),
                                   linharetorno::cabecalho240(u"409")});
    r.NomeArquivo = cnab240;
    EXPECT_THROW(r.LerArquivoRetorno(), ErroBoleto);
    // The two titles of the first read were still in r when the second file was refused. They must
    // be gone, or a caller that caught the error could process the titles of another file.
    EXPECT_TRUE(r.Titulos.isEmpty());
}

TEST(Retorno409, NossoNumeroIdaEVolta)
{
    // The bank returns each title in the field the remittance registered it in
    // (63-73); the reader gives back the number the title was registered with,
    // also when it ends in zeros.
    QList<TTitulo> titulos;
    // 1001 is an ordinary number, 7 shows that the padding zeros are dropped, 12340 that a final
    // zero is kept, and the eleven nines fill the columns 63-73 completely, leaving no room for
    // padding.
    for (const char* n : {"1001", "12340", "7", "99999999999"}) {
        TTitulo t = titulo409();
        t.NossoNumero = QString::fromLatin1(n);
        titulos << t;
    }
    const TRemessa retorno = retornos400::ecoDaRemessa(banco(), titulos, cabecalhoRetorno(), detalheRetorno(), 63, 73);
    // Must stop the test on a mismatch, because the loop below uses the index of the sent titles
    // to reach the returned ones.
    ASSERT_EQ(retorno.Titulos.Count(), titulos.size());
    for (int i = 0; i < titulos.size(); ++i)
        EXPECT_EQ(retorno.Titulos.Titulo(i).NossoNumero, titulos[i].NossoNumero);
}
