// Bank 756 (BANCOOB): the check digit of the nosso número, the free field,
// the slip texts, the remittances' refusals, movements and protest days (the
// CNAB 400 file, bank 748's layout under this bank's code and header name, at
// its positions: test_posicoes_remessa400.cpp; the CNAB 240 file, the
// FEBRABAN frame: test_posicoes_remessa240.cpp), the CNAB 400 return's credit
// date and the number's digit handed to settlement, Banco do Brasil's occurrence map and texts, and
// the nosso número's round trip through both layouts.
#include "boleto/banks/banco756.h"
#include "boleto/banks/cabecalho_retorno400.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/rotinas.h"
#include "tests/boleto/banks/apoio_retorno240.h"
#include "tests/boleto/banks/apoio_retorno400.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/linha_retorno.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

using apoio_bancos::erroDe;
using apoio_bancos::erroLeituraDe;
using apoio_bancos::pos;
using apoio_bancos::repetir;

namespace {

const TBanco756& banco()
{
    static const TBanco756 b;
    return b;
}

TTitulo titulo756(int n = 1)
{
    TTitulo t = tituloDeTeste(n, u"756");
    t.Carteira = QStringLiteral("01");
    t.DataProcessamento = QDate(2024, 3, 5);
    return t;
}

} // namespace

// The digits of known numbers: DigitosNossoNumero.
TEST(Banco756, NumeroNaoNumericoRecusado)
{
    TTitulo t = titulo756();
    t.NossoNumero = QStringLiteral("10X1");
    EXPECT_EQ(erroDe([&] { banco().CalcularDigitoNossoNumero(t); }),
              QStringLiteral("O texto \"0123000004567800010X1\" não é numérico: o caractere \"X\" na posição 20 não "
                             "é um dígito."));
}

TEST(Banco756, CampoLivre)
{
    struct Caso {
        const char* carteira;
        const char* campo;
    };
    const Caso casos[] = {
        // Carteira, cooperative, "01", client code and digit N(7), nosso
        // número N(7) and its digit, instalment "001".
        {"01", "1012301004567800010011001"}, // "01" read as the number 1
        {"1", "1012301004567800010011001"},
        {" 2 ", "2012301004567800010011001"},
        {"17", "1012301004567800010011001"}, // one position: the first digit
    };
    for (const Caso& c : casos) {
        TTitulo t = titulo756();
        t.Carteira = QString::fromLatin1(c.carteira);
        EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.carteira;
    }
    const TCodigoBarras barras = titulo756().MontarCodigoBarras();
    ASSERT_EQ(barras.Codigo.size(), 44);
    EXPECT_EQ(barras.Codigo.left(4), QStringLiteral("7569"));
    EXPECT_EQ(barras.Codigo.mid(19), QStringLiteral("1012301004567800010011001"));

    for (const char* carteira : {"A1", "", "-1"}) {
        TTitulo t = titulo756();
        t.Carteira = QString::fromLatin1(carteira);
        EXPECT_EQ(erroDe([&] { banco().GetCampoLivreCodigoBarra(t); }),
                  QStringLiteral("A carteira \"%1\" não é um número: o código de barras do banco 756 - BANCOOB leva "
                                 "a carteira numérica. Corrija a carteira da conta.")
                      .arg(QString::fromLatin1(carteira)));
    }
}

TEST(Banco756, TextosDoBoleto)
{
    TTitulo t = titulo756();
    QString agencia, nosso, carteira, especie = QStringLiteral("DM");
    banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0123-04 / 0004567"));
    EXPECT_EQ(nosso, QStringLiteral("0001001-1")); // with the digit the barcode carries
    EXPECT_EQ(carteira, QStringLiteral("01"));
    EXPECT_EQ(especie, QStringLiteral("DM")); // the engine prints its own kind text
}

// ----- remittance, CNAB 400 (Sicoob's own layout) -----

// Header, details and trailer at their positions: test_posicoes_remessa400.cpp.
TEST(Remessa756Cnab400, TituloDeOutroBancoRecusado)
{
    TRemessa r = apoio_bancos::remessaCom({titulo756(1), tituloDeTeste(2, u"748")});
    QStringList linhas;
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("Titulo não pertence ao banco 756 - BANCOOB"));
}

