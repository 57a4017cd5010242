// Instalments take the lot of the instalment screen only for the rows that
// screen saves, with the Portuguese month name; lot measures belong to the
// current lot.
#include "lots/parcelamento/parcelamento_gravacao.h"
#include "modelo/dm_regras.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/support/regras_teste.h"

#include <QtCore/QLocale>
#include <stdexcept>

using namespace regrasteste;

namespace {

template <typename B>
class DmLotesTeste : public RegrasTeste<B> {
public:
    // An instalment of lot 1 of block "A" of subdivision 9, due on `vencimento`.
    void parcela(const QDate& vencimento, bool daTela)
    {
        db::Table& p = *this->dm->TblParcelamento;
        ASSERT_TRUE(p.append());
        if (daTela)
            parcelamento::marcarParcelaDaTela(*this->dm, p);
        p.campo(QStringLiteral("Loteamento")).setAsFloat(9);
        p.campo(QStringLiteral("Quadra")).setAsString(QStringLiteral("A"));
        p.campo(QStringLiteral("Lote")).setAsFloat(1);
        p.campo(QStringLiteral("Mes")).setAsString(QStringLiteral("próprio"));
        p.campo(QStringLiteral("Vencimento")).setAsDate(vencimento);
        p.campo(QStringLiteral("Pagar")).setAsCurrency(Currency::fromReais(350));
    }
    struct Lote {
        QVariant loteamento, quadra, lote, mes;
    };
    Lote gravado()
    {
        db::Table& p = *this->dm->TblParcelamento;
        return {p.campo(QStringLiteral("Loteamento")).value(), p.campo(QStringLiteral("Quadra")).value(),
                p.campo(QStringLiteral("Lote")).value(), p.campo(QStringLiteral("Mes")).value()};
    }
};
TYPED_TEST_SUITE(DmLotesTeste, Backends, NomesBackends);

TYPED_TEST(DmLotesTeste, ParcelaDaTelaTomaOLoteEOMesEmPortugues)
{
    nivotest::Roteiro r;
    ParcelamentoFalso tela(3, QStringLiteral("B"), 12);
    // Whatever the machine's language.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        this->parcela(QDate(2025, m, 15), true);
        ASSERT_TRUE(this->dm->TblParcelamento->post());
        const auto g = this->gravado();
        EXPECT_EQ(g.loteamento, QVariant(3.0));
        EXPECT_EQ(g.quadra, QVariant(QStringLiteral("B")));
        EXPECT_EQ(g.lote, QVariant(12.0));
        EXPECT_EQ(g.mes, QVariant(QString::fromUtf8(meses[m - 1])));
    }
    QLocale::setDefault(antes);
    EXPECT_EQ(this->log(QStringLiteral("TblParcelamento")).size(), 12);
}

TYPED_TEST(DmLotesTeste, ParcelasGravadasPorOutrosGuardamOProprioLote)
{
    nivotest::Roteiro r;
    ParcelamentoFalso tela(3, QStringLiteral("B"), 12);
    db::Table& p = *this->dm->TblParcelamento;
    const auto proprio = [] {
        return std::tuple{QVariant(9.0), QVariant(QStringLiteral("A")), QVariant(1.0),
                          QVariant(QStringLiteral("próprio"))};
    };
    auto conferir = [&](const char* caso) {
        SCOPED_TRACE(caso);
        const auto g = this->gravado();
        EXPECT_EQ(std::tuple(g.loteamento, g.quadra, g.lote, g.mes), proprio());
    };

    // Inserted elsewhere (adjustments, a settled slip).
    this->parcela(QDate(2025, 4, 10), false);
    ASSERT_TRUE(p.post());
    conferir("inserida fora da tela");
    // Edited elsewhere after the screen saved another row: the mark ended with that post.
    this->parcela(QDate(2025, 5, 10), true);
    ASSERT_TRUE(p.post());
    ASSERT_TRUE(p.edit());
    p.campo(QStringLiteral("Loteamento")).setAsFloat(9);
    p.campo(QStringLiteral("Quadra")).setAsString(QStringLiteral("A"));
    p.campo(QStringLiteral("Lote")).setAsFloat(1);
    p.campo(QStringLiteral("Mes")).setAsString(QStringLiteral("próprio"));
    ASSERT_TRUE(p.post());
    conferir("alterada fora da tela");
    // The bar-code payment: even a row the screen marked keeps its lot.
    {
        PagamentoPorBarras barras(*this->dm);
        ASSERT_TRUE(p.edit());
        parcelamento::marcarParcelaDaTela(*this->dm, p);
        p.campo(QStringLiteral("Pago")).setAsCurrency(Currency::fromReais(350));
        ASSERT_TRUE(p.post());
        conferir("pagamento por código de barras");
    }
    // Once the bar-code payment is over, the screen's rows take its lot again.
    this->parcela(QDate(2025, 5, 20), true);
    ASSERT_TRUE(p.post());
    EXPECT_EQ(this->gravado().loteamento, QVariant(3.0));
    // A mark on a row that was cancelled is gone with it.
    this->parcela(QDate(2025, 6, 10), true);
    ASSERT_TRUE(p.cancel());
    this->parcela(QDate(2025, 6, 10), false);
    ASSERT_TRUE(p.post());
    conferir("marca cancelada");

    EXPECT_THROW(parcelamento::marcarParcelaDaTela(*this->dm, p), std::logic_error); // not editing
    ASSERT_TRUE(this->dm->TblLotes->append());
    EXPECT_THROW(parcelamento::marcarParcelaDaTela(*this->dm, *this->dm->TblLotes), std::logic_error);
    ASSERT_TRUE(this->dm->TblLotes->cancel());
}

