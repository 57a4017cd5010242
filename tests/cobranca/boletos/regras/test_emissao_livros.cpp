// Slips from the ledgers: the late charges asked only for late rows, the
// amounts they give, an invalid rate stopping before anything is written,
// and consecutive numbers for the instalments selected.
#include "cobranca/boletos/emissao_livros_regras.h"
#include "cobranca/boletos/encargos_boleto_regras.h"
#include "platform/db/database.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;
using namespace emissaoteste;

namespace {

template <typename B>
class EmissaoLivros : public RegrasTeste<B> {
public:
    void SetUp() override
    {
        RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        if (b.valor(QStringLiteral("SELECT COUNT(*) FROM configuracoes")).toInt() == 0)
            b.executar(QStringLiteral("INSERT INTO configuracoes (multa) VALUES (0)"));
        b.executar(QStringLiteral("UPDATE configuracoes SET multa = ?, multa_dias = ?, juros = ?, multa_diaria = ?, "
                                  "diaria_maximo = ?"),
                   {2, 5, 1, 0.1, 30});
        conta = emissaoteste::conta(b, 700, 70, QStringLiteral("Instruções da conta"));
        inquilino = pessoa(b, QStringLiteral("Ana Souza"));
        imovel = emissaoteste::imovel(b, inquilino);
    }
    QList<QVariantList> boletos()
    {
        return linhas(this->banco(), QStringLiteral("SELECT nossonumero, CAST(valor AS DOUBLE PRECISION), instrucoes "
                                                    "FROM boletos ORDER BY codigo"));
    }
    int conta = 0;
    qint64 inquilino = 0, imovel = 0;
};
TYPED_TEST_SUITE(EmissaoLivros, Backends, NomesBackends);

TEST(EncargosBoleto, TaxasDigitadas)
{
    EXPECT_EQ(boletos::lerTaxa(QStringLiteral("2")), 2.0);
    EXPECT_EQ(boletos::lerTaxa(QStringLiteral(" 2,5 % ")), 2.5);
    EXPECT_EQ(boletos::lerTaxa(QStringLiteral("0.5")), 0.5);
    for (const char* ruim : {"", "dois", "-1", "1,2,3"})
        EXPECT_FALSE(boletos::lerTaxa(QString::fromUtf8(ruim)).has_value()) << ruim;
}

// Today is 30/06/2025 for the data module of these tests.
TYPED_TEST(EmissaoLivros, AluguelEmDiaSemPerguntasEAtrasadoComMulta)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const qint64 emDia = aluguel(
        b, {.imovel = this->imovel, .vencimento = QDate(2025, 7, 10), .pagar = 1000, .credito = 20, .iptu = 50});
    const auto res = boletos::emitirDoLivroAlugueis(*this->dm, this->conta, {emDia});
    ASSERT_TRUE(res.has_value());
    ASSERT_EQ(res->boletos.size(), 1);
    EXPECT_TRUE(r.registro().isEmpty());
    auto bs = this->boletos();
    EXPECT_DOUBLE_EQ(bs[0][1].toDouble(), 1030);
    EXPECT_EQ(bs[0][2].toString(),
              QStringLiteral("Instruções da conta\rAluguel: R$ 1.000,00\rCrédito: R$ 20,00\rIPTU: R$ 50,00"));

    const qint64 atrasado = aluguel(
        b, {.imovel = this->imovel, .vencimento = QDate(2025, 5, 10), .pagar = 1000, .credito = 20, .iptu = 50});
    r.sim(QStringLiteral("Aluguel em atraso.\nDeseja aplicar a multa moratória ao valor do boleto?"))
        .digitar(QStringLiteral("2"), QStringLiteral("% de multa"))
        .nao(QStringLiteral("Deseja gerar o boleto com juros mensais?"))
        .nao(QStringLiteral("Deseja gerar o boleto com juros diários"));
    const auto res2 = boletos::emitirDoLivroAlugueis(*this->dm, this->conta, {atrasado});
    ASSERT_TRUE(res2.has_value());
    r.verificar();
    bs = this->boletos();
    ASSERT_EQ(bs.size(), 2);
    EXPECT_DOUBLE_EQ(bs[1][1].toDouble(), 1050);
    EXPECT_DOUBLE_EQ(bs[1][0].toDouble(), 701);
}