TEST(Remessa756, LayoutOutroNaoGravaNada)
{
    TRemessa r = apoio_bancos::remessaCom({titulo756()}, laOutro);
    QStringList linhas;
    EXPECT_FALSE(banco().GerarRemessa(r, linhas));
    EXPECT_TRUE(linhas.isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    r.NomeArquivo = dir.filePath(QStringLiteral("REM756.TXT"));
    EXPECT_FALSE(r.GerarArquivoRemessa());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

// ----- remittance, CNAB 240 -----

// The two titles at every position: test_posicoes_remessa240.cpp.
TEST(Remessa756Cnab240Regras, ProtestoAte99Dias)
{
    TTitulo t = titulo756();
    t.DataProtesto = t.DataVencimento.addDays(99);
    TRemessa r = apoio_bancos::remessaCom({t}, laCNAB240);
    QStringList linhas;
    ASSERT_TRUE(banco().GerarRemessa(r, linhas));
    EXPECT_EQ(pos(linhas[2], 221, 223), QStringLiteral("199"));

    t.DataProtesto = t.DataVencimento.addDays(100);
    r = apoio_bancos::remessaCom({t}, laCNAB240);
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("O título (Nosso Número: 1001 / Seu número: ALUGUEL 1) pede protesto 100 dias após o "
                             "vencimento; o arquivo remessa aceita no máximo 99 dias."));

    // On or before the due date: no protest.
    t.DataProtesto = t.DataVencimento;
    r = apoio_bancos::remessaCom({t}, laCNAB240);
    ASSERT_TRUE(banco().GerarRemessa(r, linhas));
    EXPECT_EQ(pos(linhas[2], 221, 223), QStringLiteral("300"));
}

TEST(Remessa756Cnab240Regras, MovimentosERecusas)
{
    const std::pair<TTipoOcorrencia, const char*> movimentos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaConcederDesconto, "07"},
        {toRemessaCancelarDesconto, "08"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "10"},
        {toRemessaDispensarJuros, "31"},
        {toRemessaAlterarNomeEnderecoSacado, "31"},
    };
    QStringList linhas;
    for (const auto& [tipo, codigo] : movimentos) {
        TTitulo t = titulo756();
        t.TipoOcorrencia = tipo;
        TRemessa r = apoio_bancos::remessaCom({t}, laCNAB240);
        ASSERT_TRUE(banco().GerarRemessa(r, linhas));
        EXPECT_EQ(pos(linhas[2], 16, 17), QString::fromLatin1(codigo)) << int(tipo);
        EXPECT_EQ(pos(linhas[3], 16, 17), QString::fromLatin1(codigo)) << int(tipo);
    }

    TTitulo debito = titulo756();
    debito.TipoOcorrencia = toRemessaDebitarEmConta;
    TRemessa r = apoio_bancos::remessaCom({debito}, laCNAB240);
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUGUEL 1"));

    r = apoio_bancos::remessaCom({titulo756(1), tituloDeTeste(2, u"001")}, laCNAB240);
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("O título (Nosso Número: 1002) não pertence ao banco 756 (BANCOOB)"));
    r = apoio_bancos::remessaCom({tituloDeTeste(1, u"001")}, laCNAB240);
    EXPECT_EQ(erroDe([&] { banco().GerarRemessa(r, linhas); }),
              QStringLiteral("O título (Nosso Número: 1001) não pertence ao banco 756 (BANCOOB)"));
}

// Through the engine to disk: a row of test_posicoes_remessa240.cpp.

// ----- return -----

namespace {

// The header as Sicoob writes it: "COBRANÇA" with its cedilla, the
// cooperative 0123-4 and the beneficiary's code 00012345-6.
cnab::LinhaFixa cabecalhoRetorno()
{
    return campos::linha(retornos400::cabecalho756(), 400);
}

// The check digit of a nosso número of this header's cooperative and code.
QString digitoDoCabecalho(const QString& numero)
{
    TTitulo t;
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
    t.Cedente.CodigoCedente = QStringLiteral("00012345");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t.NossoNumero = numero;
    return banco().CalcularDigitoNossoNumero(t);
}

// A detail as the bank returns it (Sicoob's layout, built position by
// position): a payment of title 1001, credited two days after it.
cnab::LinhaFixa detalheRetorno(QStringView ocorrencia = u"06")
{
    return campos::linha(retornos400::detalhe756(), 400).poe(109, ocorrencia);
}

QStringList arquivo(const QList<cnab::LinhaFixa>& detalhes)
{
    return linharetorno::arquivo400(cabecalhoRetorno(), detalhes);
}

const TTitulo& lerUm(TRemessa& r, const cnab::LinhaFixa& detalhe)
{
    return retornos400::lerUm(banco(), r, cabecalhoRetorno(), detalhe);
}

} // namespace

