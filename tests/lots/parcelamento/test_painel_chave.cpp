// The overdue panel of a lot and the payment key typed or scanned: the key as
// typed, the booklet key read as an EAN-13, a key of several lots asking
// which, and the first unpaid row in due-date order.
#include "lots/parcelamento/parcelamento_regras.h"
#include "modelo/dm.h"
#include "tests/lots/parcelamento/parcelamento_teste.h"
#include "tests/support/roteiro.h"

using namespace parcelasteste;

namespace {

template <typename B>
class Painel : public ParcelasTeste<B> {};
TYPED_TEST_SUITE(Painel, Backends, NomesBackends);

// Three late rows of 100,00, one month of interest each: 300 + 6 + 3 = 309.
TYPED_TEST(Painel, TresParcelasAtrasadas)
{
    this->parcela(this->loteB7, "100,00", QDate(2024, 5, 25));
    this->parcela(this->loteB7, "100,00", QDate(2024, 5, 26));
    this->parcela(this->loteB7, "100,00", QDate(2024, 5, 27));
    this->parcela(this->loteB7, "100,00", QDate(2024, 6, 18)); // within grace
    this->parcela(this->loteB7, "100,00", QDate(2024, 5, 1), QStringLiteral("1/12"), 0, QDate(2024, 5, 1)); // paid
    this->parcela({5, QStringLiteral("C"), 2}, "100,00", QDate(2024, 5, 1)); // another lot
    const encargos::Regras regras = encargos::lerRegras(*this->dm->TblConfiguracoes);
    const QDate hoje(2024, 6, 20);
    const encargos::Painel p =
        parcelamento::painelDoLote(*this->dm, this->loteB7, true, encargos::TipoJuros::Mensais, regras, hoje);
    EXPECT_EQ(p.atrasado, reais("300,00"));
    EXPECT_EQ(p.multa, reais("6,00"));
    EXPECT_EQ(p.juros, reais("3,00"));
    EXPECT_EQ(p.devido, reais("309,00"));
    const encargos::Painel semMulta =
        parcelamento::painelDoLote(*this->dm, this->loteB7, false, encargos::TipoJuros::Diarios, regras, hoje);
    // 24, 25 and 26 days of 0,10 each.
    EXPECT_EQ(semMulta.devido, reais("307,50"));
}

TEST(EstadoParcela, CoresDoLivro)
{
    using parcelamento::EstadoParcela;
    const QDate hoje(2024, 6, 20);
    struct Caso {
        qint64 codigo;
        QDate vencimento, pagamento;
        EstadoParcela estado;
    };
    const Caso casos[] = {
        {7, QDate(2024, 6, 14), {}, EstadoParcela::Atrasada}, // 6 days: past 5 of grace
        {8, QDate(2024, 6, 15), {}, EstadoParcela::Par},      // 5 days: within grace
        {9, QDate(2024, 6, 15), {}, EstadoParcela::Impar},
        {8, QDate(2024, 1, 10), QDate(2024, 1, 9), EstadoParcela::Paga},       // paid, however old
        {7, QDate(2024, 7, 10), QDate(2024, 6, 1), EstadoParcela::Paga},       // paid in advance
        {8, QDate(2024, 1, 10), QDate(1899, 12, 30), EstadoParcela::Atrasada}, // the old tables' zero date
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(parcelamento::estadoParcela(c.codigo, c.vencimento, c.pagamento, hoje, 5), c.estado);
    }
}

template <typename B>
class Chave : public ParcelasTeste<B> {
public:
    QList<qint64> codigos(const QString& chave)
    {
        QList<qint64> r;
        for (const parcelamento::ParcelaDaChave& p : parcelamento::parcelasDaChave(*this->dm, chave))
            r << p.codigo;
        return r;
    }
};
TYPED_TEST_SUITE(Chave, Backends, NomesBackends);

TYPED_TEST(Chave, ComoDigitadaOuLidaComoEan13)
{
    const qint64 a = this->parcela(this->loteB7, "100,00", QDate(2024, 5, 10), QStringLiteral("12/12"), 345712);
    const qint64 b = this->parcela(this->loteB7, "100,00", QDate(2024, 6, 10), QStringLiteral("1/12"), 34571);
    struct Caso {
        const char* chave;
        qint64 parcela; // 0: none
    };
    const Caso casos[] = {
        {"345712", a},
        {" 345712 ", a},
        {"0000003457122", a}, // the booklet's EAN-13 of 12/12
        {"0000000345712", b}, // the booklet's EAN-13 of 1/12: its padded key, never key 345712
        {"34571", b},
        {"0000003457121", 0}, // a wrong check digit
        {"3457122", 0},
        {"", 0},
        {"34a712", 0},
        {"-345712", 0},
        {"99999999999999999999", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(this->codigos(QString::fromUtf8(c.chave)), c.parcela ? QList<qint64>{c.parcela} : QList<qint64>{});
    }
    EXPECT_TRUE(parcelamento::ean13Valido(QStringLiteral("7891000315507")));
    EXPECT_FALSE(parcelamento::ean13Valido(QStringLiteral("7891000315508")));
    EXPECT_FALSE(parcelamento::ean13Valido(QStringLiteral("789100031550")));
}

// Several rows: in due-date order; the first unpaid one is paid; rows of two
// lots ask which lot; a cancelled choice pays nothing.
TYPED_TEST(Chave, VariosRegistrosDaMesmaChave)
{
    const parcelamento::ChaveLote outro{5, QStringLiteral("C"), 2};
    const qint64 paga = this->parcela(this->loteB7, "100,00", QDate(2024, 1, 10), QStringLiteral("1/2"), 777,
                                      QDate(2024, 1, 9), "100,00");
    const qint64 tarde = this->parcela(this->loteB7, "100,00", QDate(2024, 3, 10), QStringLiteral("2/2"), 777);
    const qint64 cedo = this->parcela(this->loteB7, "100,00", QDate(2024, 2, 10), QStringLiteral("1/2"), 777);
    const auto achadas = parcelamento::parcelasDaChave(*this->dm, QStringLiteral("777"));
    ASSERT_EQ(this->codigos(QStringLiteral("777")), (QList<qint64>{paga, cedo, tarde}));
    int perguntas = 0;
    auto nunca = [&](const QStringList&) -> std::optional<int> {
        ++perguntas;
        return std::nullopt;
    };
    EXPECT_EQ(parcelamento::parcelaAPagar(this->bd(), achadas, nunca), std::optional<qint64>(cedo));
    EXPECT_EQ(perguntas, 0);

    const qint64 deOutro = this->parcela(outro, "100,00", QDate(2024, 1, 5), QStringLiteral("1/1"), 777);
    const auto duas = parcelamento::parcelasDaChave(*this->dm, QStringLiteral("777"));
    QStringList vistos;
    auto escolhe = [&](int i) {
        return [&vistos, i](const QStringList& l) -> std::optional<int> {
            vistos = l;
            return i;
        };
    };
    EXPECT_EQ(parcelamento::parcelaAPagar(this->bd(), duas, escolhe(0)), std::optional<qint64>(deOutro));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Lote: Vila Nova / C / 2"),
                                   QStringLiteral("Lote: Jardim das Flores / B / 7")}));
    EXPECT_EQ(parcelamento::parcelaAPagar(this->bd(), duas, escolhe(1)), std::optional<qint64>(cedo));
    EXPECT_EQ(parcelamento::parcelaAPagar(this->bd(), duas, nunca), std::nullopt);

    // Only paid rows: the first (paying it changes nothing).
    this->bd().executar(QStringLiteral("DELETE FROM parcelamento WHERE codigo <> ?"), {paga});
    EXPECT_EQ(
        parcelamento::parcelaAPagar(this->bd(), parcelamento::parcelasDaChave(*this->dm, QStringLiteral("777")), nunca),
        std::optional<qint64>(paga));
    EXPECT_EQ(parcelamento::parcelaAPagar(this->bd(), {}, nunca), std::nullopt);
}

} // namespace
