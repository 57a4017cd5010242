// A fresh database for each test, on SQLite and on the PostgreSQL test
// cluster (skipped when no cluster was started), and the small tables the
// tests use.
#pragma once

#include "platform/db/database.h"
#include "platform/db/definicao.h"
#include "tests/support/banco_novo.h"
#include "tests/support/backends.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace dbteste {

using nivotest::Backends;
using nivotest::NomesBackends;
using nivotest::Postgres;
using nivotest::Sqlite;

// One database: its first connection, and further ones on demand.
class Banco : public nivotest::BancoNovo {
public:
    using BancoNovo::BancoNovo;
    std::unique_ptr<db::Database> outraConexao() const { return conectar(); }
};

template <typename B>
class BancoTeste : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override { banco.reset(); }
    db::Database& db() { return banco->db(); }
    bool pg() const { return B::pg; }

    std::unique_ptr<Banco> banco;
};

bool pgDisponivelParaTestes();

template <typename B>
void BancoTeste<B>::SetUp()
{
    NIVOTEST_PULAR_SEM_PG(B::pg);
    banco = std::make_unique<Banco>(B::pg);
}

db::DefCampo campo(const QString& nome, db::TipoCampo tipo, int tamanho = 0, const QString& mostrado = {});
db::DefCampo lookup(const QString& nome, const QString& tabela, const QString& chave, const QString& resultado,
                    const QString& campoLocal);

// Rents (AutoInc key, ordered by due date), the agency's share rows, properties
// with a broker lookup, brokers, people (accented column, case-insensitive
// name index) and a keyless settings table.
db::DefTabela alugueis();
db::DefTabela cDebitos();
db::DefTabela imoveis();
db::DefTabela corretores();
db::DefTabela clientes(bool filtroSemCaixa = false);
db::DefTabela configuracoes();

// criarTabela + criarIndices.
void criar(db::Database& banco, const db::DefTabela& def);

} // namespace dbteste
