// Issuing slips from rents and instalments: amounts and instructions, the
// account's counters, the tie held by the rent or instalment, what is skipped
// and what is reported by name.
#include "cobranca/boletos/emissao_regras.h"
#include "platform/db/database.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;
using namespace emissaoteste;

namespace {

struct LinhaBoleto {
    double nossoNumero = 0, documento = 0, valor = 0;
    qint64 sacado = 0;
    int banco = 0;
    QDate vencimento, data;
    QString instrucoes;
    bool pago = true;
};

template <typename B>
class EmissaoTeste : public RegrasTeste<B> {
public:
    QList<LinhaBoleto> boletos()
    {
        QList<LinhaBoleto> r;
        const auto q =
            linhas(this->banco(), QStringLiteral("SELECT nossonumero, documento, CAST(valor AS DOUBLE PRECISION), "
                                                 "sacado, banco, vencimento, data, instrucoes, pago "
                                                 "FROM boletos ORDER BY codigo"));
        for (const QVariantList& l : q)
            r << LinhaBoleto{l[0].toDouble(), l[1].toDouble(), l[2].toDouble(), l[3].toLongLong(), l[4].toInt(),
                             l[5].toDate(),   l[6].toDate(),   l[7].toString(), l[8].toBool()};
        return r;
    }
    QString nossoNumeroDe(const char* tabela, qint64 codigo)
    {
        return this->banco()
            .valor(QStringLiteral("SELECT nossonumero FROM ") + QString::fromLatin1(tabela) +
                       QStringLiteral(" WHERE codigo = ?"),
                   {codigo})
            .toString();
    }
    double contador(int c, const char* coluna)
    {
        return this->banco()
            .valor(QStringLiteral("SELECT ") + QString::fromLatin1(coluna) +
                       QStringLiteral(" FROM cfgboleto WHERE codigo = ?"),
                   {c})
            .toDouble();
    }
};
TYPED_TEST_SUITE(EmissaoTeste, Backends, NomesBackends);

TEST(EmissaoValores, MensalDeixaTaxaDeLixoDeForaELivroACobra)
{
    boletos::ValoresAluguel v;
    v.pagar = Currency::fromReais(1000);
    v.credito = Currency::fromReais(50);
    v.iptu = Currency::fromReais(80);
    v.taxaLixo = Currency::fromReais(20);
    EXPECT_EQ(boletos::valorBoletoMensal(v), Currency::fromReais(1030));
    EXPECT_EQ(boletos::valorBoletoAluguel(v, v.pagar), Currency::fromReais(1050));
    // Late charges raise the base, not the rent line.
    EXPECT_EQ(boletos::valorBoletoAluguel(v, Currency::fromReais(1050)), Currency::fromReais(1100));
    EXPECT_EQ(boletos::instrucoesAluguel(QStringLiteral("Não receber após 30 dias"), v, Currency()),
              QStringLiteral("Não receber após 30 dias\rAluguel: R$ 1.000,00\rCrédito: R$ 50,00\rIPTU: R$ 80,00"));
}

// What a slip carries, stored with it: its parts add up to its value, in
// whole cents even when the late charges came with four decimals (a slip was
// once stored as 5.223,981).
TEST(EmissaoValores, ComposicaoDoBoletoEmCentavos)
{
    boletos::ValoresAluguel v;
    v.pagar = Currency::fromReais(5000);
    v.credito = Currency::fromReais(50);
    v.iptu = Currency::fromReais(80);
    v.taxaLixo = Currency::fromReais(20);
    v.debito = Currency::fromReais(5);
    const alugueis::Composicao mensal = boletos::composicaoBoletoAluguel(v, std::nullopt);
    EXPECT_EQ(mensal, (alugueis::Composicao{.aluguel = Currency::fromReais(4950),
                                            .iptu = Currency::fromReais(80),
                                            .debito = Currency::fromReais(5)}));
    EXPECT_EQ(mensal.total(), boletos::valorBoletoMensal(v));
    // Fine and interest of 168,981 on the ledger's late slip.
    const Currency base = Currency::fromRaw(51689810);
    const alugueis::Composicao livro = boletos::composicaoBoletoAluguel(v, base);
    EXPECT_EQ(livro.multaJuros, Currency::fromCentavos(16898));
    EXPECT_EQ(livro.aluguel, Currency::fromReais(4950));
    EXPECT_EQ(livro.taxaLixo, Currency::fromReais(20));
    EXPECT_EQ(livro.total(), Currency::fromCentavos(522398)); // 5.223,98, not 5.223,981
    EXPECT_EQ(boletos::valorBoletoAluguel(v, base), livro.total());
    // What a settlement of that slip took: below it, a discount on the rent;
    // beyond it, fine and interest.
    const alugueis::Composicao menos = alugueis::composicaoDoRecebido(livro, Currency::fromCentavos(517398));
    EXPECT_EQ(menos.aluguel, Currency::fromReais(4900));
    EXPECT_EQ(menos.multaJuros, livro.multaJuros);
    EXPECT_EQ(menos.iptu, livro.iptu);
    const alugueis::Composicao mais = alugueis::composicaoDoRecebido(livro, Currency::fromCentavos(523398));
    EXPECT_EQ(mais.aluguel, livro.aluguel);
    EXPECT_EQ(mais.multaJuros, Currency::fromCentavos(17898));
}

TEST(EmissaoValores, TodasAsLinhasNaOrdemEDesconto)
{
    boletos::ValoresAluguel v;
    v.pagar = Currency::fromCentavos(123456);
    v.credito = Currency::fromReais(1);
    v.debito = Currency::fromReais(2);
    v.agua = Currency::fromReais(3);
    v.iptu = Currency::fromReais(4);
    v.cond = Currency::fromReais(5);
    v.seguro = Currency::fromReais(6);
    v.luz = Currency::fromReais(7);
    EXPECT_EQ(boletos::valorBoletoMensal(v), Currency::fromCentavos(123456 + 2600));
    EXPECT_EQ(boletos::instrucoesAluguel({}, v, Currency::fromReais(30)),
              QStringLiteral("\rAluguel: R$ 1.234,56\rCrédito: R$ 1,00\rDébito: R$ 2,00\rÁgua: R$ 3,00\rIPTU: R$ 4,00"
                             "\rCondomínio: R$ 5,00\rSeguro: R$ 6,00\rEnergia Elétrica / Luz: R$ 7,00"
                             "\rConceder desconto de R$ 30,00 se pago até o vencimento"));
    // A rent with nothing but its amount still has its line.
    boletos::ValoresAluguel so;
    so.pagar = Currency();
    EXPECT_EQ(boletos::instrucoesAluguel(QStringLiteral("X"), so, Currency()), QStringLiteral("X\rAluguel: R$ 0,00"));
}

TYPED_TEST(EmissaoTeste, AluguelDoMesGeraBoletoComNumerosDaContaEVinculo)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 500, 70, QStringLiteral("Não receber após 30 dias"));
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    const qint64 im = imovel(b, ana);
    const qint64 a = aluguel(
        b, {.imovel = im, .vencimento = QDate(2024, 5, 10), .pagar = 1000, .credito = 50, .iptu = 80, .taxaLixo = 20});
    const auto res = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(res.ok()) << res.erro.toStdString();
    EXPECT_EQ(res.boletos.size(), 1);
    EXPECT_TRUE(res.naoEmitidos.isEmpty()) << res.naoEmitidos.join(QLatin1Char(';')).toStdString();
    const auto bs = this->boletos();
    ASSERT_EQ(bs.size(), 1);
    EXPECT_DOUBLE_EQ(bs[0].valor, 1030);
    EXPECT_DOUBLE_EQ(bs[0].nossoNumero, 500);
    EXPECT_DOUBLE_EQ(bs[0].documento, 70);
    EXPECT_EQ(bs[0].sacado, ana);
    EXPECT_EQ(bs[0].banco, c);
    EXPECT_EQ(bs[0].vencimento, QDate(2024, 5, 10));
    EXPECT_EQ(bs[0].data, agoraDoTeste.date());
    EXPECT_FALSE(bs[0].pago);
    EXPECT_EQ(bs[0].instrucoes,
              QStringLiteral("Não receber após 30 dias\rAluguel: R$ 1.000,00\rCrédito: R$ 50,00\rIPTU: R$ 80,00"));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", a), QStringLiteral("500"));
    EXPECT_DOUBLE_EQ(this->contador(c, "nossonumero"), 501);
    EXPECT_DOUBLE_EQ(this->contador(c, "numerodocumento"), 71);
    EXPECT_EQ(this->log(QStringLiteral("TblBoletos")).size(), 1);
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// A rent holding, without a tie, the number of an open slip tied to no row
// (an older row, a number typed into the ledger) is not billed twice, whoever
// that slip's payer (the tenant may hold the slip, made out to a second record
// of his or to someone paying for him): the summary names the slip, its payer
// and how to go on. An open slip of that number tied to another row does not
// stand in the way.
TYPED_TEST(EmissaoTeste, PeriodoPulaPagosEJaEmitidosEDizQuemNaoPodeSerCobrado)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 10, 1);
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    const qint64 bia = pessoa(b, QStringLiteral("Bia Lima"));
    const qint64 carla = pessoa(b, QStringLiteral("  CARLA   CONTABILIDADE "));
    const qint64 im = imovel(b, ana);
    const qint64 imBia = imovel(b, bia);
    const qint64 vazio = imovel(b, QVariant(QMetaType(QMetaType::Double)));
    // Ana's open slip 900, a paid slip 901 of an earlier run, Bia's open slip
    // 902 tied to her April rent, Carla's open slip 903 (paying for Ana).
    boleto(b, c, 900, QDate(2024, 5, 3), false, 100, ana);
    boleto(b, c, 901, QDate(2024, 5, 4), true, 100, ana);
    const qint64 deBia = boleto(b, c, 902, QDate(2024, 4, 5), false, 100, bia);
    boleto(b, c, 903, QDate(2024, 5, 6), false, 100, carla);
    const qint64 abrilBia = aluguel(
        b, {.imovel = imBia, .vencimento = QDate(2024, 4, 5), .pagar = 100, .nossoNumero = QStringLiteral("902")});
    b.executar(QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?"), {deBia, abrilBia});
    const qint64 pago =
        aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 1), .pagar = 100, .dtPagamento = QDate(2024, 5, 1)});
    const qint64 aberto =
        aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 3), .pagar = 100, .nossoNumero = QStringLiteral("900")});
    const qint64 refeito =
        aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 4), .pagar = 100, .nossoNumero = QStringLiteral("901")});
    const qint64 deOutra =
        aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 5), .pagar = 100, .nossoNumero = QStringLiteral("902")});
    const qint64 daCarla =
        aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 6), .pagar = 100, .nossoNumero = QStringLiteral("903")});
    const qint64 novo = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 31), .pagar = 200});
    const qint64 fora = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 6, 1), .pagar = 300});
    aluguel(b, {.imovel = vazio, .vencimento = QDate(2024, 5, 20), .pagar = 400});
    aluguel(b, {.imovel = 9999, .vencimento = QDate(2024, 5, 21), .pagar = 500});

    auto semVinculo = [&](const char* vencimento, int numero, const char* sacado, const char* vencimentoBoleto) {
        return QStringLiteral(
                   "Imóvel %1, vencimento %2 (Ana Souza): o nosso número %3 deste aluguel está num boleto "
                   "em aberto que não está vinculado a nenhum aluguel ou parcela (conta \"Banco do Brasil\" "
                   "(código %4), de %5, vencimento %6); enquanto esse boleto estiver em aberto este aluguel "
                   "não recebe outro boleto: quando ele for pago, o retorno ou o \"Boleto Pago\" dizem o que "
                   "fazer com este aluguel; se ele não é deste aluguel, apague o nosso número na coluna "
                   "\"Nosso Número\" do controle de aluguéis (a célula se edita na própria grade) e gere de "
                   "novo")
            .arg(im)
            .arg(QString::fromLatin1(vencimento))
            .arg(numero)
            .arg(c)
            .arg(QString::fromUtf8(sacado), QString::fromLatin1(vencimentoBoleto));
    };
    const QString deAna = semVinculo("03/05/2024", 900, "Ana Souza", "03/05/2024");
    const QString deCarla = semVinculo("06/05/2024", 903, "CARLA CONTABILIDADE", "06/05/2024");
    const auto res = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.boletos.size(), 3); // the one of a paid slip, the one of Bia's tied slip's number and the new one
    EXPECT_EQ(res.jaPagos, 1);
    EXPECT_EQ(res.jaEmitidos, 0);
    EXPECT_EQ(res.naoEmitidos,
              (QStringList{deAna, deCarla,
                           QStringLiteral("Imóvel %1, vencimento 20/05/2024: imóvel sem inquilino").arg(vazio),
                           QStringLiteral("Imóvel 9999, vencimento 21/05/2024: imóvel não encontrado")}));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", aberto), QStringLiteral("900"));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", daCarla), QStringLiteral("903"));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", refeito), QStringLiteral("10"));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", deOutra), QStringLiteral("11"));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", novo), QStringLiteral("12"));
    EXPECT_TRUE(this->nossoNumeroDe("alugueis", pago).isEmpty());
    EXPECT_TRUE(this->nossoNumeroDe("alugueis", fora).isEmpty());
    const QString resumo = boletos::resumoEmissao(res);
    EXPECT_TRUE(resumo.contains(QStringLiteral("Boletos gerados: 3")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("imóvel sem inquilino")));
    EXPECT_TRUE(resumo.contains(deAna));
    EXPECT_TRUE(resumo.contains(deCarla));
    // A second run finds every rent billed or paid, and says again how to bill the two.
    const auto outra = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_TRUE(outra.boletos.isEmpty());
    EXPECT_EQ(outra.jaEmitidos, 3);
    EXPECT_EQ(outra.naoEmitidos.mid(0, 2), (QStringList{deAna, deCarla}));
    // The clerk clears Ana's number in the ledger, and Carla's slip is paid
    // (settled by the bank): both rents are billed.
    b.executar(QStringLiteral("UPDATE alugueis SET nossonumero = NULL WHERE codigo = ?"), {aberto});
    b.executar(QStringLiteral("UPDATE boletos SET pago = ? WHERE nossonumero = ?"), {true, 903.0});
    const auto depois = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_EQ(depois.boletos.size(), 2);
    EXPECT_EQ(this->nossoNumeroDe("alugueis", aberto), QStringLiteral("13"));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", daCarla), QStringLiteral("14"));
    EXPECT_EQ(this->boletos().size(), 9);
}

