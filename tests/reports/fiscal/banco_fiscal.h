// A fresh database with every table of the data model and its seed rows, on
// SQLite (a temporary file) and on the PostgreSQL test cluster (skipped when
// none was started), and short ways to put the rows the tax files read into
// it: people, properties, rents, fees, lots, instalments, municipalities.
#pragma once

#include "platform/db/database.h"
#include "platform/text/currency.h"
#include "tests/support/backends.h"
#include "tests/support/banco_novo.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace fiscalteste {

using nivotest::Backends;
using nivotest::NomesBackends;
using nivotest::Postgres;
using nivotest::Sqlite;

class Banco : public nivotest::BancoNovo {
public:
    explicit Banco(bool pg);
    ~Banco();

    void pessoa(qint64 codigo, const QString& documento, const QString& nome);
    struct Imovel {
        qint64 codigo = 0;
        double status = 1;
        qint64 cliente = 0;
        qint64 proprietario = 0;
        QString contrato;
        QDate inicio, alterado;
        Currency valorVenda;
        QString endereco, cep, cidade, uf;
    };
    void imovel(const Imovel& i);
    void aluguel(qint64 imovel, const QDate& vencimento, Currency pagar);
    // A rent as the payment leaves it: what was paid and when, the
    // description it wrote, the tenant's charges, the agency's fee row.
    struct Aluguel {
        qint64 imovel = 0;
        QDate vencimento;
        Currency pagar, pago;
        QDate pagamento;
        QString descricao;
        Currency iptu, cond;
        qint64 comissao = 0; // `C_Debitos`.`Codigo`; 0: none
    };
    void aluguel(const Aluguel& a);
    // The new row's code.
    qint64 comissao(qint64 imovel, const QDate& vencimento, Currency valor);
    struct Lote {
        double loteamento = 1;
        QString quadra = QStringLiteral("A");
        double lote = 1;
        double status = 1;
        qint64 cliente = 0;
        Currency valor;
        QString endereco;
        QString cep;
        QDate inicio;
    };
    void lote(const Lote& l);
    // A lot sale contract as the contract screen stores it (kind "Lote", the
    // lot's number as text).
    void contratoLote(qint64 codigo, double loteamento, const QString& quadra, const QString& lote, qint64 comprador,
                      const QDate& data);
    void parcela(double loteamento, const QString& quadra, double lote, const QDate& vencimento, Currency pagar,
                 Currency pago = {}, const QDate& pagamento = {});
    void loteamento(qint64 codigo, const QString& nome, const QString& cidade = {}, const QString& estado = {});
    void municipio(const QString& nome, const QString& codigo,
                   const QString& uf = {});                         // `municipios` (DIMOB)
    void municipioIbge(const QString& nome, const QString& codigo); // `Municipios_ibge`
    void empresa(const QString& nome, const QString& cnpj, const QString& uf, const QString& cidade,
                 const QString& ie = QStringLiteral("123456789"));
    qint64 contar(const QString& tabela);
};

template <typename B>
class BancoFiscal : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override { banco.reset(); }
    std::unique_ptr<Banco> banco;
};

bool pgDisponivel();

template <typename B>
void BancoFiscal<B>::SetUp()
{
    NIVOTEST_PULAR_SEM_PG(B::pg);
    banco = std::make_unique<Banco>(B::pg);
}

// "1.234,56" -> Currency.
Currency reais(const char* texto);

} // namespace fiscalteste
