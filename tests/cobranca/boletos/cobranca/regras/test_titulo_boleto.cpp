// The engine title of a slip row: every property the fill sets, what a
// remittance fills differently, the kind names of the account's Especie, the
// payer types, what stays from the previous fill, refusals of account data the
// bank cannot use, and the rows read from the database on both backends.
#include "cobranca/boletos/titulo_boleto_regras.h"
#include "platform/db/table.h"
#include "tests/cobranca/boletos/cobranca/regras/boletos_teste.h"

#include <gtest/gtest.h>

using namespace boletos;

namespace {

const QDate hoje(2025, 6, 30);

TEST(TituloBoleto, PreencheCadaPropriedadeDaLinhaContaEmpresaEPagador)
{
    TTitulo t = tituloInicial();
    const QString erro = preencherTitulo(t, boletoteste::boleto(), boletoteste::conta341(), boletoteste::empresa(),
                                         boletoteste::pagador(), hoje);
    ASSERT_EQ(erro, QString());

    EXPECT_EQ(t.Cedente.CodigoCedente, u"12345");
    EXPECT_EQ(t.Cedente.Nome, u"Imobiliária Conceição Ltda");
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, u"6");
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, u"12.345.678/0001-90"); // as typed
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);       // untouched outside a remittance
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, u"0057");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, u"1");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, u"12345");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, u"6");
    EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, QString()); // not Banco do Brasil
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"341");
    EXPECT_EQ(t.Cedente.Endereco.Rua, u"Av. Brasil, 100");
    EXPECT_EQ(t.Cedente.Endereco.Bairro, u"Centro");
    EXPECT_EQ(t.Cedente.Endereco.Cidade, u"Campinas");
    EXPECT_EQ(QString(t.Cedente.Endereco.Estado), u"SP");

    EXPECT_EQ(t.Sacado.Nome, u"José da Silva Araújo");
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, u"12345678909");
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.Endereco.Rua, u"Rua das Acácias, 12");
    EXPECT_EQ(t.Sacado.Endereco.Bairro, u"Jardim");
    EXPECT_EQ(t.Sacado.Endereco.Cidade, u"São Paulo");
    EXPECT_EQ(t.Sacado.Endereco.EMail, u"jose@example.com");
    EXPECT_EQ(QString(t.Sacado.Endereco.CEP), u"01310100");
    EXPECT_EQ(QString(t.Sacado.Endereco.Estado), u"SP");

    EXPECT_EQ(t.EspecieDocumento, edAluguel);
    EXPECT_EQ(t.DataProcessamento, hoje);
    EXPECT_EQ(t.DataDocumento, QDate(2025, 6, 1));
    EXPECT_EQ(t.DataVencimento, QDate(2025, 7, 10));
    EXPECT_EQ(t.ValorDocumento, Currency::fromCentavos(103000));
    EXPECT_EQ(t.Instrucoes, QStringList{QStringLiteral("Não receber após 30 dias\rAluguel: 1.000,00")});
    EXPECT_EQ(t.NossoNumero, u"1234");
    EXPECT_EQ(t.NumeroDocumento, u"77");
    EXPECT_EQ(t.SeuNumero, u"77");
    EXPECT_EQ(t.Carteira, u"109");
    EXPECT_EQ(t.LocalPagamento, u"Pagável em qualquer banco");
    // The title is one the bank can print: its barcode is made.
    EXPECT_EQ(t.MontarCodigoBarras().Codigo.size(), 44);
}

TEST(TituloBoleto, RemessaUsaADataDoBoletoCpfCnpjLimpoEInscricaoDaConta)
{
    TTitulo t = tituloInicial();
    t.EspecieDocumento = edFatura; // left by a previous operation
    t.LocalPagamento = QStringLiteral("anterior");
    ContaBoleto c = boletoteste::conta341();
    c.inscricao = QStringLiteral("Pessoa Jurídica");
    ASSERT_EQ(preencherTitulo(t, boletoteste::boleto(), c, boletoteste::empresa(), boletoteste::pagador(), hoje,
                              Uso::Remessa),
              QString());
    // The slip's issue date, as the slip printed it, not the day of the file.
    EXPECT_EQ(t.DataDocumento, QDate(2025, 6, 1));
    EXPECT_EQ(t.DataProcessamento, hoje);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, u"12345678000190");
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.EspecieDocumento, edFatura);
    EXPECT_EQ(t.LocalPagamento, u"anterior");

    c.inscricao = QStringLiteral("Pessoa Física");
    ASSERT_EQ(preencherTitulo(t, boletoteste::boleto(), c, boletoteste::empresa(), boletoteste::pagador(), hoje,
                              Uso::Remessa),
              QString());
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
    c.inscricao = QStringLiteral("Outra");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    ASSERT_EQ(preencherTitulo(t, boletoteste::boleto(), c, boletoteste::empresa(), boletoteste::pagador(), hoje,
                              Uso::Remessa),
              QString());
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica); // unchanged

    // A slip saved without an issue date goes out dated today.
    LinhaBoleto semData = boletoteste::boleto();
    semData.data = QDate();
    ASSERT_EQ(preencherTitulo(t, semData, c, boletoteste::empresa(), boletoteste::pagador(), hoje, Uso::Remessa),
              QString());
    EXPECT_EQ(t.DataDocumento, hoje);
}

