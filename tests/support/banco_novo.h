// A fresh empty database for one test: a SQLite file (nivo.sqlite3) in a
// temporary folder, or a new database on the PostgreSQL test cluster, dropped
// again when the object goes. The fixtures of the storage tests build their
// tables on it.
#pragma once

#include "platform/db/database.h"

#include <QtCore/QTemporaryDir>
#include <memory>

namespace nivotest {

class BancoNovo {
public:
    explicit BancoNovo(bool pg);
    ~BancoNovo();
    BancoNovo(const BancoNovo&) = delete;
    BancoNovo& operator=(const BancoNovo&) = delete;

    bool pg() const { return m_pg; }
    // The first connection, open for the test's whole life.
    db::Database& db() { return *m_db; }
    // Another connection to the same database.
    std::unique_ptr<db::Database> conectar() const;
    // SQLite: the folder of the file; PostgreSQL: a temporary folder all the same.
    QString pasta() const { return m_pasta.path(); }
    // PostgreSQL: how to reach the database (empty for SQLite).
    db::ConfigPostgres configPg() const;

private:
    bool m_pg;
    QTemporaryDir m_pasta;
    QString m_nomePg;
    std::unique_ptr<db::Database> m_db;
};

} // namespace nivotest