// The header and the detail at their positions are a row of
// test_posicoes_retorno400.cpp.
TEST(Retorno756, DataDoCreditoEmBrancoOuZeradaEhADaOcorrencia)
{
    // Credit date blank or zero: the occurrence's.
    for (QStringView credito : {QStringView(u"000000"), QStringView(u"      ")}) {
        cnab::LinhaFixa d = detalheRetorno();
        d.poe(176, credito);
        TRemessa s;
        EXPECT_EQ(lerUm(s, d).DataCredito, QDate(2024, 3, 20));
    }
}

TEST(Retorno756, DigitoDoNossoNumeroVaiParaABaixa)
{
    // The reader never refuses the file for the number's digit: it hands the
    // eleven digits (63-73) and the digit (74) to settlement, which checks it
    // with the account's own cooperative and code, title by title.
    cnab::LinhaFixa certo = detalheRetorno();
    cnab::LinhaFixa errado = detalheRetorno();
    const QString digito = digitoDoCabecalho(QStringLiteral("1001"));
    ASSERT_EQ(digito, QStringLiteral("7"));
    // 1002 with a digit that is not its own.
    const QString outro = digitoDoCabecalho(QStringLiteral("1002")) == u"0" ? QStringLiteral("1") : QStringLiteral("0");
    errado.poe(63, u"00000001002").poe(74, outro);
    TRemessa r;
    ASSERT_TRUE(banco().LerRetorno(r, arquivo({certo, errado})));
    ASSERT_EQ(r.Titulos.Count(), 2);
    EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, QStringLiteral("1001"));
    EXPECT_EQ(r.Titulos.Titulo(0).NossoNumeroRetorno, QStringLiteral("000000010017"));
    EXPECT_EQ(r.Titulos.Titulo(1).NossoNumero, QStringLiteral("1002"));
    EXPECT_EQ(r.Titulos.Titulo(1).NossoNumeroRetorno, QStringLiteral("00000001002") + outro);
    EXPECT_EQ(r.Titulos.Titulo(1).ValorRecebido, Currency::fromCentavos(122710));
}

TEST(Retorno756, MapaDeOcorrenciasDoBancoDoBrasil)
{
    struct Caso {
        int codigo;
        TTipoOcorrencia tipo;
        const char* descricao;
    };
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
        {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
        {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
        {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
        {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
        {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
        {1, toRetornoOutrasOcorrencias, ""},
        {99, toRetornoOutrasOcorrencias, ""},
    };
    for (const Caso& c : casos) {
        TRemessa r;
        const TTitulo& t = lerUm(r, detalheRetorno(QStringLiteral("%1").arg(c.codigo, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.codigo;
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.descricao)) << c.codigo;
    }
}

TEST(Retorno756, SoOsPagamentosSaoLiquidacoes)
{
    QList<cnab::LinhaFixa> detalhes;
    for (int codigo = 0; codigo <= 99; ++codigo)
        detalhes << detalheRetorno(QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')));
    detalhes << detalheRetorno(u"  ");
    TRemessa r;
    ASSERT_TRUE(banco().LerRetorno(r, arquivo(detalhes)));
    ASSERT_EQ(r.Titulos.Count(), 101);
    for (int codigo = 0; codigo <= 100; ++codigo) {
        const TTipoOcorrencia tipo = r.Titulos.Titulo(codigo).TipoOcorrencia;
        const bool liquida = tipo == toRetornoLiquidado || tipo == toRetornoLiquidadoEmCartorio ||
                             tipo == toRetornoLiquidadoSemRegistro || tipo == toRetornoLiquidadoPorConta;
        EXPECT_EQ(liquida, (codigo >= 5 && codigo <= 8) || codigo == 15) << codigo;
    }
}

TEST(Retorno756, MotivosEValores)
{
    const std::pair<const char*, const char*> casos[] = {
        {"  ", ""},
        {"09", "09-Data de vencimento inválida"},
        {"63", "63-DV do nosso número inválido"},
        {"67", ""},
        {"99", "99-Outros motivos"},
    };
    for (const auto& [codigo, texto] : casos) {
        TRemessa r;
        cnab::LinhaFixa d = detalheRetorno(u"03");
        d.poe(81, QString::fromLatin1(codigo));
        const TTitulo& t = lerUm(r, d);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(codigo));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(texto)) << codigo;
    }
    TRemessa r;
    cnab::LinhaFixa d = detalheRetorno(u"03");
    d.poe(81, u"AB");
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 81));
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({detalheRetorno(u"0A")})); }), std::make_pair(2, 109));

    // Blank amounts other than the document's are zero; the document's is required.
    d = detalheRetorno(u"02");
    d.poe(254, repetir(u' ', 13))
        .poe(182, repetir(u' ', 7))
        .poe(189, repetir(u' ', 13))
        .poe(111, u"000000")
        .poe(176, u"000000");
    const TTitulo& t = lerUm(r, d);
    EXPECT_EQ(t.ValorRecebido, Currency());
    EXPECT_EQ(t.ValorDespesaCobranca, Currency());
    EXPECT_EQ(t.ValorOutrasDespesas, Currency());
    EXPECT_FALSE(t.DataOcorrencia.isValid());
    EXPECT_FALSE(t.DataCredito.isValid());
    d = detalheRetorno();
    d.poe(153, repetir(u' ', 13));
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 153));
    d = detalheRetorno();
    d.poe(111, u"310224");
    EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 111));
}

