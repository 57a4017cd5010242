// Query: bound parameters, field access by column name, materialised results,
// statements, the shared transaction and the read-only mode.
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/platform/db/banco_teste.h"

using namespace dbteste;

namespace {

template <typename B>
class QueryTeste : public BancoTeste<B> {
public:
    void SetUp() override
    {
        BancoTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        criar(this->db(), alugueis());
        db::Transacao tx(this->db());
        for (int i = 1; i <= 5; ++i)
            this->db().executar(
                QStringLiteral("INSERT INTO alugueis (imovel, mes, vencimento, pagar, pago) VALUES (?, ?, ?, ?, ?)"),
                {i % 2, QStringLiteral("Mês %1").arg(i), QDate(2026, i, 10),
                 QVariant::fromValue(Currency::fromRaw(12345 * i)), i == 3});
        tx.confirmar();
    }
};
TYPED_TEST_SUITE(QueryTeste, Backends, NomesBackends);

TYPED_TEST(QueryTeste, SelecaoComParametrosECamposPorNome)
{
    db::Query q(this->db(), QStringLiteral("SELECT Codigo, Mes, Vencimento, Pagar, Pago FROM alugueis "
                                           "WHERE Imovel = :imovel AND Vencimento >= :desde ORDER BY Codigo"));
    q.bind(QStringLiteral("imovel"), 1);
    q.bind(QStringLiteral(":desde"), QDate(2026, 3, 1));
    q.setTipos(alugueis());
    q.open();
    QList<int> codigos;
    while (!q.eof()) {
        codigos << q.campo(QStringLiteral("CODIGO")).asInteger();
        q.next();
    }
    EXPECT_EQ(codigos, (QList<int>{3, 5}));

    q.setSql(QStringLiteral("SELECT codigo, mes, vencimento, pagar, pago FROM alugueis WHERE codigo = ?"));
    q.addBindValue(3);
    q.setTipos(alugueis());
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.campo(QStringLiteral("Mes")).asString(), QStringLiteral("Mês 3"));
    EXPECT_EQ(q.campo(QStringLiteral("Vencimento")).asDate(), QDate(2026, 3, 10));
    EXPECT_EQ(q.campo(QStringLiteral("Vencimento")).displayText(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(q.campo(QStringLiteral("Pagar")).asCurrency(), Currency::fromRaw(37035));
    EXPECT_EQ(q.campo(QStringLiteral("Pagar")).displayText(), QStringLiteral("3,70"));
    EXPECT_TRUE(q.campo(QStringLiteral("Pago")).asBoolean());
    EXPECT_EQ(q.campo(QStringLiteral("Pago")).displayText(), QStringLiteral("Sim"));
    EXPECT_THROW(q.campo(QStringLiteral("Pago")).setAsBoolean(false), db::Erro);
    EXPECT_THROW(q.campo(QStringLiteral("naoexiste")), db::Erro);
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.eof());

    // Without declared types the getters still convert.
    db::Query s(
        this->db(),
        QStringLiteral(
            "SELECT vencimento, pagar, COUNT(*) AS n FROM alugueis GROUP BY vencimento, pagar ORDER BY vencimento"));
    s.open();
    EXPECT_EQ(s.campo(QStringLiteral("vencimento")).asDate(), QDate(2026, 1, 10));
    EXPECT_EQ(s.campo(QStringLiteral("pagar")).asCurrency(), Currency::fromRaw(12345));
    EXPECT_EQ(s.campo(QStringLiteral("n")).asInteger(), 1);
}

TYPED_TEST(QueryTeste, SelectTudoNaoMostraOIdOculto)
{
    db::Query q(this->db(), QStringLiteral("SELECT * FROM alugueis ORDER BY codigo"));
    q.setTipos(alugueis());
    q.openAll();
    EXPECT_EQ(q.findField(QStringLiteral("nivo_rid")), nullptr);
    EXPECT_EQ(q.fieldCount(), alugueis().campos.size());
    EXPECT_EQ(q.field(0).nome().toLower(), QStringLiteral("codigo"));
    EXPECT_EQ(q.valueAt(0, 0).toInt(), 1);
    EXPECT_EQ(q.campo(QStringLiteral("Mes")).asString(), QStringLiteral("Mês 1"));
}

TYPED_TEST(QueryTeste, ResultadoMaterializadoParaRelatoriosEGrades)
{
    db::Query q(this->db(), QStringLiteral("SELECT codigo, pagar FROM alugueis ORDER BY codigo DESC"));
    q.setTipos(alugueis());
    q.openAll();
    EXPECT_EQ(q.recordCount(), 5);
    EXPECT_EQ(q.fieldCount(), 2);
    EXPECT_EQ(q.valueAt(0, 0).toInt(), 5);
    EXPECT_EQ(q.displayTextAt(4, 1), QStringLiteral("1,23"));
    ASSERT_TRUE(q.last());
    EXPECT_EQ(q.campo(QStringLiteral("codigo")).asInteger(), 1);
    ASSERT_TRUE(q.prior());
    EXPECT_EQ(q.campo(QStringLiteral("codigo")).asInteger(), 2);
    ASSERT_TRUE(q.moveTo(2));
    EXPECT_EQ(q.currentRow(), 2);
    ASSERT_TRUE(q.first());
    EXPECT_TRUE(q.bof());
    Currency soma;
    while (!q.eof()) {
        soma += q.campo(QStringLiteral("pagar")).asCurrency();
        q.next();
    }
    EXPECT_EQ(soma, Currency::fromRaw(12345 * 15));
    // A forward query does not go back.
    db::Query f(this->db(), QStringLiteral("SELECT codigo FROM alugueis"));
    f.open();
    EXPECT_THROW(f.prior(), db::Erro);
}

TYPED_TEST(QueryTeste, ComandosContamLinhasEVeemATransacao)
{
    db::Query q(this->db());
    {
        db::Transacao tx(this->db());
        q.setSql(QStringLiteral("UPDATE alugueis SET pago = ?, dt_pagamento = ? WHERE imovel = ?"));
        q.addBindValue(true);
        q.addBindValue(QDate(2026, 12, 17));
        q.addBindValue(1);
        EXPECT_EQ(q.execSql(), 3);
        // Queries see the open transaction of their connection.
        db::Query ver(this->db(), QStringLiteral("SELECT COUNT(*) AS n FROM alugueis WHERE dt_pagamento = ?"));
        ver.addBindValue(QDate(2026, 12, 17));
        ver.open();
        EXPECT_EQ(ver.campo(QStringLiteral("n")).asInteger(), 3);
        auto outra = this->banco->outraConexao();
        EXPECT_EQ(outra->valor(QStringLiteral("SELECT COUNT(*) FROM alugueis WHERE dt_pagamento IS NOT NULL")).toInt(),
                  0);
        // A failing statement is an error and the transaction goes on.
        q.setSql(QStringLiteral("UPDATE tabela_que_nao_existe SET x = 1"));
        EXPECT_THROW(q.execSql(), db::Erro);
    } // rolled back
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM alugueis WHERE dt_pagamento IS NOT NULL")).toInt(),
              0);

