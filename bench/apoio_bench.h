// What the benchmarks share: the PostgreSQL server named by NIVO_PG_HOST
// (NIVO_PG_PORT, default 5432; NIVO_PG_USER, default postgres), a database
// made for the run and dropped after it, and the run of the registered
// benchmarks. Header only: every bench_*.cpp is an executable of its own.
#pragma once

#include "platform/db/database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <benchmark/benchmark.h>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace apoiobench {

// Runs its function when main's scope ends, on every return: connections held
// by the benchmark's globals close while the application and Qt's database
// registry still exist (a connection closed after them crashes the exit).
class AoSair {
public:
    explicit AoSair(std::function<void()> f) : m_f(std::move(f)) {}
    ~AoSair()
    {
        if (m_f)
            m_f();
    }
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

private:
    std::function<void()> m_f;
};

// True when NIVO_PG_HOST names a server to measure PostgreSQL on.
inline bool temServidorPg()
{
    return !qEnvironmentVariableIsEmpty("NIVO_PG_HOST");
}

// The connection to database `banco` of that server.
inline db::ConfigPostgres servidorPg(const QString& banco)
{
    db::ConfigPostgres c;
    c.host = qEnvironmentVariable("NIVO_PG_HOST");
    c.porta = qEnvironmentVariableIntValue("NIVO_PG_PORT") ? qEnvironmentVariableIntValue("NIVO_PG_PORT") : 5432;
    c.usuario = qEnvironmentVariable("NIVO_PG_USER", QStringLiteral("postgres"));
    c.banco = banco;
    return c;
}

// An empty database `nome` (a leftover of an earlier run is dropped first).
// `nome` is the bench's own identifier, never outside input.
inline void criarBancoPg(db::Database& admin, const QString& nome)
{
    admin.executar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
    admin.executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nome));
}

// Drops a database the run made, closing what still uses it.
inline void apagarBancoPg(db::Database& admin, const QString& nome)
{
    admin.executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
}

// The databases of a benchmark that works below the data module: a SQLite
// file and, when NIVO_PG_HOST names a server, a database made there for the
// run, closed (and the server's dropped) when this goes out of scope, before
// the application.
class Bancos {
public:
    struct Banco {
        std::string nome; // "SQLite" or "PostgreSQL", the suffix of each benchmark's name
        std::unique_ptr<db::Database> banco;
    };

    // `prefixoPg`: the server's database is named after it and the process
    // ("nivo_bench_fiscal_4711"); the bench's own identifier.
    Bancos(QString arquivoSqlite, QString prefixoPg)
        : m_arquivo(std::move(arquivoSqlite)), m_prefixo(std::move(prefixoPg))
    {
    }
    ~Bancos() { fechar(); }
    Bancos(const Bancos&) = delete;
    Bancos& operator=(const Bancos&) = delete;

    // Opens each database and hands it to `preparar` for the benchmark's
    // data. False, with the reason on the error output, when a step failed.
    bool montar(const std::function<void(const std::string&, db::Database&)>& preparar)
    {
        try {
            abrir("SQLite", db::Database::abrirSqlite(m_arquivo), preparar);
            if (temServidorPg()) {
                m_admin = db::Database::abrirPostgres(servidorPg(QStringLiteral("postgres")));
                m_bancoPg = QStringLiteral("%1_%2").arg(m_prefixo).arg(QCoreApplication::applicationPid());
                criarBancoPg(*m_admin, m_bancoPg);
                abrir("PostgreSQL", db::Database::abrirPostgres(servidorPg(m_bancoPg)), preparar);
            }
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
            return false;
        }
        return true;
    }

    // In the order they were made.
    const std::vector<Banco>& lista() const { return m_lista; }

    void fechar()
    {
        m_lista.clear();
        if (m_admin)
            apagarBancoPg(*m_admin, m_bancoPg);
        m_admin.reset();
    }

private:
    void abrir(const std::string& nome, std::unique_ptr<db::Database> banco,
               const std::function<void(const std::string&, db::Database&)>& preparar)
    {
        preparar(nome, *banco);
        m_lista.push_back({nome, std::move(banco)});
    }

    QString m_arquivo;
    QString m_prefixo;
    std::vector<Banco> m_lista;
    std::unique_ptr<db::Database> m_admin;
    QString m_bancoPg;
};

// Runs the registered benchmarks and shuts the library down: 0, or 1 when a
// benchmark threw (its message on the error output).
inline int rodar()
{
    int r = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        r = 1;
    }
    benchmark::Shutdown();
    return r;
}

} // namespace apoiobench