TEST(CabecalhoRetorno400, ServicoComOuSemCedilha)
{
    // "COBRANÇA" as the bank spells it, its Ç one character of the file's code
    // page; anything else at 1-19 is not a return of collection.
    struct Caso {
        const char16_t* inicio;
        bool aceito;
    };
    const Caso casos[] = {
        {u"02RETORNO01COBRANCA", true},       {u"02RETORNO01COBRAN\u00C7A", true}, {u"02RETORNO01COBRAN\u00E7A", true},
        {u"02RETORNO01COBRANZA", false},      {u"01REMESSA01COBRANCA", false},     {u"02RETORNO01COBRAN\u00C7", false},
        {u"02RETORNO01\u00C7OBRANCA", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(bancos::EhCabecalhoRetornoCobranca400(QString::fromUtf16(c.inicio)), c.aceito)
            << QString::fromUtf16(c.inicio).toStdString();
}

TEST(Retorno756, CabecalhoSemDataNemNumero)
{
    // Neither the date nor the number settles anything: blank, zero or not a
    // date, the file is read.
    QStringList l = arquivo({detalheRetorno()});
    for (const QString& campo :
         {QStringLiteral("000000       "), QStringLiteral("300224ABC    "), QStringLiteral("             ")}) {
        l[0].replace(94, 13, campo);
        TRemessa r;
        ASSERT_TRUE(banco().LerRetorno(r, l)) << campo.toStdString();
        EXPECT_FALSE(r.DataArquivo.isValid());
        EXPECT_EQ(r.NumeroArquivo, 0);
        EXPECT_EQ(r.Titulos.Count(), 1);
    }
}

// The CNAB 240 return, through the engine from disk: segment T gives back the
// number and digit the remittance registered at 38-47 (taken here from the
// remittance the bank wrote), the beneficiary's cooperative and account come
// from the file header, and a payment takes its amount from segment U. The
// number travels to settlement with its digit (eleven digits and the digit,
// as the CNAB 400 return gives it); a segment T without a number of this
// system (blank: the cooperative numbered the slip) keeps what it holds.
TEST(Retorno756, Cnab240DeIdaEVolta)
{
    QList<TTitulo> titulos;
    for (const char* n : {"1001", "1234567"}) {
        TTitulo t = titulo756(int(titulos.size()) + 1);
        t.NossoNumero = QString::fromLatin1(n);
        titulos << t;
    }
    TRemessa remessa = apoio_bancos::remessaCom(titulos, laCNAB240);
    QStringList escritas;
    ASSERT_TRUE(banco().GerarRemessa(remessa, escritas));
    ASSERT_EQ(escritas.size(), 8);

    QStringList detalhes;
    for (int i = 0; i < titulos.size(); ++i) {
        const QString registrado = pos(escritas[2 + 2 * i], 38, 57);
        detalhes << retornos240::linha(retornos240::segmentoT756(u"06", registrado)).texto();
        detalhes << retornos240::linha(retornos240::segmentoUSemValores(u"756") +
                                       retornos240::Campos{{78, u"000000000123457"}})
                        .texto();
    }
    detalhes << retornos240::linha(retornos240::segmentoT756(u"02", repetir(u' ', 20))).texto();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRemessa retorno;
    retorno.NomeArquivo = dir.filePath(QStringLiteral("RET756.TXT"));
    linharetorno::gravar(retorno.NomeArquivo,
                         retornos240::arquivo(u"756", retornos240::cabecalho756(), retornos240::lote756(), detalhes));
    ASSERT_TRUE(retorno.LerArquivoRetorno());
    EXPECT_EQ(retorno.LayoutArquivo, laCNAB240);
    ASSERT_EQ(retorno.Titulos.Count(), 3);

    const char* devolvidos[] = {"000000010011", "000012345674"};
    for (int i = 0; i < titulos.size(); ++i) {
        SCOPED_TRACE(i);
        const TTitulo& t = retorno.Titulos.Titulo(i);
        EXPECT_EQ(t.NossoNumero, titulos[i].NossoNumero);
        EXPECT_EQ(t.NossoNumeroRetorno, QString::fromLatin1(devolvidos[i]));
        EXPECT_EQ(t.NossoNumeroRetorno.right(1), banco().CalcularDigitoNossoNumero(titulos[i]));
        EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(t.ValorRecebido, Currency::fromCentavos(123457));
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("00123"));
        EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("000000098765"));
    }
    const TTitulo& semNumero = retorno.Titulos.Titulo(2);
    EXPECT_EQ(semNumero.NossoNumero, QString());
    EXPECT_EQ(semNumero.NossoNumeroRetorno, QString());
    EXPECT_EQ(semNumero.TipoOcorrencia, toRetornoRegistroConfirmado);
}

