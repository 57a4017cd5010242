#include "tests/reports/gerador/banco_gerador.h"

#include "modelo/configuracao_banco.h"
#include "modelo/dm_banco.h"
#include "reports/gerador/gerador_sql.h"
#include "tests/support/pg.h"

namespace geradorteste {

bool pgDisponivel()
{
    return nivotest::pgDisponivel();
}

Banco::Banco(bool pg) : BancoNovo(pg)
{
    dmbanco::criarSeVazio(db());
}

Banco::~Banco() {}

std::unique_ptr<db::Database> Banco::abrirLeitura()
{
    // As the form opens it: from the resolved location of the database.
    configbanco::LocalBanco local;
    if (pg()) {
        local.tipo = configbanco::TipoBanco::PostgreSQL;
        local.postgres = configPg();
    } else {
        local.pasta = pasta();
    }
    auto l = gerador::abrirConexaoLeitura(local);
    EXPECT_TRUE(l->somenteLeitura());
    return l;
}

void Banco::cliente(double codigo, const QString& nome, const QString& cidade)
{
    db().executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cidade) VALUES (?, ?, ?)"),
                  {codigo, nome, cidade});
}

void Banco::imovel(double codigo, const QString& endereco, double valor)
{
    db().executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco, valor) VALUES (?, ?, ?)"),
                  {codigo, endereco, valor});
}

qint64 Banco::contar(const QString& tabela)
{
    // Test-only: the table names come from the test's own literals.
    return db().valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong();
}

} // namespace geradorteste
