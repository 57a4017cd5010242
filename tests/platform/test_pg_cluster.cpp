// The throw-away PostgreSQL cluster of the test command answers and gives each
// test its own database.
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include "tests/support/pg.h"

TEST(ClusterPgDeTeste, CriaUsaEApagaUmBanco)
{
    if (!nivotest::pgDisponivel())
        GTEST_SKIP() << "sem cluster PostgreSQL de teste (NIVO_PG_HOST)";
    const QString nome = nivotest::criarBancoPg();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pgsmoke"));
        const auto s = nivotest::servidorPg();
        db.setHostName(s.host);
        db.setPort(s.porta);
        db.setUserName(s.usuario);
        db.setDatabaseName(nome);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT current_database()")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), nome);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pgsmoke"));
    nivotest::apagarBancoPg(nome);
}
