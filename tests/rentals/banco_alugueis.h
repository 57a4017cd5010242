// A fresh database with the property, rent and agency-fee tables of the data
// model, on SQLite (a temporary file) and on the PostgreSQL test cluster
// (skipped when none was started); a property row; and the stored rents read
// back with their fee rows.
#pragma once

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/text/currency.h"
#include "rentals/gerador_alugueis.h"
#include "tests/support/backends.h"
#include "tests/support/banco_novo.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace alugteste {

using nivotest::Backends;
using nivotest::NomesBackends;
using nivotest::Postgres;
using nivotest::Sqlite;

class Banco : public nivotest::BancoNovo {
public:
    explicit Banco(bool pg);
    ~Banco();
    db::Table& imoveis() { return *m_imoveis; }
    db::Table& alugueis() { return *m_alugueis; }
    db::Table& cDebitos() { return *m_cDebitos; }
    imoveis::TabelasAluguel tabelas() { return {*m_imoveis, *m_alugueis, *m_cDebitos}; }

private:
    std::unique_ptr<db::Table> m_imoveis, m_alugueis, m_cDebitos;
};

template <typename B>
class BancoAluguel : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override { banco.reset(); }
    std::unique_ptr<Banco> banco;
};

bool pgDisponivel();

template <typename B>
void BancoAluguel<B>::SetUp()
{
    NIVOTEST_PULAR_SEM_PG(B::pg);
    banco = std::make_unique<Banco>(B::pg);
}

// The rental terms of a property row (code 15, 10 % and 100 % as in the
// agency's examples, no condominium, property tax 0).
struct Imovel {
    qint64 codigo = 15;
    Currency valor;
    std::optional<double> vencimento;
    QDate inicio;
    QDate fim;
    double porcentagem = 10;
    double primeiro = 100;
    Currency iptu;
    std::optional<Currency> condominio;
    bool adiantado = false;
};

// Appends the property and stays on it.
void inserirImovel(db::Table& imoveis, const Imovel& im);

// A stored rent with its linked agency-fee row.
struct Linha {
    QString parcela;
    int ano = 0;
    QString mes;
    QDate vencimento;
    Currency pagar;
    std::optional<Currency> iptu;
    QString descricao;
    QString barras; // the stored number written as digits
    std::optional<Currency> cond;
    QDate dtCadastro;
    // The fee row found through Cod_CDebito.
    bool comissaoEncontrada = false;
    Currency comissao;
    qint64 comissaoImovel = 0;
    int comissaoAno = 0;
    QString comissaoMes;
    QDate comissaoVencimento;
    QString comissaoDescricao;
    bool comissaoCredito = false;
};

// The rents of a property in the order they were written.
QList<Linha> lerLinhas(db::Database& banco, qint64 imovel);
qint64 contar(db::Database& banco, const QString& tabela);

// "1.234,56" -> Currency.
Currency reais(const char* texto);

} // namespace alugteste