TYPED_TEST(EmissaoTeste, ParcelasDoPeriodoGanhamNumerosSeguidosECadaUmaOSeu)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 41, 7, QStringLiteral("Pagável até o vencimento"));
    const qint64 joao = pessoa(b, QStringLiteral("João Lima"));
    lote(b, 3, QStringLiteral("A"), 7, joao);
    lote(b, 3, QStringLiteral("B"), 1, QVariant(QMetaType(QMetaType::Double)));
    const qint64 p1 = parcela(b, 3, QStringLiteral("A"), 7, QDate(2024, 5, 10), 350);
    const qint64 p2 = parcela(b, 3, QStringLiteral("A"), 7, QDate(2024, 5, 20), 351.5);
    const qint64 semComprador = parcela(b, 3, QStringLiteral("B"), 1, QDate(2024, 5, 15), 100);
    parcela(b, 3, QStringLiteral("A"), 7, QDate(2024, 5, 11), 350, QDate(2024, 5, 9)); // paid

    const auto res = boletos::emitirBoletosParcelas(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.boletos.size(), 2);
    EXPECT_EQ(res.jaPagos, 1);
    ASSERT_EQ(res.naoEmitidos.size(), 1);
    EXPECT_EQ(res.naoEmitidos[0],
              QStringLiteral("Loteamento 3, quadra B, lote 1, vencimento 15/05/2024: lote sem comprador"));
    const auto bs = this->boletos();
    ASSERT_EQ(bs.size(), 2);
    EXPECT_DOUBLE_EQ(bs[0].nossoNumero, 41);
    EXPECT_DOUBLE_EQ(bs[1].nossoNumero, 42);
    EXPECT_DOUBLE_EQ(bs[0].documento, 7);
    EXPECT_DOUBLE_EQ(bs[1].documento, 8);
    EXPECT_DOUBLE_EQ(bs[0].valor, 350);
    EXPECT_DOUBLE_EQ(bs[1].valor, 351.5);
    EXPECT_EQ(bs[0].sacado, joao);
    EXPECT_EQ(bs[0].instrucoes, QStringLiteral("Pagável até o vencimento"));
    EXPECT_EQ(this->nossoNumeroDe("parcelamento", p1), QStringLiteral("41"));
    EXPECT_EQ(this->nossoNumeroDe("parcelamento", p2), QStringLiteral("42"));
    EXPECT_TRUE(this->nossoNumeroDe("parcelamento", semComprador).isEmpty());
}

