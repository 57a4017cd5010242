// The data module under test on both backends: a program folder in a temporary
// folder and, for PostgreSQL, a fresh database on the test cluster reached
// through the alias "Escritorio" of an engine configuration written by the test
// (its password encrypted with the test's own key file). SQLite uses the
// embedded default: the alias "Nivo", folder Banco under the program folder.
#pragma once

#include "modelo/configuracao_banco.h"
#include "modelo/dm.h"
#include "tests/support/backends.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace dmteste {

using nivotest::Backends;
using nivotest::NomesBackends;
using nivotest::Postgres;
using nivotest::Sqlite;

class Ambiente {
public:
    explicit Ambiente(bool pg);
    ~Ambiente();
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

    bool pg() const { return m_pg; }
    QString pastaPrograma() const { return m_pasta.path(); }
    QString caminho(const QString& relativo) const { return m_pasta.filePath(relativo); }
    configbanco::ArquivosConfiguracao arquivos() const;
    OpcoesDm opcoes(const QDate& hoje = {}) const;
    // Another connection to the database the data module uses (once created).
    std::unique_ptr<db::Database> conectar() const;

private:
    bool m_pg;
    QTemporaryDir m_pasta;
    QString m_bancoPg;
};

template <typename B>
class DmTeste : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override
    {
        dm.reset();
        amb.reset();
    }
    std::unique_ptr<TdmDados> criarDm(const QDate& hoje = {}) { return std::make_unique<TdmDados>(amb->opcoes(hoje)); }
    bool pg() const { return B::pg; }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TdmDados> dm; // free for the test's use
};

bool pgDisponivelParaTestes();

template <typename B>
void DmTeste<B>::SetUp()
{
    NIVOTEST_PULAR_SEM_PG(B::pg);
    amb = std::make_unique<Ambiente>(B::pg);
}

} // namespace dmteste
