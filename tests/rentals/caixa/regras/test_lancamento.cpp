// The posting service: what each poster writes, the cash screen left alone,
// the caller's transaction, refusals and failures.
#include "platform/db/erro.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "rentals/caixa/lancamento_regras.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;

namespace {

struct Entrada {
    QString conta, descricao;
    double valor = 0;
    bool entrada = false;
    QDate data;
    int caixa = 0;
    QString categoria, descreve;
    QVariant fornecedor;
};

template <typename B>
class LancamentoTeste : public RegrasTeste<B> {
public:
    QList<Entrada> entradas()
    {
        QList<Entrada> r;
        db::Query q(this->banco(), QStringLiteral("SELECT conta, descricao, valor, entrada, data, caixa, categoria, "
                                                  "descreve, fornecedor FROM caixa ORDER BY codigo"));
        q.setTipos(*esquema::porTabela(QStringLiteral("Caixa")));
        q.open();
        for (; !q.eof(); q.next())
            r << Entrada{q.campo(campos::Caixa::Conta).asString(),     q.campo(campos::Caixa::Descricao).asString(),
                         q.campo(campos::Caixa::Valor).asFloat(),      q.campo(campos::Caixa::Entrada).asBoolean(),
                         q.campo(campos::Caixa::Data).asDate(),        q.campo(campos::Caixa::Caixa).asInteger(),
                         q.campo(campos::Caixa::Categoria).asString(), q.campo(campos::Caixa::Descreve).asString(),
                         q.campo(campos::Caixa::Fornecedor).value()};
        return r;
    }
};
TYPED_TEST_SUITE(LancamentoTeste, Backends, NomesBackends);

// Two posters of different screens, each with its own texts, box and date.
TYPED_TEST(LancamentoTeste, DoisLancadoresGravamSeusTextosPelasRegras)
{
    nivotest::Roteiro r;
    TdmDados& dm = *this->dm;
    const auto a = caixa::lancar(dm, {.data = QDate(2025, 6, 10),
                                      .caixa = 2,
                                      .conta = QStringLiteral("Recebimento de Aluguel"),
                                      .descricao = QStringLiteral("Imóvel 12 locado por: Ana Souza"),
                                      .valor = Currency::fromCentavos(85050),
                                      .entrada = true});
    const auto b = caixa::lancar(dm, {.caixa = 1,
                                      .conta = QStringLiteral("Repasse para Locador"),
                                      .descricao = QStringLiteral("Repasse do imóvel 12 para Beto Lima"),
                                      .valor = Currency::fromReais(700),
                                      .entrada = false,
                                      .categoria = QStringLiteral("Repasses"),
                                      .descreve = QStringLiteral("junho"),
                                      .fornecedor = 4});
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a.codigo, b.codigo);
    const auto e = this->entradas();
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].conta, QStringLiteral("Recebimento de Aluguel"));
    EXPECT_EQ(e[0].descricao, QStringLiteral("Imóvel 12 locado por: Ana Souza"));
    EXPECT_DOUBLE_EQ(e[0].valor, 850.5);
    EXPECT_TRUE(e[0].entrada);
    EXPECT_EQ(e[0].data, QDate(2025, 6, 10));
    EXPECT_EQ(e[0].caixa, 2);
    EXPECT_TRUE(e[0].fornecedor.isNull());
    EXPECT_EQ(e[1].conta, QStringLiteral("Repasse para Locador"));
    EXPECT_FALSE(e[1].entrada);
    // No date given: today by the data module's clock.
    EXPECT_EQ(e[1].data, agoraDoTeste.date());
    EXPECT_EQ(e[1].caixa, 1);
    EXPECT_EQ(e[1].categoria, QStringLiteral("Repasses"));
    EXPECT_EQ(e[1].descreve, QStringLiteral("junho"));
    EXPECT_EQ(e[1].fornecedor.toInt(), 4);
    const auto log = this->log(QStringLiteral("TblCaixa"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].operacao, QStringLiteral("Salvar"));
    EXPECT_EQ(log[0].referencia, QString::number(a.codigo));
    EXPECT_EQ(log[0].campo1, QStringLiteral("Imóvel 12 locado por: Ana Souza"));
    EXPECT_EQ(log[1].referencia, QString::number(b.codigo));
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// An open cash screen keeps its date, its box and the entry being typed on it.
TYPED_TEST(LancamentoTeste, TelaDeCaixaAbertaNaoMuda)
{
    nivotest::Roteiro r;
    TdmDados& dm = *this->dm;
    CaixaFalso tela;
    tela.caixaTela = 3;
    db::Table& c = *dm.TblCaixa;
    c.setFilter(QStringLiteral("Caixa = 3"));
    c.setFiltered(true);
    ASSERT_TRUE(c.append());
    c.campo(campos::Caixa::Descricao).setAsString(QStringLiteral("Digitando"));

    ASSERT_TRUE(caixa::lancar(dm, {.data = QDate(2025, 5, 5),
                                   .caixa = 1,
                                   .conta = QStringLiteral("Lançamentos Gerais"),
                                   .descricao = QStringLiteral("Lançamento de Comissão Rui"),
                                   .valor = Currency::fromReais(300),
                                   .entrada = false}));
    // The posting took its own date and box, not the screen's.
    auto e = this->entradas();
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].data, QDate(2025, 5, 5));
    EXPECT_EQ(e[0].caixa, 1);
    // The screen's pending entry and filter are untouched, and its later
    // entries take its own date and box.
    EXPECT_EQ(c.state(), db::Estado::Insercao);
    EXPECT_EQ(c.campo(campos::Caixa::Descricao).asString(), QStringLiteral("Digitando"));
    EXPECT_EQ(c.filter(), QStringLiteral("Caixa = 3"));
    EXPECT_EQ(tela.saldos, 0);
    c.campo(campos::Caixa::Valor).setAsCurrency(Currency::fromReais(10));
    c.campo(campos::Caixa::Entrada).setAsBoolean(true);
    ASSERT_TRUE(c.post());
    e = this->entradas();
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[1].data, tela.dataTela);
    EXPECT_EQ(e[1].caixa, 3);
    EXPECT_EQ(tela.saldos, 1);
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// Inside the caller's transaction: rolled back with it, entry and log alike.
TYPED_TEST(LancamentoTeste, TransacaoDoChamadorDesfeitaNadaFica)
{
    nivotest::Roteiro r;
    TdmDados& dm = *this->dm;
    const int logAntes = contar(this->banco(), QStringLiteral("log"));
    {
        db::Transacao t(this->banco());
        ASSERT_TRUE(caixa::lancar(dm, {.caixa = 1,
                                       .conta = QStringLiteral("Recebimento de Aluguel"),
                                       .descricao = QStringLiteral("x"),
                                       .valor = Currency::fromReais(5)}));
        EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 1);
    }
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("log")), logAntes);
    {
        db::Transacao t(this->banco());
        ASSERT_TRUE(caixa::lancar(dm, {.caixa = 1, .descricao = QStringLiteral("y"), .valor = Currency::fromReais(5)}));
        t.confirmar();
    }
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 1);
    EXPECT_EQ(this->log(QStringLiteral("TblCaixa")).size(), 1);
}