TYPED_TEST(EmissaoTeste, LivrosEmitemOsEscolhidosNaOrdemComABaseDada)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 1, 1);
    const qint64 ana = pessoa(b, QStringLiteral("Ana"));
    const qint64 im = imovel(b, ana, 25);
    const qint64 a1 = aluguel(
        b, {.imovel = im, .vencimento = QDate(2024, 5, 10), .pagar = 1000, .credito = 50, .iptu = 80, .taxaLixo = 20});
    const qint64 a2 = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 4, 10), .pagar = 1000});
    const auto res = boletos::emitirBoletosDeAlugueis(
        *this->dm, c, {{a1, std::nullopt}, {a2, Currency::fromReais(1050)}, {a1, std::nullopt}});
    ASSERT_TRUE(res.ok());
    ASSERT_EQ(res.boletos.size(), 2);
    const auto bs = this->boletos();
    EXPECT_DOUBLE_EQ(bs[0].valor, 1050); // the ledger's slip counts the garbage tax
    EXPECT_DOUBLE_EQ(bs[1].valor, 1050); // late charges on the base
    EXPECT_TRUE(bs[0].instrucoes.endsWith(QStringLiteral("\rConceder desconto de R$ 25,00 se pago até o vencimento")));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", a1), QStringLiteral("1"));
    EXPECT_EQ(this->nossoNumeroDe("alugueis", a2), QStringLiteral("2"));

    lote(b, 1, QStringLiteral("C"), 2, ana);
    const qint64 p = parcela(b, 1, QStringLiteral("C"), 2, QDate(2024, 3, 1), 200);
    const auto rp = boletos::emitirBoletosDeParcelas(*this->dm, c, {{p, Currency::fromReais(215)}});
    ASSERT_EQ(rp.boletos.size(), 1);
    EXPECT_DOUBLE_EQ(this->boletos().last().valor, 215);
    EXPECT_EQ(this->nossoNumeroDe("parcelamento", p), QStringLiteral("3"));
}

