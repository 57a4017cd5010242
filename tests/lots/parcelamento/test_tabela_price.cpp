// The Price table: the agency's worked example, the rows a lot's plan gives
// it, no table for a zero rate or an empty plan, and "evolucao.csv" (lines,
// cells, quoting, code page, written through a temporary file).
#include "lots/parcelamento/tabela_price_regras.h"
#include "modelo/dm.h"
#include "tests/lots/parcelamento/parcelamento_teste.h"
#include "tests/support/disco_cheio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <sys/stat.h>

using namespace parcelasteste;

namespace {

TEST(TabelaPrice, DezMilEmDozeAUmPorCento)
{
    const QList<parcelamento::LinhaPrice> t = parcelamento::tabelaPrice(reais("10.000,00"), 1, 12);
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(t[0].parcela, 1);
    EXPECT_EQ(t[0].prestacao, reais("888,49"));
    EXPECT_EQ(t[0].juros, reais("100,00"));
    EXPECT_EQ(t[0].amortizacao, reais("788,49"));
    EXPECT_EQ(t[0].saldo, reais("9.211,51"));
    // Row 2 from row 1's balance: 92,1151 of interest.
    EXPECT_EQ(t[1].juros, Currency::fromRaw(921151));
    EXPECT_EQ(t[1].amortizacao, Currency::fromRaw(7963749));
    EXPECT_EQ(t[1].saldo, Currency::fromRaw(84151351));
    Currency amortizado;
    for (const auto& l : t) {
        EXPECT_EQ(l.prestacao, reais("888,49"));
        EXPECT_EQ(l.juros + l.amortizacao, l.prestacao);
        amortizado += l.amortizacao;
    }
    EXPECT_EQ(t[11].saldo, reais("10.000,00") - amortizado);
    // The rounded instalment leaves a few cents at the end, never a real.
    EXPECT_LT(t[11].saldo.toDouble() < 0 ? -t[11].saldo.toDouble() : t[11].saldo.toDouble(), 0.10);
}

TEST(TabelaPrice, SemTabelaParaTaxaOuPrazoInvalidos)
{
    EXPECT_TRUE(parcelamento::tabelaPrice(reais("10.000,00"), 0, 12).isEmpty());
    EXPECT_TRUE(parcelamento::tabelaPrice(reais("10.000,00"), -1, 12).isEmpty());
    EXPECT_TRUE(parcelamento::tabelaPrice(reais("10.000,00"), 1, 0).isEmpty());
    EXPECT_TRUE(parcelamento::tabelaPrice(reais("10.000,00"), std::nan(""), 12).isEmpty());
    EXPECT_EQ(parcelamento::tabelaPrice(reais("100.000,00"), 0.5, 360).size(), 360);
}

TEST(TabelaPrice, ArquivoEvolucao)
{
    const auto linhas = parcelamento::tabelaPrice(reais("10.000,00"), 1, 12);
    const QByteArray csv = parcelamento::csvEvolucao(linhas);
    QList<QByteArray> ls = csv.split('\n');
    ASSERT_EQ(ls.takeLast(), QByteArray()); // ends with CRLF
    ASSERT_EQ(ls.size(), 14);
    for (const QByteArray& l : ls)
        EXPECT_TRUE(l.endsWith('\r'));
    EXPECT_EQ(ls[0], QByteArray("Parcela;Valor da Parcela Prevista;Juros;Amortiza\xe7\xe3o;Saldo Amortizado\r"));
    EXPECT_EQ(ls[1], QByteArray("1;R$ 888,49;R$ 100,00;R$ 788,49;R$ 9.211,51\r"));
    EXPECT_EQ(ls[13], QByteArray(";;;;\r"));

    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("evolucao.csv"));
    QString erro;
    ASSERT_TRUE(parcelamento::gravarEvolucao(caminho, linhas, &erro)) << erro.toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), csv);
    EXPECT_FALSE(parcelamento::gravarEvolucao(dir.filePath(QStringLiteral("nao/existe/evolucao.csv")), linhas, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("evolucao.csv")));
    EXPECT_TRUE(parcelamento::caminhoPadraoEvolucao().endsWith(QStringLiteral("/evolucao.csv")));
}

// "evolucao.csv" of a long plan on a disk that fills at every size around its
// length: whole and private (it lists the instalments of a buyer), or refused
// naming the file in Portuguese with nothing left behind.
TEST(TabelaPrice, ArquivoEvolucaoInteiroOuRecusadoComODiscoCheio)
{
    const auto linhas = parcelamento::tabelaPrice(reais("100.000,00"), 0.5, 360);
    const QByteArray csv = parcelamento::csvEvolucao(linhas);
    ASSERT_GT(csv.size(), 16 * 1024);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("evolucao.csv"));
    const mode_t umask = ::umask(022);
    for (const rlim_t limite : nivotest::limitesEmVolta(rlim_t(csv.size()))) {
        SCOPED_TRACE(testing::Message() << "limite " << limite << " de " << csv.size());
        QFile::remove(caminho);
        QString erro;
        bool gravado = false;
        {
            nivotest::LimiteDeTamanho disco{limite};
            gravado = parcelamento::gravarEvolucao(caminho, linhas, &erro);
        }
        EXPECT_EQ(gravado, limite >= rlim_t(csv.size())) << erro.toStdString();
        if (gravado) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), csv);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            continue;
        }
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo CSV \"%1\": ")
                                        .arg(QDir::toNativeSeparators(caminho))))
            << erro.toStdString();
        for (const char* ingles : {"No space", "File too large", "Unknown error"})
            EXPECT_FALSE(erro.contains(QLatin1String(ingles))) << erro.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
    ::umask(umask);
}

template <typename B>
class BasePrice : public ParcelasTeste<B> {};
TYPED_TEST_SUITE(BasePrice, Backends, NomesBackends);

// Generated rows with "/" count; rows typed by hand (no generation date) or
// without "/" do not; other lots do not.
TYPED_TEST(BasePrice, ParcelasGeradasDoLote)
{
    for (int k = 1; k <= 12; ++k)
        this->parcela(this->loteB7, "1.000,00", QDate(2024, k, 10), QStringLiteral("%1/12").arg(k));
    this->parcela(this->loteB7, "500,00", QDate(2025, 1, 10), QStringLiteral("13/12"), 0, {}, "0", false);
    this->parcela(this->loteB7, "500,00", QDate(2025, 1, 10), QStringLiteral("extra"));
    this->parcela({5, QStringLiteral("C"), 2}, "700,00", QDate(2025, 1, 10), QStringLiteral("1/1"));
    const parcelamento::BasePrice b = parcelamento::basePrice(*this->dm, this->loteB7);
    EXPECT_EQ(b.n, 12);
    EXPECT_EQ(b.soma, reais("12.000,00"));
    const auto t = parcelamento::tabelaPrice(b.soma - reais("2.000,00"), 1, b.n);
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(t[0].prestacao, reais("888,49"));
    EXPECT_EQ(parcelamento::basePrice(*this->dm, {9, QStringLiteral("Z"), 1}).n, 0);
}

} // namespace
