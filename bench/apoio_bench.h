// What the benchmarks share: the PostgreSQL server named by NIVO_PG_HOST
// (NIVO_PG_PORT, default 5432; NIVO_PG_USER, default postgres), a database
// made for the run and dropped after it, and the run of the registered
// benchmarks. Header only: every bench_*.cpp is an executable of its own.
#pragma once

#include "platform/db/database.h"

#include <QtCore/QString>
#include <benchmark/benchmark.h>
#include <exception>
#include <functional>
#include <iostream>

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
