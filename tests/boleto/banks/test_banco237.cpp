// Banks 237 (Bradesco) and 044 (BVA): check digit, free field, slip texts, the
// CNAB 400 remittance (237's positions: test_posicoes_remessa400.cpp) and the
// CNAB 400 return.
#include "boleto/banks/banco044.h"
#include "boleto/banks/banco237.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "tests/boleto/banks/apoio_posicoes.h"
#include "tests/boleto/banks/apoio_remessa400.h"
#include "tests/boleto/banks/apoio_retorno400.h"
#include "tests/boleto/motor/linha_retorno.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace banks15;
using cnab::Formato;

namespace {

// Puts wallet 09 on the shared test title. The expected texts below depend on it: 09 stands in the
// free field, in the printed number "09/00000001001-7" and in that number's check digit, so a
// change here changes all of them.
TTitulo titulo(int n, QStringView codigo = u"237")
{
    TTitulo t = tituloDeTeste(n, codigo);
    t.Carteira = QStringLiteral("09");
    return t;
}

using remessas400::bradescoDeDois;

// The writer is picked by the bank code of the first title, so the remittance must hold at least
// one title. EXPECT_TRUE records a refused file but does not stop the test, and the caller then
// gets whatever lines there are.
QStringList gerar(TRemessa& r)
{
    QStringList linhas;
    EXPECT_TRUE(
        banco(CodigoBancoFormatado(r.Titulos.Titulo(0).Cedente.ContaBancaria.Banco.Codigo())).GerarRemessa(r, linhas));
    return linhas;
}

// A return detail with every field the reader takes, each with its own value.
cnab::LinhaFixa detalheRetorno()
{
    // Each call builds a new line, so a test can overwrite one field with poe without touching the
    // next case.
    return campos::linha(retornos400::detalhe237(), 400);
}

QStringList retorno(const QStringList& detalhes, QStringView codigo = u"237")
{
    return linharetorno::arquivo400(campos::linha(retornos400::cabecalho237(), 400).poe(77, codigo), detalhes);
}

// Hands the lines straight to the bank's reader, so no file is opened and the name is only a
// label. A field the reader refuses leaves here as an ErroLeituraRetorno exception.
TRemessa ler(const QStringList& linhas, QStringView codigo = u"237")
{
    TRemessa r;
    r.NomeArquivo = QStringLiteral("CB180300.RET");
    banco(codigo).LerRetorno(r, linhas);
    return r;
}

} // namespace

// ----- check digit, free field, slip texts -----

// The names and logos: IdentidadeBancos.
TEST(Banco237, PagamentoDeCadaBanco)
{
    struct Caso {
        const char16_t* codigo;
        const char* local;
    };
    // The title comes without a payment place of its own, so FormatarBoleto fills in the bank's
    // sentence. TextosDoBoleto covers a title that already has one.
    for (const Caso& c : {Caso{u"237", "PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BRADESCO."},
                          Caso{u"044", "PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BVA."}}) {
        const TBancoBase& b = banco(c.codigo);
        TTitulo t = titulo(1, c.codigo);
        QString ag, nn, cart, esp = QStringLiteral("DM");
        b.FormatarBoleto(t, ag, nn, cart, esp);
        EXPECT_EQ(t.LocalPagamento, QString::fromUtf8(c.local));
        EXPECT_EQ(esp, u"DM"); // the engine prints its own kind text
    }
}

TEST(Banco237, CampoLivreECodigoDeBarras)
{
    const TTitulo t = titulo(1);
    // The 25 digits are agency 0123, wallet 09, number 00000001001, account 0098765 and a closing
    // 0. Neither the agency's nor the account's check digit is among them.
    EXPECT_EQ(banco(u"237").GetCampoLivreCodigoBarra(t), u"0123090000000100100987650");
    // Bank 237, currency 9, check digit 4, due date factor 9651 and amount 0000123457 (1234.57)
    // come before the free field, which makes 44 digits.
    EXPECT_EQ(t.MontarCodigoBarras().Codigo, u"23794965100001234570123090000000100100987650");
    // 044 shares the free field with 237, digit for digit. Of its bar code only the length and the
    // opening bank and currency digits are checked.
    const TTitulo b = titulo(1, u"044");
    EXPECT_EQ(banco(u"044").GetCampoLivreCodigoBarra(b), u"0123090000000100100987650");
    EXPECT_EQ(b.MontarCodigoBarras().Codigo.size(), 44);
    EXPECT_TRUE(b.MontarCodigoBarras().Codigo.startsWith(u"0449"));

    // Longer values keep their rightmost digits, shorter ones are zero-filled.
    TTitulo longo = titulo(1);
    // Agency 12345 loses its first digit and becomes 2345, account 7 becomes 0000007 and wallet 6
    // becomes 06. The fixed widths keep the field at 25 digits whatever the length of the input.
    longo.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12345");
    longo.Cedente.ContaBancaria.NumeroConta = QStringLiteral("7");
    longo.Carteira = QStringLiteral("6");
    EXPECT_EQ(banco(u"237").GetCampoLivreCodigoBarra(longo), u"2345060000000100100000070");
}

