// Filling the slip from a title: every printed text, the bank's own slip texts,
// the bank-104 particulars, the instruction lines, and the refusals.
#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/preencher_layout.h"
#include "boleto/layout/saida_boleto.h"
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/erro_boleto.h"
#include "tests/boleto/layout/apoio_boleto.h"

#include <QtCore/QFile>

TEST_F(BoletoTeste, PreencheCadaTextoDoTitulo)
{
    TTitulo t = tituloCompleto(QStringLiteral("900"));
    t.PrintDialog = false;
    t.AceiteDocumento = adSim;
    TLayoutBoleto l;
    PreencherLayout(t, l);

    EXPECT_EQ(l.LayoutBoleto.Caption, QStringLiteral("Cobrança - BANCO EXEMPLO - Sacado: José da Silva Araújo"));
    EXPECT_FALSE(l.LayoutBoleto.PrintDialog);
    for (const LogoBanco* logo : {&l.imgBanco1, &l.imgBanco2, &l.imgBanco3}) {
        EXPECT_EQ(logo->Indice, 3);
        EXPECT_EQ(logo->Codigo, QStringLiteral("900"));
        EXPECT_EQ(logo->Nome, QStringLiteral("BANCO EXEMPLO"));
    }
    const QString numero = QStringLiteral("900-") + t.Cedente.ContaBancaria.Banco.Digito();
    const QString agencia = QStringLiteral("0123/00098765"); // the example bank's own text
    const QString nosso = QStringLiteral("17/00000001007-") + t.DigitoNossoNumero();
    const QString hoje = QStringLiteral("05/03/2024");
    const QString local = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");

    const std::vector<std::pair<const char*, std::vector<QString>>> esperado = {
        {"número do banco", {l.txtNumeroBanco1, l.txtNumeroBanco2, l.txtNumeroBanco3, numero}},
        {"local de pagamento", {l.txtLocalPagamento1, l.txtLocalPagamento3, local}},
        {"vencimento",
         {l.txtDataVencimento1, l.txtDataVencimento2, l.txtDataVencimento3, QStringLiteral("10/03/2024")}},
        {"data do documento", {l.txtDataDocumento2, l.txtDataDocumento3, QStringLiteral("01/03/2024")}},
        {"processamento (hoje)", {l.txtDataProcessamento1, l.txtDataProcessamento2, l.txtDataProcessamento3, hoje}},
        {"beneficiário",
         {l.txtNomeCedente1, l.txtNomeCedente2, l.txtNomeCedente3, QStringLiteral("IMOBILIÁRIA CONCEIÇÃO LTDA")}},
        {"agência/código", {l.txtCodigoCedente1, l.txtCodigoCedente2, l.txtCodigoCedente3, agencia}},
        {"CPF/CNPJ do beneficiário", {l.RLLabel10, l.RLLabel39, QStringLiteral("12345678000190")}},
        {"endereço do beneficiário", {l.RLLabel19, QStringLiteral("Av. Brasil, 1500 - Jardim América - São Paulo/SP")}},
        {"número do documento",
         {l.txtNumeroDocumento1, l.txtNumeroDocumento2, l.txtNumeroDocumento3, QStringLiteral("507")}},
        {"espécie doc.", {l.txtEspecieDoc2, l.txtEspecieDoc3, QStringLiteral("RC")}},
        {"aceite", {l.txtAceite2, l.txtAceite3, QStringLiteral("S")}},
        {"nosso número",
         {l.txtNossoNumero1, l.txtNossoNumero2, l.txtNossoNumero3, l.txtCodigoBaixa2, l.txtCodigoBaixa3, nosso}},
        {"uso do banco", {l.txtUsoBanco2, QStringLiteral("1.0.0")}},
        {"uso do banco (ficha)", {l.txtUsoBanco3, QString()}},
        {"carteira", {l.txtCarteira2, l.txtCarteira3, QStringLiteral("17")}},
        {"espécie", {l.txtEspecie1, l.txtEspecie2, l.txtEspecie3, QStringLiteral("R$")}},
        {"caixas vazias",
         {l.txtQuantidade2, l.txtQuantidade3, l.txtValorMoeda2, l.txtValorMoeda3, l.txtDesconto3, l.txtMoraMulta3,
          l.txtValorCobrado3, QString()}},
        {"valor do documento",
         {l.txtValorDocumento1, l.txtValorDocumento2, l.txtValorDocumento3, QStringLiteral("1.234,63")}},
        {"pagador", {l.txtNomeSacado1, l.txtNomeSacado2, l.txtNomeSacado3, QStringLiteral("JOSÉ DA SILVA ARAÚJO")}},
        {"documento do pagador", {l.txtCpfCnpjSacado2, l.txtCpfCnpjSacado3, QStringLiteral("CPF: 123.456.789-01")}},
        {"rua do pagador",
         {l.txtEnderecoSacado2, l.txtEnderecoSacado3, QStringLiteral("RUA DAS ACÁCIAS, 120   APTO 3")}},
        {"cidade do pagador",
         {l.txtCidadeSacado2, l.txtCidadeSacado3, QStringLiteral("01310-100    CENTRO    SÃO PAULO    SP")}},
        {"sacador/avalista", {l.txtSacadorAvalista2, l.txtSacadorAvalista3, QStringLiteral("MARIA PROPRIETÁRIA")}},
        {"referência", {l.txtReferencia2, l.txtReferencia3, QStringLiteral("REF-OCULTA-7")}},
    };
    for (const auto& [nome, valores] : esperado)
        for (std::size_t i = 0; i + 1 < valores.size(); ++i)
            EXPECT_EQ(valores[i], valores.back()) << nome << " #" << i + 1;

    EXPECT_TRUE(l.RLMemo1.isEmpty()) << "only bank 104 has a service block";
    EXPECT_EQ(
        l.txtInstrucoes3,
        (QStringList{QStringLiteral("Cobrar juros de R$ 1,23 por dia de atraso para pagamento a partir de 11/03/2024"),
                     QStringLiteral("Aluguel de março de 2024."),
                     QStringLiteral("Não receber após 30 dias do vencimento.")}));
    const TCodigoBarras cb = t.MontarCodigoBarras();
    EXPECT_EQ(l.imgCodigoBarra.Codigo, cb.Codigo);
    EXPECT_EQ(l.txtLinhaDigitavel, MontarLinhaDigitavel(cb));
    EXPECT_EQ(l.RLLabel36, l.txtLinhaDigitavel);
    EXPECT_TRUE(l.RLBand1.Visible) << "the delivery receipt is printed unless hidden";

    t.AceiteDocumento = adNao;
    PreencherLayout(t, l);
    EXPECT_EQ(l.txtAceite2, QStringLiteral("N"));
    EXPECT_EQ(l.txtAceite3, QStringLiteral("N"));
}