TYPED_TEST(EmissaoLivros, JurosMensaisEDiariosPelasRegrasDeEncargos)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    // Due 10/05/2025: monthly interest on 10/05 and 10/06 (two dates); daily: 51 days, capped at 30.
    const qint64 a1 = aluguel(b, {.imovel = this->imovel, .vencimento = QDate(2025, 5, 10), .pagar = 1000});
    const qint64 a2 = aluguel(b, {.imovel = this->imovel, .vencimento = QDate(2025, 5, 11), .pagar = 1000});
    r.nao()
        .sim(QStringLiteral("Deseja gerar o boleto com juros mensais?"))
        .digitar(QStringLiteral("1"), QStringLiteral("% de juros"));
    r.nao()
        .nao()
        .sim(QStringLiteral("Deseja gerar o boleto com juros diários"))
        .digitar(QStringLiteral("0,1"), QStringLiteral("% de juros diários"));
    const auto res = boletos::emitirDoLivroAlugueis(*this->dm, this->conta, {a1, a2});
    ASSERT_TRUE(res.has_value());
    r.verificar();
    const auto bs = this->boletos();
    ASSERT_EQ(bs.size(), 2);
    EXPECT_DOUBLE_EQ(bs[0][1].toDouble(), 1020);
    EXPECT_DOUBLE_EQ(bs[1][1].toDouble(), 1030);
}

// A late rent transferred to the owner in advance (its Pago set, no payment
// date yet): no fine question, but the interest is still the tenant's.
TYPED_TEST(EmissaoLivros, AtrasadoRepassadoAntesPerguntaOsJuros)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const qint64 a = aluguel(b, {.imovel = this->imovel, .vencimento = QDate(2025, 5, 10), .pagar = 1000});
    b.executar(QStringLiteral("UPDATE alugueis SET pago = ? WHERE codigo = ?"), {1000.0, double(a)});
    r.sim(QStringLiteral("Deseja gerar o boleto com juros mensais?")).digitar(QStringLiteral("1"),
                                                                            QStringLiteral("% de juros"));
    ASSERT_TRUE(boletos::emitirDoLivroAlugueis(*this->dm, this->conta, {a}).has_value());
    r.verificar();
    const auto bs = this->boletos();
    ASSERT_EQ(bs.size(), 1);
    EXPECT_DOUBLE_EQ(bs[0][1].toDouble(), 1020);
}

TYPED_TEST(EmissaoLivros, TaxaInvalidaNaoGravaNada)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    const qint64 ok = aluguel(b, {.imovel = this->imovel, .vencimento = QDate(2025, 7, 10), .pagar = 1000});
    const qint64 atrasado = aluguel(b, {.imovel = this->imovel, .vencimento = QDate(2025, 5, 10), .pagar = 1000});
    r.sim().digitar(QStringLiteral("dois"));
    EXPECT_FALSE(boletos::emitirDoLivroAlugueis(*this->dm, this->conta, {ok, atrasado}).has_value());
    EXPECT_TRUE(r.mostrou(QStringLiteral("Taxa informada é inválida.  Refaça a operação")));
    EXPECT_TRUE(this->boletos().isEmpty());
    EXPECT_DOUBLE_EQ(
        b.valor(QStringLiteral("SELECT nossonumero FROM cfgboleto WHERE codigo = ?"), {this->conta}).toDouble(), 700);
}

TYPED_TEST(EmissaoLivros, ParcelasSelecionadasSoAAtrasadaPerguntaENumerosSeguidos)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    lote(b, 2, QStringLiteral("A"), 5, this->inquilino);
    const qint64 p1 = parcela(b, 2, QStringLiteral("A"), 5, QDate(2025, 6, 1), 500);
    const qint64 p2 = parcela(b, 2, QStringLiteral("A"), 5, QDate(2025, 7, 1), 500);
    r.sim(QStringLiteral("Pagamento atrasado.  Gerar boleto com multa?"))
        .nao(QStringLiteral("Deseja gerar o boleto com juros mensais"))
        .nao(QStringLiteral("Deseja gerar o boleto com juros diários"));
    const auto res = boletos::emitirDoLivroParcelas(*this->dm, this->conta, {p1, p2});
    ASSERT_TRUE(res.has_value());
    r.verificar();
    const auto bs = this->boletos();
    ASSERT_EQ(bs.size(), 2);
    EXPECT_DOUBLE_EQ(bs[0][0].toDouble(), 700);
    EXPECT_DOUBLE_EQ(bs[1][0].toDouble(), 701);
    EXPECT_DOUBLE_EQ(bs[0][1].toDouble(), 510);
    EXPECT_DOUBLE_EQ(bs[1][1].toDouble(), 500);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT nossonumero FROM parcelamento WHERE codigo = ?"), {p2}).toString(),
              QStringLiteral("701"));
}

} // namespace
