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

namespace {

db::ConfigPostgres configPg(const QString& banco)
{
    const auto s = nivotest::servidorPg();
    db::ConfigPostgres c;
    c.host = s.host;
    c.porta = s.porta;
    c.usuario = s.usuario;
    c.banco = banco;
    return c;
}

} // namespace

Banco::Banco(bool pg) : m_pg(pg)
{
    if (pg) {
        m_nomePg = nivotest::criarBancoPg();
        m_db = db::Database::abrirPostgres(configPg(m_nomePg));
    } else {
        m_db = db::Database::abrirSqlite(m_pasta.filePath(QStringLiteral("nivo.sqlite3")));
    }
    dmbanco::criarSeVazio(*m_db);
}

Banco::~Banco()
{
    m_db.reset();
    if (m_pg && !m_nomePg.isEmpty())
        nivotest::apagarBancoPg(m_nomePg);
}

std::unique_ptr<db::Database> Banco::abrirLeitura()
{
    // As the form opens it: from the resolved location of the database.
    configbanco::LocalBanco local;
    if (m_pg) {
        local.tipo = configbanco::TipoBanco::PostgreSQL;
        local.postgres = configPg(m_nomePg);
    } else {
        local.pasta = m_pasta.path();
    }
    auto l = gerador::abrirConexaoLeitura(local);
    EXPECT_TRUE(l->somenteLeitura());
    return l;
}

void Banco::cliente(double codigo, const QString& nome, const QString& cidade)
{
    m_db->executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cidade) VALUES (?, ?, ?)"),
                   {codigo, nome, cidade});
}

void Banco::imovel(double codigo, const QString& endereco, double valor)
{
    m_db->executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco, valor) VALUES (?, ?, ?)"),
                   {codigo, endereco, valor});
}

qint64 Banco::contar(const QString& tabela)
{
    // Test-only: the table names come from the test's own literals.
    return m_db->valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong();
}

} // namespace geradorteste
