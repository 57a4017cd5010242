#include "tests/support/banco_novo.h"

#include "tests/support/pg.h"

namespace nivotest {

BancoNovo::BancoNovo(bool pg) : m_pg(pg)
{
    if (pg)
        m_nomePg = criarBancoPg();
    m_db = conectar();
}

BancoNovo::~BancoNovo()
{
    m_db.reset();
    if (m_pg && !m_nomePg.isEmpty())
        apagarBancoPg(m_nomePg);
}

db::ConfigPostgres BancoNovo::configPg() const
{
    db::ConfigPostgres c;
    if (!m_pg)
        return c;
    const ServidorPg s = servidorPg();
    c.host = s.host;
    c.porta = s.porta;
    c.usuario = s.usuario;
    c.banco = m_nomePg;
    return c;
}

std::unique_ptr<db::Database> BancoNovo::conectar() const
{
    if (m_pg)
        return db::Database::abrirPostgres(configPg());
    return db::Database::abrirSqlite(m_pasta.filePath(QStringLiteral("nivo.sqlite3")));
}

} // namespace nivotest
