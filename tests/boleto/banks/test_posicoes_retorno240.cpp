// The CNAB 240 return read at each bank's positions, one table: a row is a
// bank's file (file header, batch header, segments T and U, trailers), every
// field written by hand at the position its layout gives, and the titles the
// reader must make of it (values written by hand too). The lines a bank's own
// tests also build are in apoio_retorno240.h. The occurrence maps, reasons,
// refusals and the bank's own cases stay in each bank's file.
#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio_retorno240.h"
#include "tests/boleto/banks/apoio_reuso240.h"
#include "tests/boleto/banks/apoio_tabela_retorno.h"
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using retornos240::Campos;
using namespace tabelaretorno;

namespace {

// A row: the bank, the lines of its file, what the reader must give of the
// file (QDate(): no date), and of each title in order.
struct CasoRetorno {
    const char16_t* banco;
    std::vector<Campos> linhas;
    Arquivo arquivo;
    std::vector<Lido> titulos;
};

using namespace retornos240;

// Banco do Brasil (001): a payment with every amount of T and U; a segment
// the reader does not take (Y); a refused entry of a company's title with
// reasons at 214-223, a due date of zeros and a credit date of blanks; a
// confirmed entry with no segment U after it.
CasoRetorno banco001()
{
    return {u"001",
            {cabecalho001(),
             lote001(),
             segmentoT001(u"06", u"1001") + Campos{{74, u"10032024"},
                                                   {82, u"000000000123457"},
                                                   {106, u"ALUGUEL 1"},
                                                   {133, u"1"},
                                                   {134, u"000012345678901"},
                                                   {149, u"JOSE DA SILVA ARAUJO"},
                                                   {199, u"000000000000250"}},
             segmentoUSemValores(u"001") + Campos{{18, u"000000000000050"},
                                                  {33, u"000000000000100"},
                                                  {48, u"000000000000200"},
                                                  {63, u"000000000000012"},
                                                  {78, u"000000000123507"},
                                                  {108, u"000000000000030"},
                                                  {123, u"000000000000040"},
                                                  {138, u"11032024"},
                                                  {146, u"12032024"}},
             {{1, u"00100013"}, {14, u"Y"}},
             segmentoT001(u"03", u"1002") + Campos{{74, u"00000000"},
                                                   {82, u"000000000005000"},
                                                   {133, u"2"},
                                                   {134, u"098765432000110"},
                                                   {149, u"CONDOMINIO YPE"},
                                                   {214, u"A1B2C3D4E5"}},
             segmentoUSemValores(u"001") + Campos{{138, u"00000000"}, {146, u"        "}},
             segmentoT001(u"02", u"1003") + Campos{{82, u"000000000000700"}},
             {{1, u"00100015"}},
             {{1, u"00199999"}}},
            {.dataArquivo = QDate(2024, 3, 6), .numeroArquivo = 42},
            {{.cedente = u"IMOBILIARIA CONCEICAO LTDA",
              .tipoInscricao = tiPessoaJuridica,
              .cnpj = u"12345678000190",
              .codigoCedente = u"0000000000004567",
              .agencia = u"00123",
              .digitoAgencia = u"4",
              .conta = u"000000098765",
              .digitoConta = u"0",
              .seuNumeroSemBrancos = u"ALUGUEL 1",
              .nossoNumero = u"1001",
              .ocorrencia = u"06",
              .tipo = toRetornoLiquidado,
              .dataOcorrencia = QDate(2024, 3, 11),
              .dataCredito = QDate(2024, 3, 12),
              .vencimento = QDate(2024, 3, 10),
              .documento = 123457,
              .despesaCobranca = 250,
              .outrasDespesas = 30,
              .iof = 12,
              .abatimento = 200,
              .desconto = 100,
              .recebido = 123507, // segment U, 78-92
              .moraJuros = 50,
              .outrosCreditos = 40,
              .sacado = u"JOSE DA SILVA ARAUJO",
              .cpfSacado = u"00012345678901", // 134-148 without the width's leading zero
              .tipoInscricaoSacado = tiPessoaFisica},
             {.nossoNumero = u"1002",
              .tipo = toRetornoRegistroRecusado,
              .dataOcorrencia = QDate(),
              .dataCredito = QDate(), // blanks
              .vencimento = QDate(),  // zeros
              .motivo = u"A1B2C3D4E5",
              .cpfSacado = u"98765432000110",
              .tipoInscricaoSacado = tiPessoaJuridica},
             {.tipo = toRetornoRegistroConfirmado, .dataOcorrencia = QDate(), .documento = 700, .recebido = 0}}};
}

// Santander (033): a payment with reason 03, its segment U with every amount;
// the file's date is a date and time (midnight).
CasoRetorno banco033()
{
    return {u"033",
            {cabecalho033(), lote033(), segmentoT033(), segmentoU033(), {{1, u"03300015"}}, {{1, u"03399999"}}},
            {.dataHoraArquivo = QDateTime(QDate(2024, 3, 18), QTime(0, 0)), .numeroArquivo = 42},
            {{.cedente = u"IMOBILIARIA CONCEICAO LTDA",
              .tipoInscricao = tiPessoaJuridica,
              .cnpj = u"12345678000190",
              .agencia = u"0123",
              .digitoAgencia = u"4",
              .conta = u"000098765",
              .digitoConta = u"0",
              .seuNumero = u"ALUGUEL 1",
              .nossoNumero = u"0000000001001",
              .ocorrencia = u"06",
              .descricaoOcorrencia = u"06-Liquidação",
              .tipo = toRetornoLiquidado,
              .dataOcorrencia = QDate(2024, 3, 15),
              .dataBaixa = QDate(2024, 3, 18),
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
              .motivo = u"03",
              .descricaoMotivo = u"03-No próprio banco",
              .sacado = u"JOSE DA SILVA ARAUJO",
              .cpfSacado = u"00012345678901",
              .tipoInscricaoSacado = tiPessoaFisica}}};
}

// Caixa (104): the header names the beneficiary by its code (59-64) beside
// the agency, no account and no date nor number (zeros). A payment read with
// the modality at 40-41 and the number at 42-56; a refused entry (reason 08),
// a refused instruction (99) and a confirmed entry whose reason is not read.
CasoRetorno banco104()
{
    return {u"104",
            {cabecalho104(),
             lote104(),
             segmentoT104(u"06", u"000000000001001") + Campos{{59, u"00ALUGUEL 1"},
                                                              {74, u"10032024"},
                                                              {82, u"000000000123457"},
                                                              {133, u"1"},
                                                              {134, u"000012345678901"},
                                                              {149, u"JOSE DA SILVA ARAUJO"},
                                                              {199, u"000000000000250"}},
             segmentoUSemValores(u"104") +
                 Campos{{18, u"000000000000050"}, {78, u"000000000123507"}, {138, u"11032024"}, {146, u"12032024"}},
             segmentoT104(u"03", u"000000000001002") + Campos{{214, u"08"}},
             segmentoUSemValores(u"104"),
             segmentoT104(u"26", u"000000000001003") + Campos{{214, u"99"}},
             segmentoUSemValores(u"104"),
             segmentoT104(u"02", u"000000000001004") + Campos{{214, u"08"}},
             segmentoUSemValores(u"104"),
             {{1, u"10400015"}},
             {{1, u"10499999"}}},
            {.dataArquivo = QDate(), .numeroArquivo = 0},
            {{.cedente = u"IMOBILIARIA CONCEICAO LTDA",
              .codigoCedente = u"123456",
              .digitoCodigoCedente = u"",
              .agencia = u"00123",
              .digitoAgencia = u"4",
              .conta = u"",
              .digitoConta = u"",
              .seuNumero = u"00ALUGUEL 1",
              .nossoNumero = u"000000000001001",
              .ocorrencia = u"06",
              .tipo = toRetornoLiquidado,
              .dataOcorrencia = QDate(2024, 3, 11),
              .dataCredito = QDate(2024, 3, 12),
              .vencimento = QDate(2024, 3, 10),
              .documento = 123457,
              .despesaCobranca = 250,
              .recebido = 123507,
              .moraJuros = 50,
              .motivo = u"",
              .sacado = u"JOSE DA SILVA ARAUJO",
              .cpfSacado = u"00012345678901",
              .tipoInscricaoSacado = tiPessoaFisica},
             {.tipo = toRetornoRegistroRecusado, .motivo = u"08 - Nosso numero invalido"},
             {.tipo = toRetornoComandoRecusado, .motivo = u"99 - Outros motivos"},
             {.dataOcorrencia = QDate(), .motivo = u""}}};
}

// A bank that reuses the frame (990): the nosso número where its hook says
// (45-57); a batch header with only its kind and date; blank trailers.
CasoRetorno banco990()
{
    return {u"990",
            {{{1, u"99000000"}, {73, u"REUSO"}, {143, u"2"}},
             {{9, u"T01"}, {192, u"01022024"}},
             {{1, u"99000013"}, {14, u"T"}, {16, u"02"}, {45, u"0000000001001"}, {82, u"000000000000010"}},
             {},
             {}},
            {.dataArquivo = QDate(2024, 2, 1)},
            {{.cedente = u"REUSO", .nossoNumero = u"0000000001001"}}};
}

} // namespace

