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
#include "tests/boleto/motor/impressao_qt.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using retornos240::Campos;

namespace {

// What the reader must give of a title; nullptr / nullopt: not checked for
// that bank. A date expected as QDate() means "no date".
struct Lido {
    std::optional<TTipoInscricao> tipoInscricao;
    const char16_t* cnpj = nullptr;
    const char16_t* codigoCedente = nullptr;
    const char16_t* digitoCodigoCedente = nullptr;
    const char16_t* agencia = nullptr;
    const char16_t* digitoAgencia = nullptr;
    const char16_t* conta = nullptr;
    const char16_t* digitoConta = nullptr;
    const char16_t* cedente = nullptr;
    const char16_t* ocorrencia = nullptr;
    const char16_t* descricaoOcorrencia = nullptr;
    std::optional<TTipoOcorrencia> tipo;
    const char16_t* nossoNumero = nullptr;
    const char16_t* seuNumero = nullptr;
    const char16_t* seuNumeroSemBrancos = nullptr; // without the blanks around it
    std::optional<QDate> vencimento;
    std::optional<TTipoInscricao> tipoInscricaoSacado;
    const char16_t* cpfSacado = nullptr;
    const char16_t* sacado = nullptr;
    // Amounts in centavos.
    std::optional<qint64> documento, despesaCobranca, moraJuros, desconto, abatimento, iof, recebido, outrasDespesas,
        outrosCreditos;
    std::optional<QDate> dataOcorrencia, dataCredito, dataBaixa;
    const char16_t* motivo = nullptr;
    const char16_t* descricaoMotivo = nullptr;
};

// A row: the bank, the lines of its file, what the reader must give of the
// file (QDate(): no date), and of each title in order.
struct CasoRetorno {
    const char16_t* banco;
    std::vector<Campos> linhas;
    std::optional<QDate> dataArquivo;
    std::optional<QDateTime> dataHoraArquivo;
    std::optional<int> numeroArquivo;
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
            QDate(2024, 3, 6),
            std::nullopt,
            42,
            {{.tipoInscricao = tiPessoaJuridica,
              .cnpj = u"12345678000190",
              .codigoCedente = u"0000000000004567",
              .agencia = u"00123",
              .digitoAgencia = u"4",
              .conta = u"000000098765",
              .digitoConta = u"0",
              .cedente = u"IMOBILIARIA CONCEICAO LTDA",
              .ocorrencia = u"06",
              .tipo = toRetornoLiquidado,
              .nossoNumero = u"1001",
              .seuNumeroSemBrancos = u"ALUGUEL 1",
              .vencimento = QDate(2024, 3, 10),
              .tipoInscricaoSacado = tiPessoaFisica,
              .cpfSacado = u"00012345678901", // 134-148 without the width's leading zero
              .sacado = u"JOSE DA SILVA ARAUJO",
              .documento = 123457,
              .despesaCobranca = 250,
              .moraJuros = 50,
              .desconto = 100,
              .abatimento = 200,
              .iof = 12,
              .recebido = 123507, // segment U, 78-92
              .outrasDespesas = 30,
              .outrosCreditos = 40,
              .dataOcorrencia = QDate(2024, 3, 11),
              .dataCredito = QDate(2024, 3, 12)},
             {.tipo = toRetornoRegistroRecusado,
              .nossoNumero = u"1002",
              .vencimento = QDate(), // zeros
              .tipoInscricaoSacado = tiPessoaJuridica,
              .cpfSacado = u"98765432000110",
              .dataOcorrencia = QDate(),
              .dataCredito = QDate(), // blanks
              .motivo = u"A1B2C3D4E5"},
             {.tipo = toRetornoRegistroConfirmado, .documento = 700, .recebido = 0, .dataOcorrencia = QDate()}}};
}

// Santander (033): a payment with reason 03, its segment U with every amount;
// the file's date is a date and time (midnight).
CasoRetorno banco033()
{
    return {u"033",
            {cabecalho033(), lote033(), segmentoT033(), segmentoU033(), {{1, u"03300015"}}, {{1, u"03399999"}}},
            std::nullopt,
            QDateTime(QDate(2024, 3, 18), QTime(0, 0)),
            42,
            {{.tipoInscricao = tiPessoaJuridica,
              .cnpj = u"12345678000190",
              .agencia = u"0123",
              .digitoAgencia = u"4",
              .conta = u"000098765",
              .digitoConta = u"0",
              .cedente = u"IMOBILIARIA CONCEICAO LTDA",
              .ocorrencia = u"06",
              .descricaoOcorrencia = u"06-Liquidação",
              .tipo = toRetornoLiquidado,
              .nossoNumero = u"0000000001001",
              .seuNumero = u"ALUGUEL 1",
              .vencimento = QDate(2024, 3, 10),
              .tipoInscricaoSacado = tiPessoaFisica,
              .cpfSacado = u"00012345678901",
              .sacado = u"JOSE DA SILVA ARAUJO",
              .documento = 123457,
              .despesaCobranca = 250,
              .moraJuros = 1544,
              .desconto = 14,
              .abatimento = 13,
              .iof = 12,
              .recebido = 125001,
              .outrasDespesas = 11,
              .outrosCreditos = 15,
              .dataOcorrencia = QDate(2024, 3, 15),
              .dataCredito = QDate(2024, 3, 18),
              .dataBaixa = QDate(2024, 3, 18),
              .motivo = u"03",
              .descricaoMotivo = u"03-No próprio banco"}}};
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
            QDate(),
            std::nullopt,
            0,
            {{.codigoCedente = u"123456",
              .digitoCodigoCedente = u"",
              .agencia = u"00123",
              .digitoAgencia = u"4",
              .conta = u"",
              .digitoConta = u"",
              .cedente = u"IMOBILIARIA CONCEICAO LTDA",
              .ocorrencia = u"06",
              .tipo = toRetornoLiquidado,
              .nossoNumero = u"000000000001001",
              .seuNumero = u"00ALUGUEL 1",
              .vencimento = QDate(2024, 3, 10),
              .tipoInscricaoSacado = tiPessoaFisica,
              .cpfSacado = u"00012345678901",
              .sacado = u"JOSE DA SILVA ARAUJO",
              .documento = 123457,
              .despesaCobranca = 250,
              .moraJuros = 50,
              .recebido = 123507,
              .dataOcorrencia = QDate(2024, 3, 11),
              .dataCredito = QDate(2024, 3, 12),
              .motivo = u""},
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
            QDate(2024, 2, 1),
            std::nullopt,
            std::nullopt,
            {{.cedente = u"REUSO", .nossoNumero = u"0000000001001"}}};
}

