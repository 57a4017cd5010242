// The CNAB 400 return read at each bank's positions, one table: a row is a
// bank's header and detail, every field written by hand at the position its
// layout gives (those the bank's own tests also read are in
// apoio_retorno400.h), and the title the reader must make of them (values
// written by hand too). The occurrence maps, reasons and the bank's own cases stay in
// each bank's file.
#include "boleto/motor/banco_base.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio_campos.h"
#include "tests/boleto/banks/apoio_retorno400.h"
#include "tests/boleto/banks/apoio_tabela_retorno.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/linha_retorno.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace tabelaretorno;

namespace {

struct CasoRetorno {
    const char16_t* banco;
    campos::Campos cabecalho;
    campos::Campos detalhe;
    Arquivo arquivo;
    Lido lido;
};

const CasoRetorno casos[] = {
    // Sicredi (748): the date at 95-102 (blanks at 103-110), the file's number
    // at 111-117; a payment of title 1001, the bank's nine digits at 48-56
    // (year 24, byte 2, sequence 01001, digit 3: modulus 11 of agency 0123,
    // post 04, account 98765, year, byte and sequence) and 63-78 left blank.
    {u"748",
     retornos400::cabecalho748(),
     retornos400::detalhe748(),
     {.dataArquivo = QDate(2010, 2, 15), .numeroArquivo = 42},
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaFisica,
      .cnpj = u"00012345678901",
      .agencia = u"0123",
      .digitoAgencia = u"",
      .digitoConta = u"7",
      .seuNumero = u"501",
      .nossoNumero = u"1001",
      .nossoNumeroRetorno = u"242010013", // 48-56 whole, for settlement's digit check
      .carteira = u"17",
      .numeroDocumento = u"501",
      .ocorrencia = u"06",
      .descricaoOcorrencia = u"06-Liquidação Normal",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 20),
      .dataCredito = QDate(2024, 3, 21),
      .documento = 123457,
      .despesaCobranca = 250,
      .iof = 3,
      .abatimento = 1000,
      .desconto = 500,
      .recebido = 122710,
      .moraJuros = 12,
      .outrosCreditos = 4,
      .motivo = u"  ",
      .descricaoMotivo = u"",
      .sacado = u"JOSE DA SILVA ARAUJO          "}},

    // HSBC (399): a payment of title 1001, its 13-digit number at 63.
    {u"399",
     retornos400::cabecalho399(),
     retornos400::detalhe399(),
     {.dataArquivo = QDate(2010, 2, 15), .numeroArquivo = 42},
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaJuridica,
      .cnpj = u"12345678000190",
      .codigoCedente = u"12345678000190",
      .agencia = u"00123",
      .conta = u"01239876500",
      .seuNumero = u"ALUGUEL 1       ",
      .nossoNumero = u"1001",
      .carteira = u"1",
      .ocorrencia = u"06",
      .descricaoOcorrencia = u"06-LIQUIDAÇÃO NORMAL",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 20),
      .dataBaixa = QDate(2024, 3, 20),
      .dataCredito = QDate(2024, 3, 21),
      .vencimento = QDate(2024, 3, 10),
      .especie = edDuplicataMercantil,
      .documento = 123457,
      .desconto = 500,
      .recebido = 122710,
      .moraJuros = 12,
      .motivo = u"        ",
      .descricaoMotivo = u"",
      .tipoInscricaoSacado = tiOutro}},

    // Sicoob (756), its layout: cooperative 0123-4 and the beneficiary's code
    // 00012345-6 in the header; a payment of title 1001 credited two days
    // later, its digit 7 at 74 (3, 1, 9, 7 from the left over
    // 0123 000012345 6 0001001: sum 125, remainder 4).
    {u"756",
     retornos400::cabecalho756(),
     retornos400::detalhe756(),
     {.dataArquivo = QDate(2010, 2, 15), .numeroArquivo = 42},
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaFisica,
      .cnpj = u"00012345678901",
      .codigoCedente = u"00012345",
      .digitoCodigoCedente = u"6",
      .agencia = u"0123",
      .digitoAgencia = u"4",
      .conta = u"00067890",
      .digitoConta = u"7",
      .seuNumero = u"ALUGUEL 1                ",
      .nossoNumero = u"1001",
      .nossoNumeroRetorno = u"000000010017", // 63-74: settlement checks the digit with the account
      .carteira = u"01",
      .numeroDocumento = u"501",
      .ocorrencia = u"06",
      .descricaoOcorrencia = u"06-Liquidação Normal",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 20),
      .dataCredito = QDate(2024, 3, 22),
      .documento = 123457,
      .despesaCobranca = 250,
      .outrasDespesas = 7,
      .iof = 3,
      .abatimento = 1000,
      .desconto = 500,
      .recebido = 122710,
      .moraJuros = 12,
      .outrosCreditos = 4,
      .motivo = u"  ",
      .descricaoMotivo = u""}},

    // Unibanco (409): the file's number at 392-394; a payment of
    // R$ 1.234,57 for title 1001.
    {u"409",
     retornos400::cabecalho409(),
     retornos400::detalhe409(),
     {.dataHoraArquivo = QDateTime(QDate(2024, 3, 15), QTime(0, 0)), .numeroArquivo = 7},
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaJuridica,
      .cnpj = u"12345678000190",
      .agencia = u"0123",
      .conta = u"098765",
      .digitoConta = u"0",
      .seuNumero = u"ALUGUEL 1                ",
      .nossoNumero = u"1001",
      .carteira = u"5",
      .numeroDocumento = u"0000000501",
      .ocorrencia = u"06",
      .descricaoOcorrencia = u"06-LIQUIDAÇÃO NORMAL",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 20),
      .dataCredito = QDate(2024, 3, 20),
      .documento = 123457,
      .despesaCobranca = 250,
      .abatimento = 1000,
      .desconto = 500,
      .recebido = 122957,
      .moraJuros = 0,
      .motivo = u"  ",
      .descricaoMotivo = u"",
      .sacado = u"JOSE DA SILVA ARAUJO          "}},

    // Bradesco (237): the file's date at 95, its number at 109; a detail with
    // every field the reader takes, each with its own value.
    {u"237",
     retornos400::cabecalho237(),
     retornos400::detalhe237(),
     {.dataHoraArquivo = QDateTime(QDate(2024, 3, 18), QTime(0, 0)), .numeroArquivo = 42},
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaJuridica,
      .cnpj = u"12345678000190",
      .agencia = u"00123",
      .conta = u"0098765",
      .digitoConta = u"0",
      .seuNumero = u"ALUGUEL 1                ",
      .nossoNumero = u"00000001001",
      .carteira = u"009",
      .numeroDocumento = u"501       ",
      .ocorrencia = u"06",
      .descricaoOcorrencia = u"06-Liquidação normal",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 15),
      .dataCredito = QDate(2024, 3, 18),
      .vencimento = QDate(2024, 3, 10),
      .documento = 123457,
      .despesaCobranca = 250,
      .outrasDespesas = 11,
      .iof = 12,
      .abatimento = 13,
      .desconto = 14,
      .recebido = 125001,
      .moraJuros = 1544,
      .outrosCreditos = 15,
      .motivo = u"",
      .descricaoMotivo = u""}},

    // Banco Real (275): the file's number at 109-116. What the return carries
    // at 45-59 (inside the agency's reference) is not the nosso número: it is
    // read at 65-71, where the remittance put it; no due date.
    {u"275",
     retornos400::cabecalho275(),
     retornos400::detalhe275(),
     {.dataHoraArquivo = QDateTime(QDate(2024, 3, 18), QTime(0, 0)), .numeroArquivo = 42},
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaJuridica,
      .cnpj = u"12345678000190",
      .codigoCedente = u"0098765",
      .agencia = u"0123",
      .conta = u"0098765",
      .nossoNumero = u"0001001",
      .carteira = u"3",
      .ocorrencia = u"06",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 15),
      .dataCredito = QDate(2024, 3, 18),
      .vencimento = QDate(),
      .documento = 123457,
      .iof = 12,
      .abatimento = 13,
      .desconto = 14,
      .recebido = 125001,
      .moraJuros = 1544,
      .outrosCreditos = 15}},

    // Banco do Brasil (001): a detail of type 7 (agreement of 7 digits at
    // 64-70, the number N(10) at 71-80), a payment.
    {u"001",
     {{1, u"02RETORNO01COBRANCA"},
      {47, u"IMOBILIARIA CONCEICAO LTDA"},
      {77, u"001"},
      {95, u"060324"},
      {101, u"0000042"}},
     {{1, u"7"},
      {2, u"02"},
      {4, u"12345678000190"},
      {18, u"0123"},
      {22, u"4"},
      {23, u"00004567"},
      {31, u"8"},
      {64, u"1234567"},
      {71, u"0000001001"},
      {81, u"  "},
      {107, u"17"},
      {109, u"06"},
      {111, u"110324"},
      {117, u"501"},
      {153, u"0000000123457"},
      {182, u"0000250"},
      {215, u"0000000000012"},
      {228, u"0000000000200"},
      {241, u"0000000000100"},
      {254, u"0000000123507"},
      {267, u"0000000000050"},
      {280, u"0000000000040"},
      {347, u"JOSE DA SILVA ARAUJO"}},
     {.dataArquivo = QDate(2024, 3, 6), .numeroArquivo = 42},
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaJuridica,
      .cnpj = u"12345678000190",
      .agencia = u"0123",
      .digitoAgencia = u"4",
      .conta = u"00004567",
      .digitoConta = u"8",
      .convenio = u"1234567",
      .seuNumero = u"501       ",
      .nossoNumero = u"0000001001",
      .carteira = u"17",
      .numeroDocumento = u"501       ",
      .ocorrencia = u"06",
      .descricaoOcorrencia = u"06-Liquidação Normal",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 11),
      .dataCredito = QDate(2024, 3, 11),
      .documento = 123457,
      .despesaCobranca = 250,
      .iof = 12,
      .abatimento = 200,
      .desconto = 100,
      .recebido = 123507,
      .moraJuros = 50,
      .outrosCreditos = 40,
      .motivo = u"  ",
      .descricaoMotivo = u"",
      .sacadoSemBrancos = u"JOSE DA SILVA ARAUJO"}},

    // Caixa (104), its older CNAB 400: the header without a date ("000000")
    // and the file's number at 390-394; a payment (occurrence 21) of number
    // 1001 at 63-72, credited at 294.
    {u"104",
     {{1, u"02RETORNO01COBRANCA"}, {47, u"IMOBILIARIA CONCEICAO LTDA"}, {77, u"104"}, {95, u"000000"}, {390, u"00042"}},
     {{1, u"102"},
      {4, u"12345678000190"},
      {18, u"0123"},
      {22, u"00000098765"},
      {33, u"0"},
      {38, u"ALUGUEL 1"},
      {63, u"0000001001"},
      {107, u"01"},
      {109, u"21"},
      {111, u"110324"},
      {153, u"0000000123457"},
      {176, u"0000000000250"},
      {215, u"0000000000012"},
      {228, u"0000000000200"},
      {241, u"0000000000100"},
      {254, u"0000000123507"},
      {267, u"0000000000050"},
      {280, u"0000000000040"},
      {294, u"120324"}},
     {.dataArquivo = QDate(), .numeroArquivo = 42}, // "000000": no date
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaJuridica,
      .agencia = u"0123",
      .conta = u"00000098765",
      .digitoConta = u"0",
      .nossoNumero = u"0000001001",
      .carteira = u"01",
      .documentoSemBrancos = u"ALUGUEL 1",
      .ocorrencia = u"21",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 11),
      .dataCredito = QDate(2024, 3, 12),
      .documento = 123457,
      .despesaCobranca = 250,
      .iof = 12,
      .abatimento = 200,
      .desconto = 100,
      .recebido = 123507, // 254-266
      .moraJuros = 50,
      .outrosCreditos = 40,
      .motivo = u""}},

    // Itaú (341): a payment of number 00001001 (63-70), carteira as the
    // letter "I" at 108, kind 05 at 174; what the bank received is the
    // principal at 254-266 plus the fee it kept (176-188).
    {u"341",
     {{1, u"02RETORNO01COBRANCA"}, {47, u"IMOBILIARIA CONCEICAO LTDA"}, {77, u"341"}, {95, u"060324"}, {109, u"00042"}},
     {{1, u"102"},
      {4, u"12345678000190"},
      {18, u"0057"},
      {24, u"12345"},
      {29, u"6"},
      {38, u"ALUGUEL 1"},
      {63, u"00001001"},
      {108, u"I"},
      {109, u"06"},
      {111, u"110324"},
      {147, u"100324"},
      {153, u"0000000123457"},
      {174, u"05"},
      {176, u"0000000000250"},
      {215, u"0000000000012"},
      {228, u"0000000000200"},
      {241, u"0000000000100"},
      {254, u"0000000123257"},
      {267, u"0000000000050"},
      {280, u"0000000000040"},
      {296, u"120324"},
      {325, u"JOSE DA SILVA ARAUJO"},
      {378, u"        "}},
     {.dataArquivo = QDate(2024, 3, 6), .numeroArquivo = 42},
     {.cedente = u"IMOBILIARIA CONCEICAO LTDA",
      .tipoInscricao = tiPessoaJuridica,
      .cnpj = u"12345678000190",
      .codigoCedente = u"12345",
      .digitoCodigoCedente = u"6",
      .agencia = u"0057",
      .conta = u"12345",
      .digitoConta = u"6",
      .seuNumeroSemBrancos = u"ALUGUEL 1",
      .nossoNumero = u"00001001",
      .carteira = u"I",
      .ocorrencia = u"06",
      .descricaoOcorrencia = u"06-LIQUIDAÇÃO NORMAL",
      .tipo = toRetornoLiquidado,
      .dataOcorrencia = QDate(2024, 3, 11),
      .dataCredito = QDate(2024, 3, 12),
      .vencimento = QDate(2024, 3, 10),
      .especie = edRecibo,
      .documento = 123457,
      .despesaCobranca = 250,
      .iof = 12,
      .abatimento = 200,
      .desconto = 100,
      .recebido = 123507,
      .moraJuros = 50,
      .outrosCreditos = 40,
      .descricaoMotivo = u"",
      .sacadoSemBrancos = u"JOSE DA SILVA ARAUJO",
      .tipoInscricaoSacado = tiOutro}},
};

} // namespace

TEST(PosicoesRetorno400, CabecalhoEDetalheDeCadaBanco)
{
    for (const CasoRetorno& c : casos) {
        const QString codigo = QString::fromUtf16(c.banco);
        SCOPED_TRACE(codigo.toStdString());
        const TBancoBase* banco = ProcurarBanco(codigo);
        ASSERT_NE(banco, nullptr);
        TRemessa r;
        r.NomeArquivo = QStringLiteral("RET.TXT");
        ASSERT_TRUE(banco->LerRetorno(
            r, linharetorno::arquivo400(campos::linha(c.cabecalho, 400), QStringList{campos::linha(c.detalhe, 400)})));
        EXPECT_EQ(r.LayoutArquivo, laCNAB400);
        ASSERT_EQ(r.Titulos.Count(), 1);
        conferirArquivo(r, c.arquivo);
        conferirTitulo(r.Titulos.Titulo(0), c.lido, codigo);
    }
}
