// A fresh database with every table of the data model, on SQLite (a temporary
// file) and on the PostgreSQL test cluster (skipped when none was started),
// with a second connection to it in read-only mode, as the generator runs.
#pragma once

#include "platform/db/database.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace geradorteste {

struct Sqlite {
    static constexpr bool pg = false;
};
struct Postgres {
    static constexpr bool pg = true;
};
using Backends = ::testing::Types<Sqlite, Postgres>;

struct NomesBackends {
    template <typename T>
    static std::string GetName(int)
    {
        return T::pg ? "PostgreSQL" : "SQLite";
    }
};

class Banco {
public:
    explicit Banco(bool pg);
    ~Banco();
    db::Database& db() { return *m_db; }
    // A new connection to the same database, in read-only mode.
    std::unique_ptr<db::Database> abrirLeitura();

    void cliente(double codigo, const QString& nome, const QString& cidade);
    void imovel(double codigo, const QString& endereco, double valor);
    qint64 contar(const QString& tabela);

private:
    bool m_pg;
    QTemporaryDir m_pasta;
    QString m_nomePg;
    std::unique_ptr<db::Database> m_db;
};

template <typename B>
class BancoGerador : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override
    {
        leitura.reset();
        banco.reset();
    }
    std::unique_ptr<Banco> banco;
    std::unique_ptr<db::Database> leitura;
};

bool pgDisponivel();

template <typename B>
void BancoGerador<B>::SetUp()
{
    if (B::pg && !pgDisponivel())
        GTEST_SKIP() << "NIVO_PG_HOST não definido: sem PostgreSQL de teste";
    banco = std::make_unique<Banco>(B::pg);
    leitura = banco->abrirLeitura();
}

} // namespace geradorteste
