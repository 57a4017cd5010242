// The text report of a file and its titles (MontarRelatorio).
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/motor/banco_exemplo.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <gtest/gtest.h>

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

class Relatorio : public ::testing::Test {
protected:
    TBancoExemplo exemplo;
    RegistroTemporarioBanco registro{exemplo};
};

TEST_F(Relatorio, ArquivoETitulos)
{
    TRemessa r;
    r.NomeArquivo = QStringLiteral("/tmp/retorno.ret");
    r.NumeroArquivo = 12;
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15));
    r.LayoutArquivo = laCNAB400;
    r.TipoMovimento = tmRetorno;

    TTitulo t = tituloDeTeste(1);
    t.TipoOcorrencia = toRetornoLiquidado;
    t.MotivoRejeicaoComando = QStringLiteral("  ");
    t.DataOcorrencia = QDate(2024, 3, 11);
    t.DataCredito = QDate(2024, 3, 12);
    t.ValorDespesaCobranca = Currency::fromCentavos(250);
    t.ValorAbatimento = Currency::fromCentavos(1000);
    t.ValorDesconto = Currency::fromCentavos(100);
    t.DataDesconto = QDate(2024, 3, 5);
    t.ValorMoraJuros = Currency::fromCentavos(33);
    t.ValorIOF = Currency::fromCentavos(10);
    t.ValorOutrasDespesas = Currency::fromCentavos(7);
    t.DataProtesto = QDate(2024, 3, 20);
    t.Instrucoes << QStringLiteral("Linha 1") << QStringLiteral("Linha 2");
    r.Titulos.AdicionarCopia(t);

    TTitulo t2;
    t2.TipoOcorrencia = toRemessaAlterarNumeroControle;
    t2.Sacado.Nome = QStringLiteral("Maria");
    t2.Sacado.TipoInscricao = tiOutro;
    t2.Sacado.NumeroCPFCGC = QStringLiteral("ABC");
    t2.ValorMoraJuros = Currency::fromCentavos(45);
    t2.DataMoraJuros = QDate(2024, 4, 1);
    t2.ValorDesconto = Currency::fromCentavos(20);
    t2.ValorOutrosCreditos = Currency::fromCentavos(123456);
    r.Titulos.AdicionarCopia(t2);

    const QStringList esperado{
        QString(80, u'='),
        QString(),
        u8("Nome do arquivo  : /tmp/retorno.ret"),
        u8("Número do arquivo: 12"),
        u8("Data do arquivo  : 05/03/2024 14:30:15"),
        u8("Layout do arquivo: CNAB400"),
        u8("Tipo de movimento: Retorno"),
        QString(),
        QString(80, u'='),
        QString(),
        u8("Tipo ocorrência  : O título foi liquidado"),
        u8("Seu número       : ALUGUEL 1"),
        u8("Nosso número     : 1001-7"),
        u8("Carteira         : 17"),
        u8("Número documento : 501"),
        u8("Data documento   : 01/03/2024"),
        u8("Data vencimento  : 10/03/2024"),
        u8("Data ocorrência  : 11/03/2024"),
        u8("Data crédito     : 12/03/2024"),
        u8("Valor documento  : 1.234,57"),
        u8("Despesa cobrança : 2,50"),
        u8("Valor abatimento : 10,00"),
        u8("Desconto até     : 05/03/2024"),
        u8("Vr. desconto/dia : 1,00"),
        u8("Valor mora/juros : 0,33"),
        u8("Valor IOF        : 0,10"),
        u8("Valor do crédito : 1.221,33"),
        u8("Protestar em     : 20/03/2024"),
        u8("CEDENTE"),
        u8(" Nome / CNPJ     : Imobiliária Conceição Ltda / 12.345.678/0001-90"),
        u8(" Banco/Ag./Conta : 900-8 - BANCO EXEMPLO / 0123 / 98765-0"),
        u8(" Código cedente  : 4567-8"),
        u8("SACADO"),
        u8(" Nome / CPF      : José da Silva Araújo /    .123.456.789-01"),
        u8(" Endereço        : Rua das Acácias 120 apto 3 - Centro - São Paulo - SP - 01310-100"),
        u8("<INSTRUÇÕES>     :"),
        u8("Linha 1\r\nLinha 2"),
        QString(),
        QString(80, u'-'),
        QString(),
        u8("Tipo ocorrência  : Outra ocorrência não identificada"),
        u8("Valor documento  : 0,00"),
        u8("Valor desconto   : 0,20"),
        u8("Juros a partir de: 01/04/2024"),
        u8("Valor juros/dia  : 0,45"),
        u8("Outros acréscimos: 1.234,56"),
        u8("CEDENTE"),
        u8(" Nome / CPF      :  /    .   .   .   -  "),
        u8("SACADO"),
        u8(" Nome / Inscrição: Maria / ABC"),
        QString(),
        QString(80, u'-'),
    };
    const QStringList obtido = r.MontarRelatorio();
    EXPECT_EQ(obtido, esperado);
    for (qsizetype i = 0; i < std::min(obtido.size(), esperado.size()); ++i)
        EXPECT_EQ(obtido[i], esperado[i]) << "linha " << i;
}

TEST_F(Relatorio, CabecalhoPorLayoutEMovimento)
{
    TRemessa r;
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(0, 0)); // midnight: date only
    struct {
        TLayoutArquivo layout;
        TTipoMovimento mov;
        const char* l;
        const char* m;
    } casos[] = {
        {laCNAB240, tmRemessa, "CNAB240", "Remessa"},
        {laCNAB400, tmRemessaTeste, "CNAB400", "Remessa - Teste"},
        {laOutro, tmRetornoTeste, "Outro", "Retorno - Teste"},
        {laOutro, tmOutro, "Outro", "Outro"},
    };
    for (const auto& c : casos) {
        r.LayoutArquivo = c.layout;
        r.TipoMovimento = c.mov;
        const QStringList l = r.MontarRelatorio();
        ASSERT_EQ(l.size(), 9);
        EXPECT_EQ(l[4], u8("Data do arquivo  : 05/03/2024"));
        EXPECT_EQ(l[5], u8("Layout do arquivo: ") + u8(c.l));
        EXPECT_EQ(l[6], u8("Tipo de movimento: ") + u8(c.m));
    }
}

TEST(TextoTipoOcorrencia, MembrosSemTextoProprio)
{
    EXPECT_EQ(TextoTipoOcorrencia(toRemessaAlterarNumeroControle), u8("Outra ocorrência não identificada"));
    EXPECT_EQ(TextoTipoOcorrencia(toRetornoAcertoDepositaria), u8("Outra ocorrência não identificada"));
    EXPECT_EQ(TextoTipoOcorrencia(toRetornoLiquidadoPorConta), u8("Outra ocorrência não identificada"));
    EXPECT_EQ(TextoTipoOcorrencia(toRetornoOutrasOcorrencias), u8("Outra ocorrência de retorno"));
    EXPECT_EQ(TextoTipoOcorrencia(toRetornoRecebimentoInstrucaoDispensarJuros),
              u8("Recebimento de instrucão para dispensar juros"));
}

} // namespace