TEST_F(BoletoTeste, SemTextosDoBancoFicamOsTextosPadrao)
{
    TTitulo t = tituloCompleto(QStringLiteral("905"));
    t.EspecieDocumento = edNotaPromissoria;
    TLayoutBoleto l;
    PreencherLayout(t, l);
    EXPECT_EQ(l.txtCodigoCedente2, QStringLiteral("0123/4567"));
    EXPECT_EQ(l.txtNossoNumero3, QStringLiteral("1007-") + t.DigitoNossoNumero());
    EXPECT_EQ(l.txtCarteira3, QStringLiteral("17"));
    EXPECT_EQ(l.txtEspecieDoc3, QStringLiteral("RC"));
    EXPECT_EQ(l.imgBanco2.Indice, 12);
}

TEST_F(BoletoTeste, OBancoPodeMudarOLocalDePagamentoDoTitulo)
{
    TTitulo t = tituloCompleto(QStringLiteral("748"));
    TLayoutBoleto l;
    PreencherLayout(t, l);
    EXPECT_EQ(t.LocalPagamento, TBancoTeste748::localProprio()) << "the bank's rule changes the title itself";
    EXPECT_EQ(l.txtLocalPagamento1, TBancoTeste748::localProprio().toUpper());
    EXPECT_EQ(l.txtLocalPagamento3, l.txtLocalPagamento1);
    EXPECT_EQ(l.txtNumeroBanco3, QStringLiteral("748-X"));
    EXPECT_EQ(l.txtCarteira2, QStringLiteral("A"));
    EXPECT_EQ(l.imgBanco1.Indice, 19);

    // A payment place of the agency's own is left alone by that bank.
    t.LocalPagamento = QStringLiteral("Pagável em qualquer cooperativa");
    PreencherLayout(t, l);
    EXPECT_EQ(l.txtLocalPagamento3, QStringLiteral("PAGÁVEL EM QUALQUER COOPERATIVA"));
}