TEST(Banco237, TextosDoBoleto)
{
    TTitulo t = titulo(1);
    // Number 2 is chosen because its check digit is a letter. Modulo 11 with weights 2 to 7 from
    // the right, over wallet and number, gives 2x2 + 9x7 = 67, remainder 1, which is printed as P.
    // Code that handles this digit must therefore keep it as text.
    t.NossoNumero = QStringLiteral("2");
    QString ag, nn, cart, esp;
    banco(u"237").FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(ag, u"0123-4/0098765-0");
    EXPECT_EQ(nn, u"09/00000000002-P");
    // The slip shows the wallet with three digits, while the number above carries it with two.
    EXPECT_EQ(cart, u"009");

    // A payment place the agency chose stays.
    TTitulo proprio = titulo(1);
    // The place is set before FormatarBoleto runs, since that call is where the bank's own
    // sentence would be filled in.
    proprio.LocalPagamento = QStringLiteral("Pagável na imobiliária");
    banco(u"237").FormatarBoleto(proprio, ag, nn, cart, esp);
    EXPECT_EQ(proprio.LocalPagamento, u"Pagável na imobiliária");
    // The ordinary case of the check digit: for 1001 the sum is 1x2 + 1x5 + 9x7 = 70, the
    // remainder by 11 is 4, and 11 - 4 gives 7.
    EXPECT_EQ(nn, u"09/00000001001-7");
}

// ----- remittance -----

// The two titles at their positions: test_posicoes_remessa400.cpp.

// 044 at its positions: test_posicoes_remessa400.cpp.

TEST(Banco237Remessa, QuantidadeDeLinhasENumeracao)
{
    TRemessa r;
    for (int i = 1; i <= 7; ++i)
        r.Titulos.AdicionarCopia(titulo(i));
    const QStringList l = gerar(r);
    // Seven titles give nine lines, one header, one detail for each title and one trailer. ASSERT
    // stops the test here because l.last() below needs a line to read.
    ASSERT_EQ(l.size(), 9);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400) << i;
        // The sequence number fills the last six positions, 395-400, and counts the header as
        // 000001. The first title is therefore 000002 and the trailer of this file 000009.
        EXPECT_EQ(pos(l[i], 395, 6), QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0'))) << i;
    }
    EXPECT_EQ(pos(l.last(), 1, 1), u"9");
}

TEST(Banco237Remessa, CodigoDeMovimento)
{
    // Every instruction; the ones the bank's layout does not have are refused.
    struct Caso {
        TTipoOcorrencia tipo;
        const char* codigo; // nullptr: refused
    };
    // A null code means that the whole file must be refused, not that the field stays blank. The
    // last row is a return occurrence, which has no place in a remittance and is refused in the
    // same way.
    const Caso casos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaDebitarEmConta, nullptr},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaConcederDesconto, nullptr},
        {toRemessaCancelarDesconto, nullptr},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "19"},
        {toRemessaDispensarJuros, nullptr},
        {toRemessaAlterarNomeEnderecoSacado, nullptr},
        {toRemessaAlterarNumeroControle, "08"},
        {toRemessaOutrasOcorrencias, "31"},
        {toRetornoLiquidado, nullptr},
    };
    for (const Caso& c : casos) {
        // A new remittance for each case keeps a refused title from affecting the cases after it.
        TRemessa r;
        TTitulo t = titulo(1);
        t.TipoOcorrencia = c.tipo;
        r.Titulos.AdicionarCopia(t);
        QStringList l;
        if (c.codigo) {
            // ASSERT and not EXPECT, because a refused file might have no l[1] to read. That line
            // is the first detail, and its positions 109-110 carry the movement code.
            ASSERT_TRUE(banco(u"237").GerarRemessa(r, l)) << int(c.tipo);
            EXPECT_EQ(pos(l[1], 109, 2), QString::fromLatin1(c.codigo)) << int(c.tipo);
        } else {
            // The message names the title by both of its numbers, so the user can find it among
            // the others in the file.
            EXPECT_EQ(erroDe([&] { banco(u"237").GerarRemessa(r, l); }),
                      u"Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1")
                << int(c.tipo);
        }
    }
}