TEST(TituloBoleto, EspecieDaContaPorNomeOuMantemAAnterior)
{
    const struct {
        const char16_t* nome;
        std::optional<TEspecieDocumento> especie;
    } casos[] = {
        {u"Aluguel", edAluguel},
        {u"Apólice Seguro", edApoliceSeguro},
        {u"Cheque", edCheque},
        {u"Contrato", edContrato},
        {u"Contribuição Confederativa", edContribuicaoConfederativa},
        {u"Cosseguros", edCosseguros},
        {u"Dívida Ativa Estado", edDividaAtivaEstado},
        {u"Dívida Ativa Município", edDividaAtivaMunicipio},
        {u"Dívida Ativa União", edDividaAtivaUniao},
        {u"Duplicata Mercantil", edDuplicataMercantil},
        {u"Duplicata Mercantil Indicação", edDuplicataMercantilIndicacao},
        {u"Duplicata Rural", edDuplicataRural},
        {u"Duplicata Serviço", edDuplicataServico},
        {u"Duplicata Serviço Indicação", edDuplicataServicoIndicacao},
        {u"Fatura", edFatura},
        {u"Letra Câmbio", edLetraCambio},
        {u"Mensalidade Escolar", edMensalidadeEscolar},
        {u"Nota Crédito Comercial", edNotaCreditoComercial},
        {u"Nota Crédito Exportação", edNotaCreditoExportacao},
        {u"Nota Crédito Industrial", edNotaCreditoIndustrial},
        {u"Nota Crédito Rural", edNotaCreditoRural},
        {u"Nota Débito", edNotaDebito},
        {u"Nota Promissória", edNotaPromissoria},
        {u"Nota Promissória Rural", edNotaPromissoriaRural},
        {u"Nota Seguro", edNotaSeguro},
        {u"Outros", edOutros},
        {u"Parcela Consórcio", edParcelaConsorcio},
        {u"Recibo", edRecibo},
        {u"Triplicata Mercantil", edTriplicataMercantil},
        {u"Triplicata Serviço", edTriplicataServico},
        // Accounts saved with the list's older spelling keep their kind.
        {u"Divida Ativa Estado", edDividaAtivaEstado},
        {u"Divida Ativa Municipio", edDividaAtivaMunicipio},
        {u"Divida Ativa União", edDividaAtivaUniao},
        {u"Duplicata Servico", edDuplicataServico},
        {u"Duplicata Servico Indicação", edDuplicataServicoIndicacao},
        {u"Warrant", std::nullopt},
        {u"aluguel", std::nullopt}, // the letter case is compared exactly
        {u"", std::nullopt},
    };
    for (const auto& c : casos) {
        const QString nome = QString::fromUtf16(c.nome);
        EXPECT_EQ(especiePorNome(nome), c.especie) << nome.toStdString();
        TTitulo t = tituloInicial();
        ContaBoleto conta = boletoteste::conta341();
        conta.especie = nome;
        ASSERT_EQ(
            preencherTitulo(t, boletoteste::boleto(), conta, boletoteste::empresa(), boletoteste::pagador(), hoje),
            QString());
        // Unknown names keep the kind the title had: edRecibo after start.
        EXPECT_EQ(t.EspecieDocumento, c.especie.value_or(edRecibo)) << nome.toStdString();
    }
}

TEST(TituloBoleto, TipoDoPagadorPorPessoaOuMantemOAnterior)
{
    const struct {
        const char* pessoa;
        TTipoInscricao antes, depois;
    } casos[] = {
        {"0: Física", tiPessoaJuridica, tiPessoaFisica}, {"1: Jurídica", tiPessoaFisica, tiPessoaJuridica},
        {"", tiPessoaJuridica, tiPessoaJuridica},        {"Física", tiPessoaJuridica, tiPessoaJuridica},
        {"2: Outro", tiPessoaFisica, tiPessoaFisica},
    };
    for (const auto& c : casos) {
        TTitulo t = tituloInicial();
        t.Sacado.TipoInscricao = c.antes;
        PagadorBoleto p = boletoteste::pagador();
        p.pessoa = QString::fromUtf8(c.pessoa);
        ASSERT_EQ(preencherTitulo(t, boletoteste::boleto(), boletoteste::conta341(), boletoteste::empresa(), p, hoje),
                  QString());
        EXPECT_EQ(t.Sacado.TipoInscricao, c.depois) << c.pessoa;
    }
}