// Refusals and failures write nothing and say what happened.
TYPED_TEST(LancamentoTeste, RecusasEFalhasNaoGravamEDizemOMotivo)
{
    TdmDados& dm = *this->dm;
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(caixa::lancar(dm, {.descricao = QStringLiteral("sem caixa"), .valor = Currency::fromReais(1)}));
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Informe o caixa a ser lançado")});
    }
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(caixa::lancar(dm, {.caixa = 1, .valor = Currency::fromReais(-1)}));
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("O valor do lançamento no caixa não pode ser negativo")});
    }
    {
        // A write the database refuses: its message, not the one of the type.
        nivotest::Roteiro r;
        this->banco().setSomenteLeitura(true);
        EXPECT_FALSE(caixa::lancar(dm, {.caixa = 1, .valor = Currency::fromReais(1)}));
        this->banco().setSomenteLeitura(false);
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("Não foi possível gravar o lançamento no caixa.\n")))
            << r.mensagens()[0].toStdString();
        EXPECT_GT(r.mensagens()[0].size(), 50);
    }
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0);
    EXPECT_TRUE(this->log(QStringLiteral("TblCaixa")).isEmpty());
}

// A long composed text is cut to its column instead of stopping a payment.
TYPED_TEST(LancamentoTeste, TextoLongoCortadoNaColuna)
{
    nivotest::Roteiro r;
    const QString nome(120, QLatin1Char('a'));
    ASSERT_TRUE(caixa::lancar(*this->dm, {.caixa = 1,
                                          .conta = QStringLiteral("Recebimento de Aluguel"),
                                          .descricao = QStringLiteral("Imóvel 1 locado por: ") + nome,
                                          .valor = Currency::fromReais(1)}));
    const auto e = this->entradas();
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].descricao, (QStringLiteral("Imóvel 1 locado por: ") + nome).left(80));
}

} // namespace
