#include "tests/support/pg.h"

#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace nivotest {

bool pgDisponivel()
{
    return !qEnvironmentVariableIsEmpty("NIVO_PG_HOST");
}

ServidorPg servidorPg()
{
    ServidorPg s;
    s.host = qEnvironmentVariable("NIVO_PG_HOST");
    s.porta = qEnvironmentVariableIntValue("NIVO_PG_PORT");
    if (s.porta == 0)
        s.porta = 5432;
    s.usuario = qEnvironmentVariable("NIVO_PG_USER", QStringLiteral("postgres"));
    return s;
}

namespace {
template <typename F>
void comConexaoAdmin(F&& f)
{
    const auto s = servidorPg();
    const QString nomeConexao = QStringLiteral("nivotest-admin-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
        db.setHostName(s.host);
        db.setPort(s.porta);
        db.setUserName(s.usuario);
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open()) {
            ADD_FAILURE() << "PostgreSQL de teste: " << db.lastError().text().toStdString();
        } else {
            f(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nomeConexao);
}
} // namespace

QString criarBancoPg()
{
    const QString nome = QStringLiteral("nivo_t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    comConexaoAdmin([&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // The name is ours (letters, digits, underscore): no outside text reaches SQL.
        if (!q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nome)))
            ADD_FAILURE() << q.lastError().text().toStdString();
    });
    return nome;
}

void apagarBancoPg(const QString& nome)
{
    comConexaoAdmin([&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
    });
}

} // namespace nivotest