TYPED_TEST(EmissaoTeste, ContaInexistenteNaoGravaNada)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const qint64 im = imovel(b, pessoa(b, QStringLiteral("Ana")));
    aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 10), .pagar = 1000});
    const auto res = boletos::emitirBoletosAlugueis(*this->dm, 77, QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(res.ok());
    EXPECT_TRUE(boletos::resumoEmissao(res).startsWith(QStringLiteral("Os boletos não foram gerados.")));
    EXPECT_TRUE(this->boletos().isEmpty());
}

// A slip the database refuses in the middle of a run is listed with its
// reason in the summary, without a message box of its own: nothing of it is
// kept (no slip, no tie, no number drawn, no log row) and the run goes on.
TYPED_TEST(EmissaoTeste, BoletoRecusadoPeloBancoFicaNoResumoEOsOutrosSaem)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 40, 5);
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    const qint64 im = imovel(b, ana);
    const qint64 antes = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 5), .pagar = 100});
    const qint64 recusado = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 10), .pagar = 777});
    const qint64 depois = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 15), .pagar = 200});
    // The database refuses a slip of R$ 777,00.
    if (b.ehPostgres())
        b.executar(QStringLiteral("ALTER TABLE boletos ADD CONSTRAINT teste_sem_777 CHECK (valor <> 777)"));
    else
        b.executar(QStringLiteral("CREATE TRIGGER teste_sem_777 BEFORE INSERT ON boletos WHEN NEW.valor = 777 "
                                  "BEGIN SELECT RAISE(ABORT, 'sem 777'); END"));

    const auto res = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(res.ok()) << res.erro.toStdString();
    EXPECT_EQ(res.boletos.size(), 2);
    ASSERT_EQ(res.naoEmitidos.size(), 1);
    EXPECT_TRUE(res.naoEmitidos[0].startsWith(QStringLiteral("Imóvel %1, vencimento 10/05/2024 (Ana Souza): ").arg(im)))
        << res.naoEmitidos[0].toStdString();
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(this->nossoNumeroDe("alugueis", antes), QStringLiteral("40"));
    EXPECT_TRUE(this->nossoNumeroDe("alugueis", recusado).isEmpty());
    EXPECT_EQ(this->nossoNumeroDe("alugueis", depois), QStringLiteral("41"));
    EXPECT_DOUBLE_EQ(this->contador(c, "nossonumero"), 42);
    EXPECT_EQ(this->boletos().size(), 2);
    EXPECT_EQ(this->log(QStringLiteral("TblBoletos")).size(), 2);
}