TEST(Retorno756, NossoNumeroDeIdaEVolta)
{
    // The remittance registers the number in 63-73 and its digit at 74, where
    // the return gives them back; the file goes through the engine, with the
    // header's "COBRANÇA" in the file's code page.
    const char* numeros[] = {"1001", "7", "1234567"};
    QList<TTitulo> titulos;
    for (const char* n : numeros) {
        TTitulo t = titulo756(int(titulos.size()) + 1);
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
        t.Cedente.CodigoCedente = QStringLiteral("00012345");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
        t.NossoNumero = QString::fromLatin1(n);
        titulos << t;
    }
    TRemessa remessa = apoio_bancos::remessaCom(titulos);
    QStringList escritas;
    ASSERT_TRUE(banco().GerarRemessa(remessa, escritas));

    QList<cnab::LinhaFixa> detalhes;
    for (int i = 0; i < titulos.size(); ++i) {
        cnab::LinhaFixa d = detalheRetorno(u"15");
        d.poe(63, pos(escritas[i + 1], 63, 74));
        detalhes << d;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRemessa retorno;
    retorno.NomeArquivo = dir.filePath(QStringLiteral("RET756.TXT"));
    linharetorno::gravar(retorno.NomeArquivo, arquivo(detalhes), "\n");
    QFile f(retorno.NomeArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(19), QByteArray("02RETORNO01COBRAN\xC7"
                                     "A"));
    f.close();
    ASSERT_TRUE(retorno.LerArquivoRetorno());
    ASSERT_EQ(retorno.Titulos.Count(), titulos.size());
    for (int i = 0; i < titulos.size(); ++i) {
        EXPECT_EQ(retorno.Titulos.Titulo(i).NossoNumero, titulos[i].NossoNumero);
        EXPECT_EQ(retorno.Titulos.Titulo(i).TipoOcorrencia, toRetornoLiquidadoEmCartorio);
        EXPECT_EQ(retorno.Titulos.Titulo(i).ValorRecebido, Currency::fromCentavos(122710));
    }
}

// A settled title must carry the amount paid: blank or not a number refuses the
// file at the field, instead of settling the title for 0,00.
TEST(Retorno756, LiquidadoSemValorPagoRecusaOArquivo)
{
    for (QStringView recebido : {QStringView(u"             "), QStringView(u"0000000001X00")}) {
        TRemessa r;
        cnab::LinhaFixa d = detalheRetorno(u"06");
        d.poe(254, recebido);
        EXPECT_EQ(erroLeituraDe([&] { banco().LerRetorno(r, arquivo({d})); }), std::make_pair(2, 254));
    }
}