TEST(PosicoesRetorno240, CabecalhoESegmentosTEUDeCadaBanco)
{
    // The bank that reuses the frame is registered while the table runs.
    const reuso240::BancoReuso reuso;
    const RegistroTemporarioBanco registro(reuso);
    for (const CasoRetorno& c : {banco001(), banco033(), banco104(), banco990()}) {
        const QString codigo = QString::fromUtf16(c.banco);
        SCOPED_TRACE(codigo.toStdString());
        const TBancoBase* banco = ProcurarBanco(codigo);
        ASSERT_NE(banco, nullptr);
        QStringList linhas;
        for (const Campos& l : c.linhas)
            linhas << linha(l);
        TRemessa r;
        r.NomeArquivo = QStringLiteral("RET.TXT");
        r.LayoutArquivo = laCNAB400; // the reader says which layout it read
        ASSERT_TRUE(banco->LerRetorno(r, linhas));
        EXPECT_EQ(r.LayoutArquivo, laCNAB240);
        conferirArquivo(r, c.arquivo);
        ASSERT_EQ(r.Titulos.Count(), int(c.titulos.size()));
        for (int i = 0; i < r.Titulos.Count(); ++i) {
            SCOPED_TRACE("título " + std::to_string(i + 1));
            conferirTitulo(r.Titulos.Titulo(i), c.titulos[std::size_t(i)], codigo);
        }
    }
}