// The account's counters refuse to go up in the middle of a run: the slips
// that cannot draw their numbers are not issued (no slip saved without its
// numbers, no tie), each is listed with its reason, and the run goes on.
TYPED_TEST(EmissaoTeste, NumeracaoRecusadaNaoEmiteBoletoSemNumero)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 40, 5);
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    const qint64 im = imovel(b, ana);
    const qint64 primeiro = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 5), .pagar = 100});
    const qint64 segundo = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 10), .pagar = 150});
    const qint64 terceiro = aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, 15), .pagar = 200});
    // The account's "nosso número" may not pass 41: the second raise is refused.
    if (b.ehPostgres())
        b.executar(QStringLiteral("ALTER TABLE cfgboleto ADD CONSTRAINT teste_ate_41 CHECK (nossonumero <= 41)"));
    else
        b.executar(QStringLiteral("CREATE TRIGGER teste_ate_41 BEFORE UPDATE ON cfgboleto WHEN NEW.nossonumero > 41 "
                                  "BEGIN SELECT RAISE(ABORT, 'até 41'); END"));

    const auto res = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(res.ok()) << res.erro.toStdString();
    EXPECT_EQ(res.boletos.size(), 1);
    ASSERT_EQ(res.naoEmitidos.size(), 2);
    EXPECT_TRUE(res.naoEmitidos[0].startsWith(QStringLiteral("Imóvel %1, vencimento 10/05/2024 (Ana Souza): ").arg(im)))
        << res.naoEmitidos[0].toStdString();
    EXPECT_TRUE(res.naoEmitidos[1].startsWith(QStringLiteral("Imóvel %1, vencimento 15/05/2024 (Ana Souza): ").arg(im)))
        << res.naoEmitidos[1].toStdString();
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(this->nossoNumeroDe("alugueis", primeiro), QStringLiteral("40"));
    EXPECT_TRUE(this->nossoNumeroDe("alugueis", segundo).isEmpty());
    EXPECT_TRUE(this->nossoNumeroDe("alugueis", terceiro).isEmpty());
    EXPECT_DOUBLE_EQ(this->contador(c, "nossonumero"), 41);
    EXPECT_EQ(this->boletos().size(), 1);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE nossonumero IS NULL")).toInt(), 0);
    EXPECT_EQ(this->log(QStringLiteral("TblBoletos")).size(), 1);
}