    this->db().setSomenteLeitura(true);
    q.setSql(QStringLiteral("DELETE FROM alugueis"));
    try {
        q.execSql();
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::SomenteLeitura);
    }
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM alugueis"));
    q.open();
    EXPECT_EQ(q.campo(QStringLiteral("n")).asInteger(), 5);
}

TYPED_TEST(QueryTeste, PercorrerUmaConsultaEnquantoSeGrava)
{
    criar(this->db(), cDebitos());
    db::Table debitos(this->db(), cDebitos());
    debitos.open();
    db::Query q(this->db(), QStringLiteral("SELECT codigo, imovel, pagar FROM alugueis ORDER BY codigo"));
    q.setTipos(alugueis());
    q.open();
    int n = 0;
    while (!q.eof()) {
        debitos.append();
        debitos.campo(QStringLiteral("Imovel")).setValue(q.campo(QStringLiteral("imovel")).value());
        debitos.campo(QStringLiteral("Valor")).setAsCurrency(q.campo(QStringLiteral("pagar")).asCurrency());
        ASSERT_TRUE(debitos.post()); // each post commits while the query is still being read
        this->db().executar(QStringLiteral("UPDATE alugueis SET obs = 'lido' WHERE codigo = ?"),
                            {q.campo(QStringLiteral("codigo")).value()});
        ++n;
        q.next();
    }
    EXPECT_EQ(n, 5);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM c_debitos")).toInt(), 5);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM alugueis WHERE obs = 'lido'")).toInt(), 5);
}

} // namespace

namespace {

// A statement that fails at its third row: the rows before it come, then the
// failure, on both backends and in every way of reading.
TYPED_TEST(QueryTeste, FalhaAoLerAsLinhasNaoPareceOFimDosDados)
{
    const QString sql =
        this->pg() ? QStringLiteral("SELECT 10 / (3 - x) AS v FROM generate_series(1, 5) AS x ORDER BY x")
                   : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 5) "
                                    "SELECT CASE WHEN x = 3 THEN abs(-9223372036854775807 - 1) ELSE x END AS v FROM n");
    for (const bool emLotes : {false, true}) {
        db::Query q(this->db(), sql);
        q.setEmLotes(emLotes);
        int lidas = 0;
        bool falhou = false;
        try {
            for (q.open(); !q.eof(); q.next())
                ++lidas;
        } catch (const db::Erro&) {
            falhou = true;
        }
        EXPECT_TRUE(falhou) << "em lotes " << emLotes << ": " << lidas << " linhas e fim normal";
        EXPECT_LT(lidas, 5);
        EXPECT_FALSE(q.active());
        EXPECT_THROW(q.openAll(), db::Erro);
    }
    // The connection serves the next statement.
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM alugueis")).toInt(), 5);
}

// Rows read in batches on PostgreSQL are the same rows, in the same order.
TYPED_TEST(QueryTeste, LeituraEmLotesDaAsMesmasLinhas)
{
    db::Query q(this->db(), QStringLiteral("SELECT codigo, mes FROM alugueis WHERE imovel = ? ORDER BY codigo"));
    q.addBindValue(1);
    q.setEmLotes(true);
    QStringList meses;
    for (q.open(); !q.eof(); q.next())
        meses << q.campo(QStringLiteral("mes")).asString();
    EXPECT_EQ(meses, (QStringList{QStringLiteral("Mês 1"), QStringLiteral("Mês 3"), QStringLiteral("Mês 5")}));
    q.open();
    EXPECT_EQ(q.campo(QStringLiteral("mes")).asString(), QStringLiteral("Mês 1"));
    q.close();
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM alugueis")).toInt(), 5);
}

} // namespace