TEST_F(BoletoTeste, Banco104MostraRGEOAtendimento)
{
    struct Caso {
        const char* banco;
        const char* carteira;
        const char* impressa;
        bool atendimento;
    };
    const Caso casos[] = {
        {"104", "01", "RG", true}, {"104", "1", "RG", true},   {"104", "02", "02", true},
        {"104", "SR", "SR", true}, {"900", "01", "01", false},
    };
    for (const Caso& c : casos) {
        TTitulo t = tituloCompleto(QString::fromLatin1(c.banco));
        t.Carteira = QString::fromLatin1(c.carteira);
        TLayoutBoleto l;
        PreencherLayout(t, l);
        SCOPED_TRACE(std::string(c.banco) + " carteira " + c.carteira);
        EXPECT_EQ(l.txtCarteira2, QString::fromLatin1(c.impressa));
        EXPECT_EQ(l.txtCarteira3, QString::fromLatin1(c.impressa));
        EXPECT_EQ(l.RLMemo1.size(), c.atendimento ? 4 : 0);
    }
}

TEST(TextosBoleto, InstrucoesNaOrdemDoBoleto)
{
    const QDate venc(2024, 3, 10);
    struct Caso {
        const char* nome;
        std::function<void(TTitulo&)> ajuste;
        QStringList linhas;
    };
    const std::vector<Caso> casos = {
        {"nada", [](TTitulo&) {}, {}},
        {"protesto",
         [](TTitulo& t) { t.DataProtesto = QDate(2024, 4, 5); },
         {QStringLiteral("Protestar em 05/04/2024")}},
        {"abatimento sem data: até o vencimento",
         [](TTitulo& t) { t.ValorAbatimento = Currency::fromReais(10); },
         {QStringLiteral("Conceder abatimento de R$ 10,00 para pagamento até 10/03/2024")}},
        {"abatimento com data",
         [](TTitulo& t) {
             t.ValorAbatimento = Currency::fromCentavos(123456);
             t.DataAbatimento = QDate(2024, 3, 8);
         },
         {QStringLiteral("Conceder abatimento de R$ 1.234,56 para pagamento até 08/03/2024")}},
        {"desconto sem data",
         [](TTitulo& t) { t.ValorDesconto = Currency::fromCentavos(50); },
         {QStringLiteral("Conceder desconto de R$ 0,50 por dia de antecipação")}},
        {"desconto com data",
         [](TTitulo& t) {
             t.ValorDesconto = Currency::fromCentavos(50);
             t.DataDesconto = QDate(2024, 3, 5);
         },
         {QStringLiteral("Conceder desconto de R$ 0,50 por dia de antecipação para pagamento até 05/03/2024")}},
        {"juros sem data",
         [](TTitulo& t) { t.ValorMoraJuros = Currency::fromCentavos(33); },
         {QStringLiteral("Cobrar juros de R$ 0,33 por dia de atraso")}},
        {"tudo, e as linhas do título por último",
         [](TTitulo& t) {
             t.Instrucoes = QStringList{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")};
             t.ValorMoraJuros = Currency::fromCentavos(33);
             t.DataMoraJuros = QDate(2024, 3, 11);
             t.ValorDesconto = Currency::fromReais(1);
             t.ValorAbatimento = Currency::fromReais(2);
             t.DataProtesto = QDate(2024, 4, 5);
         },
         {QStringLiteral("Protestar em 05/04/2024"),
          QStringLiteral("Conceder abatimento de R$ 2,00 para pagamento até 10/03/2024"),
          QStringLiteral("Conceder desconto de R$ 1,00 por dia de antecipação"),
          QStringLiteral("Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 11/03/2024"),
          QStringLiteral("Linha 1"), QStringLiteral("Linha 2")}},
    };
    for (const Caso& c : casos) {
        TTitulo t;
        t.DataVencimento = venc;
        c.ajuste(t);
        EXPECT_EQ(textos_boleto::Instrucoes(t), c.linhas) << c.nome;
    }
}

TEST(TextosBoleto, DocumentoEEnderecoDoPagador)
{
    TPessoa p;
    p.NumeroCPFCGC = QStringLiteral("12345678901");
    p.TipoInscricao = tiPessoaFisica;
    EXPECT_EQ(textos_boleto::DocumentoSacado(p), QStringLiteral("CPF: 123.456.789-01"));
    p.NumeroCPFCGC = QStringLiteral("345678901");
    EXPECT_EQ(textos_boleto::DocumentoSacado(p), QStringLiteral("CPF:   3.456.789-01"))
        << "missing leading digits show blank";
    p.TipoInscricao = tiPessoaJuridica;
    p.NumeroCPFCGC = QStringLiteral("12345678000190");
    EXPECT_EQ(textos_boleto::DocumentoSacado(p), QStringLiteral("CNPJ: 12.345.678/0001-90"));
    p.TipoInscricao = tiOutro;
    p.NumeroCPFCGC = QStringLiteral("ISENTO 42");
    EXPECT_EQ(textos_boleto::DocumentoSacado(p), QStringLiteral("ISENTO 42")) << "as stored, without prefix";

    TEndereco e;
    e.Rua = QStringLiteral("Rua São João");
    e.Numero = QStringLiteral("7");
    e.Bairro = QStringLiteral("Vila Nova");
    e.Cidade = QStringLiteral("Goiânia");
    e.Estado = "go";
    e.CEP = "74000100";
    EXPECT_EQ(textos_boleto::EnderecoSacado(e), QStringLiteral("RUA SÃO JOÃO, 7   "));
    EXPECT_EQ(textos_boleto::CidadeSacado(e), QStringLiteral("74000-100    VILA NOVA    GOIÂNIA    GO"));
    EXPECT_EQ(textos_boleto::EnderecoCedente(e), QStringLiteral("Rua São João - Vila Nova - Goiânia/go"));
}

namespace {

class TBancoSemNome : public TBancoBase {
public:
    TBancoSemNome() : TBancoBase(QStringLiteral("906")) {}
    QString CalcularDigitoNossoNumero(const TTitulo&) const override { return QStringLiteral("1"); }
    QString GetCampoLivreCodigoBarra(const TTitulo&) const override { return QString(25, u'1'); }
};

class TBancoSemBarras : public TBancoBase {
public:
    TBancoSemBarras() : TBancoBase(QStringLiteral("907")) {}
    QString GetNomeBanco() const override { return QStringLiteral("SEM BARRAS"); }
    QString CalcularDigitoNossoNumero(const TTitulo&) const override { return QStringLiteral("1"); }
};

class TBancoSemDigito : public TBancoBase {
public:
    TBancoSemDigito() : TBancoBase(QStringLiteral("908")) {}
    QString GetNomeBanco() const override { return QStringLiteral("SEM DÍGITO"); }
};

} // namespace

TEST_F(BoletoTeste, BancoQueNaoPodeEmitirORecusaComAMensagemDoMotor)
{
    const TBancoSemNome semNome;
    const TBancoSemBarras semBarras;
    const TBancoSemDigito semDigito;
    const RegistroTemporarioBanco r1(semNome), r2(semBarras), r3(semDigito);
    const std::pair<const char*, QString> casos[] = {
        {"999", QStringLiteral("Os boletos para o banco 999 não estão disponíveis")},
        {"906", QStringLiteral("O nome do banco 906 não está disponível")},
        {"907", QStringLiteral("A geração de código de barras para títulos do banco 907 não está disponível")},
        {"908", QStringLiteral("O cálculo do dígito do nosso número para o banco 908 não está disponível")},
    };
    for (const auto& [codigo, mensagem] : casos) {
        TTitulo t = tituloCompleto(QString::fromLatin1(codigo));
        TLayoutBoleto l;
        try {
            PreencherLayout(t, l);
            ADD_FAILURE() << "bank " << codigo << " filled a slip";
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), mensagem);
        }
        const QString pdf = arq(QStringLiteral("banco%1.pdf").arg(QString::fromLatin1(codigo)));
        try {
            GerarPDF(t, pdf, QString());
            ADD_FAILURE() << "bank " << codigo << " wrote a PDF";
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), mensagem);
        }
        EXPECT_FALSE(QFile::exists(pdf)) << codigo;
    }
}