TEST(Banco237Remessa, InstrucaoDeProtesto)
{
    struct Caso {
        int diasProtesto; // -1: no protest date
        TTipoOcorrencia tipo;
        const char* instrucao;
    };
    // The field is four digits: 06 followed by the days between due date and protest date, so 5
    // days give 0605 and 1 day gives 0601. Without a protest the result depends on the movement,
    // 9999 for toRemessaOutrasOcorrencias and 0000 for toRemessaRegistrar. A real protest term
    // wins over the 9999.
    const Caso casos[] = {
        {-1, toRemessaRegistrar, "0000"},        {-1, toRemessaOutrasOcorrencias, "9999"},
        {5, toRemessaRegistrar, "0605"},         {5, toRemessaOutrasOcorrencias, "0605"},
        {1, toRemessaRegistrar, "0601"},         {99, toRemessaRegistrar, "0699"},
        {0, toRemessaRegistrar, "0000"}, // on the due date: no protest instruction
        {0, toRemessaOutrasOcorrencias, "9999"},
    };
    for (const Caso& c : casos) {
        TTitulo t = titulo(1);
        t.TipoOcorrencia = c.tipo;
        // Zero days sets a protest date equal to the due date, which is a different input from -1,
        // where no date is set. Both must give the same field.
        if (c.diasProtesto >= 0)
            t.DataProtesto = t.DataVencimento.addDays(c.diasProtesto);
        EXPECT_EQ(bradesco::InstrucaoProtesto(t), QString::fromLatin1(c.instrucao)) << c.diasProtesto;
    }

    TRemessa r;
    TTitulo t = titulo(1);
    // 99 days is the longest term that fits the two digits after 06. With 100 the writer must
    // stop, because cutting the number would send the bank another term.
    t.DataProtesto = t.DataVencimento.addDays(100);
    r.Titulos.AdicionarCopia(t);
    QStringList l;
    EXPECT_EQ(erroDe([&] { banco(u"237").GerarRemessa(r, l); }),
              u"O prazo de protesto do título (Nosso número: 1001) é de 100 dias; o arquivo remessa aceita no "
              u"máximo 99 dias.");

    TTitulo semVencimento = titulo(1);
    // The term is counted from the due date, so a protest date without one leaves nothing to count
    // from and is refused with its own message.
    semVencimento.DataVencimento = QDate();
    semVencimento.DataProtesto = QDate(2024, 4, 1);
    EXPECT_TRUE(erroDe([&] { bradesco::InstrucaoProtesto(semVencimento); }).contains(u"não tem data de vencimento"));
}

TEST(Banco237Remessa, Recusas)
{
    // These cases share one remittance and change it step by step, so their order matters.
    TRemessa r = bradescoDeDois();
    QStringList l;
    r.LayoutArquivo = laCNAB240;
    EXPECT_EQ(erroDe([&] { banco(u"237").GerarRemessa(r, l); }),
              u"A geração de arquivo de remessa para o BRADESCO não está disponível para o layout laCNAB240");
    // The titles in r belong to 237, yet 044 complains about the layout. This fixes the order of
    // the checks: the layout comes before the bank of each title.
    EXPECT_EQ(erroDe([&] { banco(u"044").GerarRemessa(r, l); }),
              u"A geração de arquivo de remessa para o BVA não está disponível para o layout laCNAB240");
    r.LayoutArquivo = laOutro;
    // 237 answers an unknown layout with another message than CNAB 240, so the two cases cannot be
    // merged.
    EXPECT_EQ(erroDe([&] { banco(u"237").GerarRemessa(r, l); }), u"Layout de arquivo inválido. Diferente de laCNAB400");

    // A title of another bank in the file.
    r.LayoutArquivo = laCNAB400;
    // The second title is changed and the first left right, which proves that the check goes
    // beyond the first title. The layout is back to CNAB 400 by now, otherwise its refusal would
    // come first.
    r.Titulos.Titulo(1).Cedente.ContaBancaria.Banco.setCodigo(u"341");
    EXPECT_EQ(erroDe([&] { banco(u"237").GerarRemessa(r, l); }), u"Titulo não pertence ao banco 237 - BRADESCO");
    TRemessa bva = bradescoDeDois(u"044");
    bva.Titulos.Titulo(0).Cedente.ContaBancaria.Banco.setCodigo(u"237");
    EXPECT_EQ(erroDe([&] { banco(u"044").GerarRemessa(bva, l); }), u"Titulo não pertence ao banco 044 - BVA");

    // An empty remittance is an error. It does not produce a file with just a header and a
    // trailer.
    TRemessa vazia;
    EXPECT_EQ(erroDe([&] { banco(u"237").GerarRemessa(vazia, l); }), u"Não há títulos para gerar remessa");
}

