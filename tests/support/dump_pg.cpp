#include "tests/support/dump_pg.h"

#include "tests/support/pg.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace nivotest {

Restauracao restaurarDumpPg(const QString& dump)
{
    Restauracao r;
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
    if (programa.isEmpty()) {
        ADD_FAILURE() << "pg_restore não instalado";
        return r;
    }
    r.banco = criarBancoPg();
    const ServidorPg s = servidorPg();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"PGPASSWORD", "PGDATABASE", "PGHOST", "PGPORT", "PGUSER"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.start(programa, {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("-h"), s.host,
                       QStringLiteral("-p"), QString::number(s.porta), QStringLiteral("-U"), s.usuario,
                       QStringLiteral("-d"), r.banco, dump});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.erros = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QMap<QString, QString> conteudoBancoPg(const QString& banco)
{
    QMap<QString, QString> r;
    const ServidorPg s = servidorPg();
    const QString nomeConexao = QStringLiteral("nivotest-conteudo-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
        db.setHostName(s.host);
        db.setPort(s.porta);
        db.setUserName(s.usuario);
        db.setDatabaseName(banco);
        if (!db.open()) {
            ADD_FAILURE() << "PostgreSQL de teste: " << db.lastError().text().toStdString();
        } else {
            QSqlQuery q(db);
            QStringList tabelas;
            if (q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                      "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"))) {
                while (q.next())
                    tabelas << q.value(0).toString();
            }
            for (const QString& t : tabelas) {
                // The name comes from the server's own catalogue, quoted.
                QString citado = t;
                citado.replace(QLatin1Char('"'), QLatin1String("\"\""));
                QSqlQuery linhas(db);
                if (!linhas.exec(QStringLiteral("SELECT count(*)::text || E'\\n' || COALESCE(string_agg(x::text, "
                                                "E'\\n' ORDER BY x::text), '') FROM \"%1\" AS x")
                                     .arg(citado)) ||
                    !linhas.next()) {
                    ADD_FAILURE() << t.toStdString() << ": " << linhas.lastError().text().toStdString();
                    continue;
                }
                r.insert(t, linhas.value(0).toString());
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nomeConexao);
    return r;
}

} // namespace nivotest
