// A fresh database with every table of the data model, on SQLite (a temporary
// file) and on the PostgreSQL test cluster (skipped when none was started),
// with a second connection to it in read-only mode, as the generator runs.
#pragma once

#include "platform/db/database.h"
#include "tests/support/backends.h"
#include "tests/support/banco_novo.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace geradorteste {

using nivotest::Backends;
using nivotest::NomesBackends;
using nivotest::Postgres;
using nivotest::Sqlite;

class Banco : public nivotest::BancoNovo {
public:
    explicit Banco(bool pg);
    ~Banco();
    // A new connection to the same database, in read-only mode.
    std::unique_ptr<db::Database> abrirLeitura();

    void cliente(double codigo, const QString& nome, const QString& cidade);
    void imovel(double codigo, const QString& endereco, double valor);
    qint64 contar(const QString& tabela);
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
    NIVOTEST_PULAR_SEM_PG(B::pg);
    banco = std::make_unique<Banco>(B::pg);
    leitura = banco->abrirLeitura();
}

} // namespace geradorteste
