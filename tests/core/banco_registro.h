// A throw-away database holding every table of the schema registry with its
// stored columns, for the checks that run SQL written against the registry
// (queries, seed rows): SQLite in memory, or a fresh database on the PostgreSQL
// test cluster.
#pragma once

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace nivotest {

enum class Backend { Sqlite, Postgres };

class BancoRegistro {
public:
    explicit BancoRegistro(Backend backend);
    ~BancoRegistro();
    BancoRegistro(const BancoRegistro&) = delete;
    BancoRegistro& operator=(const BancoRegistro&) = delete;

    // Empty when the database is open and every table was created.
    const QString& erro() const { return erro_; }
    QSqlDatabase db() const;

private:
    Backend backend_;
    QString conexao_;
    QString bancoPg_;
    QString erro_;
};

} // namespace nivotest