TYPED_TEST(DmLotesTeste, TelaSemLoteCompletoPreencheAteOQueFalta)
{
    nivotest::Roteiro r;
    struct Caso {
        const char* nome;
        std::optional<int> loteamento;
        std::optional<int> lote;
        QDate vencimento;
        QVariant esperadoLoteamento, esperadoQuadra, esperadoLote, esperadoMes;
    };
    const QVariant proprioMes(QStringLiteral("próprio"));
    const Caso casos[] = {
        // No subdivision key: nothing filled.
        {"sem loteamento", std::nullopt, 12, QDate(2025, 2, 1), 9.0, QStringLiteral("A"), 1.0, proprioMes},
        // No lot number: the subdivision and block only.
        {"sem lote", 3, std::nullopt, QDate(2025, 2, 1), 3.0, QStringLiteral("B"), 1.0, proprioMes},
        // No due date: everything but the month.
        {"sem vencimento", 3, 12, QDate(), 3.0, QStringLiteral("B"), 12.0, proprioMes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ParcelamentoFalso tela(c.loteamento, QStringLiteral("B"), c.lote);
        this->parcela(c.vencimento, true);
        ASSERT_TRUE(this->dm->TblParcelamento->post());
        const auto g = this->gravado();
        EXPECT_EQ(g.loteamento, c.esperadoLoteamento);
        EXPECT_EQ(g.quadra, c.esperadoQuadra);
        EXPECT_EQ(g.lote, c.esperadoLote);
        EXPECT_EQ(g.mes, c.esperadoMes);
    }
    // A marked row with no instalment screen open keeps its own lot.
    this->parcela(QDate(2025, 2, 1), true);
    ASSERT_TRUE(this->dm->TblParcelamento->post());
    EXPECT_EQ(this->gravado().loteamento, QVariant(9.0));
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(DmLotesTeste, MedidaPertenceAoLoteAtual)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    gravar(*d.TblLotes, {{"Loteamento", 1.0}, {"Quadra", "A"}, {"Lote", 1.0}});
    gravar(*d.TblLotes, {{"Loteamento", 1.0}, {"Quadra", "A"}, {"Lote", 2.0}});
    const int segundo = d.TblLotes->campo(QStringLiteral("Codigo")).asInteger();
    gravar(*d.TblMedidasLotes, {{"Lote", 999}, {"Medida", 12.5}, {"Descricao", "Frente"}});
    EXPECT_EQ(d.TblMedidasLotes->campo(QStringLiteral("Lote")).asInteger(), segundo);
    ASSERT_TRUE(d.TblLotes->first());
    gravar(*d.TblMedidasLotes, {{"Medida", 30.0}, {"Descricao", "Fundo"}});
    EXPECT_EQ(d.TblMedidasLotes->campo(QStringLiteral("Lote")).asInteger(),
              d.TblLotes->campo(QStringLiteral("Codigo")).asInteger());
    // No current lot: the measure keeps what it has.
    d.TblLotes->close();
    gravar(*d.TblMedidasLotes, {{"Lote", 77}, {"Medida", 30.0}});
    EXPECT_EQ(d.TblMedidasLotes->campo(QStringLiteral("Lote")).asInteger(), 77);
}

} // namespace

namespace {

template <typename B>
class DmLotesSinalTeste : public RegrasTeste<B> {};
TYPED_TEST_SUITE(DmLotesSinalTeste, Backends, NomesBackends);

// A screen whose grid starts edits on its own marks them as it sees the table
// change state.
TYPED_TEST(DmLotesSinalTeste, MarcaPostaAoMudarOEstadoDaTabela)
{
    nivotest::Roteiro r;
    ParcelamentoFalso tela(4, QStringLiteral("C"), 2);
    TdmDados& d = *this->dm;
    db::Table& p = *d.TblParcelamento;
    QObject::connect(&p, &db::Table::estadoMudou, [&] {
        if (p.state() == db::Estado::Insercao || p.state() == db::Estado::Edicao)
            parcelamento::marcarParcelaDaTela(d, p);
    });
    gravar(p, {{"Vencimento", QDate(2025, 9, 1)}});
    EXPECT_DOUBLE_EQ(p.campo(QStringLiteral("Loteamento")).asFloat(), 4.0);
    EXPECT_EQ(p.campo(QStringLiteral("Mes")).asString(), QStringLiteral("Setembro"));
    tela.loteamentoTela = 5;
    ASSERT_TRUE(p.edit());
    ASSERT_TRUE(p.post());
    EXPECT_DOUBLE_EQ(p.campo(QStringLiteral("Loteamento")).asFloat(), 5.0);
}

} // namespace