TEST(TituloBoleto, ConvenioSoParaBancoDoBrasil)
{
    TTitulo t = tituloInicial();
    t.Cedente.ContaBancaria.Convenio = QStringLiteral("999");
    ContaBoleto c = boletoteste::conta341();
    c.convenio = QStringLiteral("1234567");
    ASSERT_EQ(preencherTitulo(t, boletoteste::boleto(), c, boletoteste::empresa(), boletoteste::pagador(), hoje),
              QString());
    EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, u"999");

    ASSERT_EQ(preencherTitulo(t, boletoteste::boleto(), boletoteste::conta001(), boletoteste::empresa(),
                              boletoteste::pagador(), hoje),
              QString());
    EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, u"1234567");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"001");
}

TEST(TituloBoleto, ContaQueOBancoNaoAceitaDaUmMotivo)
{
    TTitulo t = tituloInicial();
    ContaBoleto c = boletoteste::conta341();
    c.bancoNumero = QStringLiteral("999");
    EXPECT_EQ(preencherTitulo(t, boletoteste::boleto(), c, boletoteste::empresa(), boletoteste::pagador(), hoje)
                  .contains(u"999"),
              true);

    // Banco do Brasil refuses an agreement of more than 7 digits.
    c = boletoteste::conta001();
    c.convenio = QStringLiteral("123456789");
    const QString motivo =
        preencherTitulo(t, boletoteste::boleto(), c, boletoteste::empresa(), boletoteste::pagador(), hoje);
    EXPECT_FALSE(motivo.isEmpty());
    EXPECT_TRUE(motivo.contains(u"123456789")) << motivo.toStdString();
    EXPECT_EQ(
        mensagemDadosIncompativeis(),
        u"Erro ao gerar o boleto.  Os dados informados sobre o banco nas configurações do Nivo são incompatíveis");
}

TEST(TituloBoleto, NumerosComoTexto)
{
    EXPECT_EQ(numeroComoTexto(0), u"0");
    EXPECT_EQ(numeroComoTexto(1234), u"1234");
    EXPECT_EQ(numeroComoTexto(12345678901234.0), u"12345678901234");
}

template <typename B>
class TituloBanco : public regrasteste::RegrasTeste<B> {};
TYPED_TEST_SUITE(TituloBanco, regrasteste::Backends, regrasteste::NomesBackends);

TYPED_TEST(TituloBanco, LeContaEmpresaEPagadorPelasChavesDoBoleto)
{
    db::Database& banco = this->banco();
    boletoteste::gravarEmpresa(banco);
    const int conta = boletoteste::gravarConta(banco, boletoteste::conta341());
    const int pagador = boletoteste::gravarPagador(banco, boletoteste::pagador());
    const int outro = boletoteste::gravarPagador(banco, [] {
        PagadorBoleto p = boletoteste::pagador();
        p.nome = QStringLiteral("Outra Pessoa");
        p.pessoa = QStringLiteral("1: Jurídica");
        return p;
    }());
    ASSERT_NE(pagador, outro);
    const qint64 codigo =
        boletoteste::gravarBoleto(banco, conta, outro, 1234, 77, Currency::fromCentavos(103000), QDate(2025, 7, 10));

    db::Table& tb = *this->dm->TblBoletos;
    tb.refresh();
    ASSERT_TRUE(tb.locate(campos::Boletos::Codigo, codigo));
    const LinhaBoleto linha = linhaBoleto(tb);
    EXPECT_EQ(linha.codigo, codigo);
    EXPECT_DOUBLE_EQ(linha.nossoNumero, 1234);
    EXPECT_EQ(linha.valor, Currency::fromCentavos(103000));

    TTitulo t = tituloInicial();
    ASSERT_EQ(preencherTitulo(t, banco, linha, hoje), QString());
    EXPECT_EQ(t.Sacado.Nome, u"Outra Pessoa");
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"341");
    EXPECT_EQ(t.Cedente.Endereco.Cidade, u"Campinas");
    EXPECT_EQ(t.Carteira, u"109");
    EXPECT_EQ(t.NossoNumero, u"1234");
    EXPECT_EQ(t.DataVencimento, QDate(2025, 7, 10));

    // A payer or an account that is not there: the reason, and the title is not used.
    LinhaBoleto semPagador = linha;
    semPagador.sacado = 9999;
    EXPECT_TRUE(preencherTitulo(t, banco, semPagador, hoje).contains(u"9999"));
    LinhaBoleto semConta = linha;
    semConta.banco = 8888;
    EXPECT_TRUE(preencherTitulo(t, banco, semConta, hoje).contains(u"8888"));
}

} // namespace