// ----- return (its header and detail at their positions: test_posicoes_retorno400.cpp) -----

TEST(Banco237Retorno, Datas)
{
    struct Caso {
        int inicio;
        const char16_t* campo;
        QDate esperada;
        // A pointer to member lets one loop check three different date fields of the title, so a
        // new date case needs only a row in the table.
        QDate TTitulo::*data;
    };
    // Two-digit years are read in two ways. Occurrence and credit dates turn at 70, so 70 is 1970,
    // 99 is 1999 and 69 is 2069. The due date takes 20YY instead, and the same text 311299 becomes
    // 2099 there. Zeros give a null date, as do blanks in the due and credit dates.
    const Caso casos[] = {
        {111, u"010170", QDate(1970, 1, 1), &TTitulo::DataOcorrencia},
        {111, u"311299", QDate(1999, 12, 31), &TTitulo::DataOcorrencia},
        {111, u"311269", QDate(2069, 12, 31), &TTitulo::DataOcorrencia},
        {111, u"000000", QDate(), &TTitulo::DataOcorrencia},
        {147, u"311299", QDate(2099, 12, 31), &TTitulo::DataVencimento}, // due dates are always 20YY
        {147, u"000000", QDate(), &TTitulo::DataVencimento},
        {147, u"      ", QDate(), &TTitulo::DataVencimento},
        {296, u"150170", QDate(1970, 1, 15), &TTitulo::DataCredito},
        {296, u"150100", QDate(2000, 1, 15), &TTitulo::DataCredito},
        {296, u"000000", QDate(), &TTitulo::DataCredito},
        {296, u"      ", QDate(), &TTitulo::DataCredito},
    };
    for (const Caso& c : casos) {
        cnab::LinhaFixa d = detalheRetorno();
        d.poe(c.inicio, c.campo);
        const TRemessa r = ler(retorno({d}));
        ASSERT_EQ(r.Titulos.Count(), 1);
        EXPECT_EQ(r.Titulos.Titulo(0).*c.data, c.esperada)
            << c.inicio << " " << QString::fromUtf16(c.campo).toStdString();
    }

    cnab::LinhaFixa h = linharetorno::cabecalho400(u"237");
    // The header date follows the turn at 70 as well: 75 is read as 1975.
    h.poe(95, u"311275").poe(109, u"1");
    const TRemessa r = ler({h, detalheRetorno(), linharetorno::trailer400()});
    EXPECT_EQ(r.DataArquivo.date(), QDate(1975, 12, 31));
    EXPECT_EQ(r.NumeroArquivo, 1);

    // The file's number settles nothing: blank or not a number reads as 0 and
    // the file is read.
    h.poe(109, u"     ");
    // poe changes h itself, so this header still has the date set above and differs only in the
    // file number.
    EXPECT_EQ(ler({h, detalheRetorno(), linharetorno::trailer400()}).NumeroArquivo, 0);
    h.poe(109, u"A1");
    const TRemessa semNumero = ler({h, detalheRetorno(), linharetorno::trailer400()});
    EXPECT_EQ(semNumero.NumeroArquivo, 0);
    EXPECT_EQ(semNumero.Titulos.Count(), 1);
}

