// A fresh database for each widget test, on SQLite in a temporary folder and on
// the PostgreSQL test cluster (skipped when none was started), with the small
// tables a record screen and a grid ledger need.
#pragma once

#include "platform/db/database.h"
#include "platform/db/definicao.h"
#include "tests/support/backends.h"
#include "tests/support/banco_novo.h"
#include "tests/support/roteiro.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class QWidget;

// Readable values in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    if (!v.isValid() || v.isNull())
        *os << "null";
    else
        *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

namespace uiteste {

using nivotest::Backends;
using nivotest::NomesBackends;
using nivotest::Postgres;
using nivotest::Sqlite;

class Banco : public nivotest::BancoNovo {
public:
    explicit Banco(bool pg);
    ~Banco();
};

// People with the masks of the data model: Codigo AutoInc, Nome String(30)
// (index IdxNome), Cep "99.999-999", Telefone "(99)99999-9999", Cnpj
// "99.999.999/9999-99", Cpf "999.999.999-99", DtNasc Date "99/99/9999",
// Hora Time "99:99", Limite Currency, Porcentagem Float, Proprietario
// Boolean "Sim;Não", Ativo Boolean (no shown texts), Obs Memo, Corretor Float
// and the lookup CorretorNome.
db::DefTabela pessoas();
// Brokers: Codigo AutoInc, Corretor String(40).
db::DefTabela corretores();
void criar(db::Database& banco, const db::DefTabela& def);
// Pessoas and Corretores.
void criarTabelas(db::Database& banco);

// Types `texto` key by key into a widget, accented letters included (QTest's
// keyClicks takes ASCII only).
void teclar(QWidget* widget, const QString& texto);

// A test with a database of the given backend.
template <typename B>
class BancoTeste : public ::testing::Test {
public:
    void SetUp() override
    {
        NIVOTEST_PULAR_SEM_PG(B::pg);
        banco = std::make_unique<Banco>(B::pg);
    }
    void TearDown() override { banco.reset(); }
    db::Database& db() { return banco->db(); }

    std::unique_ptr<Banco> banco;
};

// A SQLite database only: for the widget behaviour that the backend does not change.
class SqliteTeste : public BancoTeste<Sqlite> {};

} // namespace uiteste
