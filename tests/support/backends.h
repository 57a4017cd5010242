// The one way a storage test runs on both backends: a typed test over
// nivotest::Backends, named by NomesBackends, skipping PostgreSQL when no test
// cluster was started (pularSemPg).
//
//     template <typename B> class MeuTeste : public ::testing::Test { ... B::pg ... };
//     TYPED_TEST_SUITE(MeuTeste, nivotest::Backends, nivotest::NomesBackends);
#pragma once

#include "tests/support/pg.h"

#include <gtest/gtest.h>
#include <string>

namespace nivotest {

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

// In a fixture's SetUp: skips the test on PostgreSQL when no cluster was started.
#define NIVOTEST_PULAR_SEM_PG(pg)                                                                                      \
    do {                                                                                                               \
        if ((pg) && !::nivotest::pgDisponivel())                                                                       \
            GTEST_SKIP() << "NIVO_PG_HOST não definido: sem PostgreSQL de teste";                                      \
    } while (0)

} // namespace nivotest