TEST(Banco237Retorno, Ocorrencias)
{
    struct Caso {
        const char16_t* codigo;
        TTipoOcorrencia tipo;
        const char* descricao;
    };
    // Several codes may share a type, as 06 and 16 both mean a settlement. A code can also have a
    // type and no text, as 16 does, and the description is then empty. 01 shows a code without a
    // meaning of its own: it falls to toRetornoOutrasOcorrencias and does not stop the reading.
    const Caso casos[] = {
        {u"02", toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {u"03", toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {u"24", toRetornoRegistroRecusado, "23-Entrada rejeitada por CEP Irregular"},
        {u"99", toRetornoRegistroRecusado, ""},
        {u"06", toRetornoLiquidado, "06-Liquidação normal"},
        {u"16", toRetornoLiquidado, ""},
        {u"09", toRetornoBaixado, "09-Baixado Automaticamente via Arquivo"},
        {u"10", toRetornoBaixado, "10-Baixado conforme instruções da Agência"},
        {u"11", toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
        {u"12", toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {u"13", toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {u"14", toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {u"15", toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {u"17", toRetornoLiquidadoSemRegistro, "17-Liquidação após baixa ou Título não registrado"},
        {u"18", toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
        {u"19", toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {u"20", toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {u"21", toRetornoDadosAlterados, "21-Acerto do Controle do Participante"},
        {u"22", toRetornoRecebimentoInstrucaoAlterarDados, ""},
        {u"33", toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
        {u"23", toRetornoEncaminhadoACartorio, "22-Entrada do Título em Cartório"},
        {u"27", toRetornoComandoRecusado, "27-Baixa Rejeitada"},
        {u"30", toRetornoComandoRecusado, "30-Alteração de Outros Dados Rejeitados"},
        {u"32", toRetornoComandoRecusado, "32-Instrução Rejeitada"},
        {u"28", toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
        {u"34", toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
        {u"35", toRetornoOutrasOcorrencias, "35-Desagendamento do débito automático"},
        {u"68", toRetornoOutrasOcorrencias, "68-Acerto dos dados do rateio de Crédito"},
        {u"69", toRetornoOutrasOcorrencias, "69-Cancelamento dos dados do rateio"},
        {u"01", toRetornoOutrasOcorrencias, ""},
    };
    for (const Caso& c : casos) {
        cnab::LinhaFixa d = detalheRetorno();
        d.poe(109, c.codigo);
        const TRemessa r = ler(retorno({d}));
        // ASSERT, because the next line takes a reference to the first title, which must exist.
        ASSERT_EQ(r.Titulos.Count(), 1);
        const TTitulo& t = r.Titulos.Titulo(0);
        const QString codigo = QString::fromUtf16(c.codigo);
        // The bank's code is kept as it came. Since types are shared, this is what still tells a
        // 06 from a 16.
        EXPECT_EQ(t.OcorrenciaOriginal, codigo);
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << codigo.toStdString();
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.descricao)) << codigo.toStdString();
    }
}

TEST(Banco237Retorno, MotivoDaRejeicao)
{
    struct Caso {
        const char16_t* campo;
        const char* motivo;
        const char* descricao;
    };
    // 00 means that no reason was given and leaves both fields empty. Any other row keeps the two
    // digits and adds a text that starts with them.
    const Caso casos[] = {
        {u"00", "", ""},
        {u"48", "48", "48-CEP irregular"},
        {u"04", "04", "04-Tarifa de protesto"},
        {u"86", "86", "86-Seu número do documento inválido"},
        {u"77", "77", "77-Outros motivos"},
    };
    for (const Caso& c : casos) {
        cnab::LinhaFixa d = detalheRetorno();
        d.poe(319, c.campo);
        // The title is copied on purpose: the remittance that ler returns is a temporary and is
        // gone at the end of this statement, so a reference into it would dangle.
        const TTitulo t = ler(retorno({d})).Titulos.Titulo(0);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(c.motivo));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(c.descricao));
    }
}

TEST(Banco237Retorno, LinhasQueNaoSaoDetalhe)
{
    cnab::LinhaFixa outro = detalheRetorno();
    // A line between header and trailer that does not begin with "1" is skipped without an error,
    // and the detail after it is still read.
    outro.poe(1, u"0");
    cnab::LinhaFixa segundo = detalheRetorno();
    // A number of its own for the second detail shows that the titles keep the order of the file.
    segundo.poe(71, u"00000001002");
    const TRemessa r = ler(retorno({detalheRetorno(), outro, segundo}));
    ASSERT_EQ(r.Titulos.Count(), 2);
    EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, u"00000001001");
    EXPECT_EQ(r.Titulos.Titulo(1).NossoNumero, u"00000001002");

    // The last line is the trailer even when it begins with "1".
    QStringList linhas = retorno({detalheRetorno()});
    // A detail takes the trailer's place here. The count stays at 1 because the reader leaves out
    // the last line by its position, not by its first character.
    linhas.last() = detalheRetorno();
    EXPECT_EQ(ler(linhas).Titulos.Count(), 1);
}

TEST(Banco237Retorno, CampoIlegivelRecusaALinha)
{
    struct Caso {
        int inicio;
        const char16_t* texto;
    };
    // A blank amount at 254 is refused, unlike a blank credit date, which reads as no date. The
    // impossible 31 February is refused too and is not turned into a null date.
    const Caso casos[] = {
        {109, u"  "},                                                                     // occurrence code in blank
        {109, u"0X"},     {153, u"00000001234X5"}, {254, u"             "}, {319, u"AB"}, // reason code
        {296, u"310224"},                                                                 // 31 February
    };
    for (const Caso& c : casos) {
        cnab::LinhaFixa d = detalheRetorno();
        d.poe(c.inicio, c.texto);
        TRemessa r;
        try {
            banco(u"237").LerRetorno(r, retorno({detalheRetorno(), d}));
            ADD_FAILURE() << "aceitou o campo da posição " << c.inicio;
        } catch (const ErroLeituraRetorno& e) {
            EXPECT_EQ(e.linha(), 3);
            // The position reported is the start of the field, not the character at fault. In
            // "00000001234X5" the X stands at 164, but the error says 153.
            EXPECT_EQ(e.posicao(), c.inicio);
        }
    }
}

// ----- the nosso número from the remittance back through the bank's return -----

TEST(Banco237Retorno, NossoNumeroIdaEVoltaPelosArquivos)
{
    // The directory and the files in it are removed when dir goes out of scope, also when an
    // ASSERT leaves the test early.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char16_t* codigo : {u"237", u"044"}) {
        TRemessa remessa = bradescoDeDois(codigo);
        remessa.NomeArquivo = dir.filePath(QStringLiteral("remessa.txt"));
        // This goes through the real file on disk, unlike the tests above, which pass lists of
        // lines directly to the bank.
        ASSERT_TRUE(remessa.GerarArquivoRemessa());
        TRemessa lida;
        lida.NomeArquivo = remessa.NomeArquivo;
        QFile f(remessa.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> enviadas = f.readAll().split('\n');
        // Header, two details and trailer are four lines. The fifth piece is the empty one that
        // split gives after the last line break.
        ASSERT_EQ(enviadas.size(), 5);

        // The bank returns each title with what the remittance registered at
        // 71-81 (nosso número) and 38-62 (the agency's reference).
        QStringList detalhes;
        for (int i = 1; i <= 2; ++i) {
            // Latin-1 maps one byte to one character, so the positions of the layout stay valid in
            // the string.
            const QString enviada = QString::fromLatin1(enviadas[i]);
            cnab::LinhaFixa d = detalheRetorno();
            d.poe(38, pos(enviada, 38, 25)).poe(71, pos(enviada, 71, 11));
            detalhes << d;
        }
        TRemessa retornoLido;
        retornoLido.NomeArquivo = dir.filePath(QStringLiteral("retorno.ret"));
        // The reader below gets only a file name, the same for both banks. It has to learn the
        // bank from the file, which is why codigo goes into the header.
        linharetorno::gravar(retornoLido.NomeArquivo, retorno(detalhes, codigo));
        ASSERT_TRUE(retornoLido.LerArquivoRetorno());
        ASSERT_EQ(retornoLido.Titulos.Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TTitulo& enviado = remessa.Titulos.Titulo(i);
            const TTitulo& voltou = retornoLido.Titulos.Titulo(i);
            // The settlement compares the numbers as whole numbers.
            EXPECT_EQ(voltou.NossoNumero.toLongLong(), enviado.NossoNumero.toLongLong());
            // Only the eleven digits of the number were copied, so this compares the digit each
            // title gives for itself. It covers the wallet too, so the wallet read back matters as
            // well.
            EXPECT_EQ(voltou.DigitoNossoNumero(), enviado.DigitoNossoNumero());
            // The reference is compared in its 25-character form, since the file has no room for
            // more.
            EXPECT_EQ(voltou.SeuNumero.trimmed(), CampoA(enviado.SeuNumero, 25).trimmed());
            EXPECT_EQ(voltou.TipoOcorrencia, toRetornoLiquidado);
            // The amount, 1250.01, comes from the return row and not from the remittance, so it is
            // the same for both titles.
            EXPECT_EQ(voltou.ValorRecebido, Currency::fromCentavos(125001));
        }
    }
}
