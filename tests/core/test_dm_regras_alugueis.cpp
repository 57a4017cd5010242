// Rents and the agency's rows: the fee row of a rent typed by hand on the
// rent ledger, the ledger's property, the manual-insert flag kept to the one
// row it was set for, and the schedule generator working on the data
// module's tables.
#include "modelo/dm_regras.h"
#include "rentals/alugueis/alugueis_gravacao.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "rentals/gerador_alugueis.h"
#include "tests/support/regras_teste.h"

#include <stdexcept>

using namespace regrasteste;

namespace {

template <typename B>
class DmAlugueisTeste : public RegrasTeste<B> {
public:
    void imovel(double codigo, const QVariant& porcentagem)
    {
        this->banco().executar(QStringLiteral("INSERT INTO imoveis (codigo, porcentagem) VALUES (?, ?)"),
                               {codigo, porcentagem});
    }
    // A rent row started on the ledger's first tab and marked as typed by hand.
    void aluguelManual(const Currency& pagar, bool marcar = true)
    {
        db::Table& a = *this->dm->TblAlugueis;
        ASSERT_TRUE(a.append());
        if (marcar)
            alugueis::marcarInsercaoManualAluguel(*this->dm, a);
        a.campo(QStringLiteral("Mes")).setAsString(QStringLiteral("Agosto"));
        a.campo(QStringLiteral("Ano")).setAsFloat(2025);
        a.campo(QStringLiteral("Vencimento")).setAsDate(QDate(2025, 8, 10));
        a.campo(QStringLiteral("Pagar")).setAsCurrency(pagar);
    }
};
TYPED_TEST_SUITE(DmAlugueisTeste, Backends, NomesBackends);

TYPED_TEST(DmAlugueisTeste, AluguelDigitadoNoLivroGeraAComissaoDaImobiliaria)
{
    nivotest::Roteiro r;
    this->imovel(7, 10.0);
    AlugueisFalso livro(QStringLiteral("7"));
    db::Table& a = *this->dm->TblAlugueis;
    this->aluguelManual(Currency::fromCentavos(123450));
    ASSERT_TRUE(a.post());
    EXPECT_FALSE(alugueis::insercaoManualAluguel(*this->dm, a));

    db::Query q(this->banco(), QStringLiteral("SELECT * FROM c_debitos"));
    q.setTipos(this->dm->TblC_Debitos->definicao());
    q.openAll();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_DOUBLE_EQ(q.campo(QStringLiteral("Imovel")).asFloat(), 7.0);
    EXPECT_EQ(q.campo(QStringLiteral("Mes")).asString(), QStringLiteral("Agosto"));
    EXPECT_DOUBLE_EQ(q.campo(QStringLiteral("Ano")).asFloat(), 2025.0);
    EXPECT_EQ(q.campo(QStringLiteral("Vencimento")).asDate(), QDate(2025, 8, 10));
    EXPECT_EQ(q.campo(QStringLiteral("Descricao")).asString(), QStringLiteral("Comissão da Imobiliária"));
    EXPECT_TRUE(q.campo(QStringLiteral("Credito")).asBoolean());
    EXPECT_EQ(q.campo(QStringLiteral("Valor")).asCurrency(), Currency::fromCentavos(12345)); // 1234,50 x 10 / 100
    const int debito = q.campo(QStringLiteral("Codigo")).asInteger();
    q.close();

    // The rent took the ledger's property and points at its fee row.
    EXPECT_DOUBLE_EQ(this->banco().valor(QStringLiteral("SELECT imovel FROM alugueis")).toDouble(), 7.0);
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT cod_cdebito FROM alugueis")).toInt(), debito);
    const auto log = this->log();
    ASSERT_EQ(log.size(), 2);
    for (const LinhaLog& l : log) {
        EXPECT_EQ(l.tabela, QStringLiteral("TblC_Debitos"));
        EXPECT_EQ(l.operacao, QStringLiteral("Salvar"));
        EXPECT_EQ(l.referencia, QString::number(debito));
    }
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(DmAlugueisTeste, ValorDaComissaoPelaPorcentagemDoImovel)
{
    nivotest::Roteiro r;
    struct Caso {
        double imovel;
        QVariant porcentagem;
        Currency pagar;
        Currency comissao;
    };
    const Caso casos[] = {
        {1, 8.0, Currency::fromReais(850), Currency::fromReais(68)},
        {2, 7.5, Currency::fromCentavos(100001), Currency::fromCentavos(7500)}, // 75,00075, booked in cents
        {3, QVariant(), Currency::fromReais(500), Currency()},                  // no share set
        {4, 5.0, Currency::fromCentavos(10010), Currency::fromCentavos(501)},   // 5,005: half a cent up
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.imovel);
        this->imovel(c.imovel, c.porcentagem);
        AlugueisFalso livro(QString::number(c.imovel));
        this->aluguelManual(c.pagar);
        ASSERT_TRUE(this->dm->TblAlugueis->post());
        const QVariant valor =
            this->banco().valor(QStringLiteral("SELECT valor FROM c_debitos WHERE imovel = ?"), {c.imovel});
        EXPECT_EQ(Currency::deDouble(valor.toDouble()), c.comissao);
    }
}

TYPED_TEST(DmAlugueisTeste, MarcaValeSoParaALinhaEATabelaEmQueFoiPosta)
{
    nivotest::Roteiro r;
    this->imovel(7, 10.0);
    AlugueisFalso livro(QStringLiteral("7"));
    TdmDados& d = *this->dm;
    db::Table& a = *d.TblAlugueis;
    db::Table& c = *d.TblC_Debitos;

    // Marked and cancelled: the next rent is an ordinary one.
    this->aluguelManual(Currency::fromReais(1000));
    ASSERT_TRUE(a.cancel());
    this->aluguelManual(Currency::fromReais(1000), false);
    ASSERT_TRUE(a.post());
    EXPECT_EQ(contar(this->banco(), QStringLiteral("c_debitos")), 0);

    // Marked, then the table closed before the post (the screen went away):
    // the next row started is not the marked one.
    this->aluguelManual(Currency::fromReais(1000));
    a.close();
    a.open();
    this->aluguelManual(Currency::fromReais(1000), false);
    ASSERT_TRUE(a.post());
    EXPECT_EQ(contar(this->banco(), QStringLiteral("c_debitos")), 0);

    // A mark on the second tab belongs to that row: a rent saved meanwhile
    // gets no fee row, and the agency row takes the ledger's property.
    ASSERT_TRUE(c.append());
    alugueis::marcarInsercaoManualAluguel(d, c);
    c.campo(QStringLiteral("Imovel")).setAsFloat(99);
    c.campo(QStringLiteral("Descricao")).setAsString(QStringLiteral("Taxa de contrato"));
    this->aluguelManual(Currency::fromReais(1000), false);
    ASSERT_TRUE(a.post());
    EXPECT_EQ(contar(this->banco(), QStringLiteral("c_debitos")), 0);
    EXPECT_TRUE(alugueis::insercaoManualAluguel(d, c));
    ASSERT_TRUE(c.post());
    EXPECT_DOUBLE_EQ(this->banco().valor(QStringLiteral("SELECT imovel FROM c_debitos")).toDouble(), 7.0);
    EXPECT_FALSE(alugueis::insercaoManualAluguel(d, c));
    // Without the mark, an agency row keeps its own property.
    gravar(c, {{"Imovel", 8.0}, {"Descricao", "Outra"}});
    EXPECT_DOUBLE_EQ(c.campo(QStringLiteral("Imovel")).asFloat(), 8.0);

    // Only a row being inserted on one of the two tables can be marked.
    EXPECT_THROW(alugueis::marcarInsercaoManualAluguel(d, a), std::logic_error);
    ASSERT_TRUE(d.TblCaixa->append());
    EXPECT_THROW(alugueis::marcarInsercaoManualAluguel(d, *d.TblCaixa), std::logic_error);
    ASSERT_TRUE(d.TblCaixa->cancel());
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(DmAlugueisTeste, AluguelSemImovelTomaODoLivro)
{
    nivotest::Roteiro r;
    db::Table& a = *this->dm->TblAlugueis;
    struct Caso {
        const char* texto;
        QVariant proprio;
        QVariant esperado;
    };
    const Caso casos[] = {
        {" 12 ", QVariant(), 12.0},
        {"12 - Rua A", QVariant(), QVariant()}, // not a number: stays empty
        {"12", 30.0, 30.0},                     // a rent with its property keeps it
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        AlugueisFalso livro(QString::fromUtf8(c.texto));
        gravar(a, {{"Imovel", c.proprio}, {"Mes", "Maio"}});
        EXPECT_EQ(a.campo(QStringLiteral("Imovel")).value(), c.esperado);
    }
    // Without a ledger nothing is filled.
    gravar(a, {{"Mes", "Junho"}});
    EXPECT_TRUE(a.campo(QStringLiteral("Imovel")).isNull());
}

TYPED_TEST(DmAlugueisTeste, CronogramaNasTabelasDoModuloNaoGeraComissaoExtra)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    this->banco().executar(QStringLiteral("INSERT INTO imoveis (codigo, valor, vencimento, inicio, fim, porcentagem) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {7.0, 1000.0, 10.0, QDate(2025, 1, 10), QDate(2025, 7, 10), 10.0});
    db::Table& im = *d.TblImoveis;
    ASSERT_TRUE(im.locate(QStringLiteral("Codigo"), 7.0));
    r.sim(QStringLiteral("Deseja incluir este imóvel no controle de aluguéis?")).digitar(QStringLiteral("01"));
    imoveis::OpcoesGeracao o;
    o.modalidade = QStringLiteral("Aluguel");
    EXPECT_EQ(imoveis::GerarControleAluguel({im, *d.TblAlugueis, *d.TblC_Debitos}, o),
              imoveis::ResultadoGeracao::Gerado)
        << r.mensagens().join(QLatin1Char('|')).toStdString();
    const int rents = contar(this->banco(), QStringLiteral("alugueis"));
    EXPECT_GT(rents, 0);
    // One fee row per rent, each logged once; the rents themselves are not.
    EXPECT_EQ(contar(this->banco(), QStringLiteral("c_debitos")), rents);
    EXPECT_EQ(this->log(QStringLiteral("TblC_Debitos")).size(), rents);
    EXPECT_TRUE(this->log(QStringLiteral("TblAlugueis")).isEmpty());
}

} // namespace