void texto(const QString& lido, const char16_t* esperado, const char* campo)
{
    if (esperado) {
        EXPECT_EQ(lido, QString::fromUtf16(esperado)) << campo;
    }
}

template<typename T, typename U>
void valor(const T& lido, const std::optional<U>& esperado, const char* campo)
{
    if (esperado) {
        EXPECT_EQ(lido, *esperado) << campo;
    }
}

void data(const QDate& lida, const std::optional<QDate>& esperada, const char* campo)
{
    if (!esperada)
        return;
    if (esperada->isValid()) {
        EXPECT_EQ(lida, *esperada) << campo;
    } else {
        EXPECT_FALSE(lida.isValid()) << campo << ": " << lida.toString(Qt::ISODate).toStdString();
    }
}

void centavos(const Currency& lido, const std::optional<qint64>& esperado, const char* campo)
{
    if (esperado) {
        EXPECT_EQ(lido, Currency::fromCentavos(*esperado)) << campo;
    }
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
        data(r.DataArquivo.date(), c.dataArquivo, "data do arquivo");
        valor(r.DataArquivo, c.dataHoraArquivo, "data e hora do arquivo");
        valor(r.NumeroArquivo, c.numeroArquivo, "número do arquivo");
        ASSERT_EQ(r.Titulos.Count(), int(c.titulos.size()));
        for (int i = 0; i < r.Titulos.Count(); ++i) {
            SCOPED_TRACE("título " + std::to_string(i + 1));
            const TTitulo& t = r.Titulos.Titulo(i);
            const Lido& e = c.titulos[std::size_t(i)];
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), codigo);
            valor(t.Cedente.TipoInscricao, e.tipoInscricao, "tipo de inscrição");
            texto(t.Cedente.NumeroCPFCGC, e.cnpj, "CPF/CNPJ");
            texto(t.Cedente.CodigoCedente, e.codigoCedente, "código do cedente");
            texto(t.Cedente.DigitoCodigoCedente, e.digitoCodigoCedente, "dígito do código do cedente");
            texto(t.Cedente.ContaBancaria.CodigoAgencia, e.agencia, "agência");
            texto(t.Cedente.ContaBancaria.DigitoAgencia, e.digitoAgencia, "dígito da agência");
            texto(t.Cedente.ContaBancaria.NumeroConta, e.conta, "conta");
            texto(t.Cedente.ContaBancaria.DigitoConta, e.digitoConta, "dígito da conta");
            texto(t.Cedente.Nome, e.cedente, "cedente");
            texto(t.OcorrenciaOriginal, e.ocorrencia, "ocorrência");
            texto(t.DescricaoOcorrenciaOriginal, e.descricaoOcorrencia, "descrição da ocorrência");
            valor(t.TipoOcorrencia, e.tipo, "tipo da ocorrência");
            texto(t.NossoNumero, e.nossoNumero, "nosso número");
            texto(t.SeuNumero, e.seuNumero, "seu número");
            texto(t.SeuNumero.trimmed(), e.seuNumeroSemBrancos, "seu número");
            data(t.DataVencimento, e.vencimento, "vencimento");
            valor(t.Sacado.TipoInscricao, e.tipoInscricaoSacado, "tipo de inscrição do sacado");
            texto(t.Sacado.NumeroCPFCGC, e.cpfSacado, "CPF/CNPJ do sacado");
            texto(t.Sacado.Nome, e.sacado, "sacado");
            centavos(t.ValorDocumento, e.documento, "valor do documento");
            centavos(t.ValorDespesaCobranca, e.despesaCobranca, "despesa de cobrança");
            centavos(t.ValorMoraJuros, e.moraJuros, "juros de mora");
            centavos(t.ValorDesconto, e.desconto, "desconto");
            centavos(t.ValorAbatimento, e.abatimento, "abatimento");
            centavos(t.ValorIOF, e.iof, "IOF");
            centavos(t.ValorRecebido, e.recebido, "valor recebido");
            centavos(t.ValorOutrasDespesas, e.outrasDespesas, "outras despesas");
            centavos(t.ValorOutrosCreditos, e.outrosCreditos, "outros créditos");
            data(t.DataOcorrencia, e.dataOcorrencia, "data da ocorrência");
            data(t.DataCredito, e.dataCredito, "data do crédito");
            data(t.DataBaixa, e.dataBaixa, "data da baixa");
            texto(t.MotivoRejeicaoComando, e.motivo, "motivo");
            texto(t.DescricaoMotivoRejeicaoComando, e.descricaoMotivo, "descrição do motivo");
        }
    }
}
