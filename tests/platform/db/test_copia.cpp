// A table copied from a SQLite file into each backend: the rows with their
// row ids and values, the counters ahead of the rows (codes of deleted rows
// never given again), the comparison that finds a changed value, and counters
// that never move back.
#include "platform/db/copia.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/text/currency.h"
#include "tests/platform/db/banco_teste.h"

#include <QtCore/QTemporaryDir>

using namespace dbteste;

namespace {

template <typename B>
class CopiaTeste : public BancoTeste<B> {};
TYPED_TEST_SUITE(CopiaTeste, Backends, NomesBackends);

TYPED_TEST(CopiaTeste, LinhasEContadoresVaoComATabela)
{
    const db::DefTabela def = alugueis();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto origem = db::Database::abrirSqlite(pasta.filePath(QStringLiteral("origem.sqlite3")));
    origem->criarTabela(def);
    origem->criarIndices(def);
    const QString inserir = QStringLiteral(
        "INSERT INTO alugueis (imovel, mes, ano, vencimento, valor, pago, obs) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= 5; ++i)
        origem->executar(inserir,
                         {15.0 + i, i == 2 ? QVariant(QString(QLatin1String(""))) : QVariant(QStringLiteral("Março")),
                          2026.0, QDate(2026, 3, i),
                          QVariant::fromValue(*Currency::parsePonto(QStringLiteral("1500.1234"))), i % 2 == 0,
                          i == 3 ? QVariant() : QVariant(QStringLiteral("linha %1\r\n'ç'").arg(i))});
    // The last two rents deleted: their codes and row ids stay given.
    origem->executar(QStringLiteral("DELETE FROM alugueis WHERE codigo >= 4"));
    const db::ContadoresTabela naOrigem = db::lerContadores(*origem, def);
    EXPECT_EQ(naOrigem.rid, 5);
    EXPECT_EQ(naOrigem.autoInc.value(QStringLiteral("Codigo")), 5);

    db::Database& destino = this->db();
    destino.criarTabela(def);
    destino.criarIndices(def);
    {
        db::Transacao tx(destino);
        EXPECT_EQ(db::copiarTabela(*origem, destino, def), 3);
        tx.confirmar();
    }
    const db::Comparacao c = db::compararTabela(*origem, destino, def);
    EXPECT_TRUE(c.igual()) << c.diferenca.toStdString();
    EXPECT_EQ(c.linhasDestino, 3);
    const db::ContadoresTabela noDestino = db::lerContadores(destino, def);
    EXPECT_EQ(noDestino.rid, naOrigem.rid);
    EXPECT_EQ(noDestino.autoInc, naOrigem.autoInc);

    // A new rent on the destination takes the code after the last one given.
    destino.executar(QStringLiteral("INSERT INTO alugueis (imovel) VALUES (99)"));
    EXPECT_EQ(destino.valor(QStringLiteral("SELECT codigo FROM alugueis WHERE imovel = 99")).toInt(), 6);
    EXPECT_EQ(destino.valor(QStringLiteral("SELECT nivo_rid FROM alugueis WHERE imovel = 99")).toLongLong(), 6);

    // Counters never move back.
    db::ContadoresTabela atras;
    atras.rid = 1;
    atras.autoInc.insert(QStringLiteral("Codigo"), 1);
    db::avancarContadores(destino, def, atras);
    EXPECT_EQ(db::lerContadores(destino, def).autoInc.value(QStringLiteral("Codigo")), 6);
    EXPECT_EQ(db::lerContadores(destino, def).rid, 6);

    // The comparison finds the extra row, then a single changed value.
    EXPECT_EQ(db::compararTabela(*origem, destino, def).diferenca, QStringLiteral("3 linhas na origem e 4 no destino"));
    destino.executar(QStringLiteral("DELETE FROM alugueis WHERE imovel = 99"));
    destino.executar(QStringLiteral("UPDATE alugueis SET obs = ? WHERE codigo = 3"), {QStringLiteral("outra")});
    EXPECT_EQ(db::compararTabela(*origem, destino, def).diferenca, QStringLiteral("a linha 3 difere na coluna Obs"));
}

} // namespace