// The account's next number is already on another slip of the account (an
// older database's counter, a restored copy): the run stops at the first
// rent with one message naming the account, the number and where to set the
// next one, instead of refusing every rent after it; the slips issued before
// stay. Once the clerk sets the counter past the numbers in use, the same
// run bills the rest. Another account's slip of that number is no obstacle.
TYPED_TEST(EmissaoTeste, ContadorEmNumeroUsadoParaNaPrimeiraComUmaMensagem)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const int c = conta(b, 20, 20);
    const int outraConta = conta(b, 1, 1);
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    const qint64 im = imovel(b, ana);
    boleto(b, outraConta, 20, QDate(2024, 4, 5), false);
    boleto(b, c, 21, QDate(2024, 4, 5), true);
    boleto(b, c, 23, QDate(2024, 4, 5), false);
    QList<qint64> alugueis;
    for (int dia : {5, 10, 15, 20, 25})
        alugueis << aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, dia), .pagar = 100.0 + dia});

    const auto res = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(res.ok());
    EXPECT_EQ(res.boletos.size(), 1); // 20: the other account's 20 is no obstacle
    EXPECT_TRUE(res.naoEmitidos.isEmpty());
    const QString erro =
        QStringLiteral(
            "A conta \"Banco do Brasil\" (código %1) vai dar o nosso número 21, que já está em outro boleto desta "
            "conta: a "
            "geração parou aqui, sem gerar este boleto nem os seguintes. Em Ferramentas > Configurações, aba \"Boleto "
            "Bancário\", ponha no \"Nosso Nº atual\" desta conta um número ainda não usado (o maior desta conta é 23) "
            "e "
            "gere de novo.")
            .arg(c);
    EXPECT_EQ(res.erro, erro);
    EXPECT_EQ(boletos::resumoEmissao(res), QStringLiteral("A geração dos boletos foi interrompida.\n") + erro +
                                               QStringLiteral("\nBoletos gerados antes da falha: 1"));
    EXPECT_DOUBLE_EQ(this->contador(c, "nossonumero"), 21);
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char(';')).toStdString();

    // The clerk sets "Nosso Nº atual" to 24 and issues again.
    b.executar(QStringLiteral("UPDATE cfgboleto SET nossonumero = 24 WHERE codigo = ?"), {c});
    const auto depois = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(depois.ok()) << depois.erro.toStdString();
    EXPECT_EQ(depois.boletos.size(), 4);
    EXPECT_EQ(depois.jaEmitidos, 1);
    QStringList numeros;
    for (const qint64 a : alugueis)
        numeros << this->nossoNumeroDe("alugueis", a);
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("20"), QStringLiteral("24"), QStringLiteral("25"),
                                    QStringLiteral("26"), QStringLiteral("27")}));
}

} // namespace
