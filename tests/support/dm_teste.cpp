#include "tests/support/dm_teste.h"

#include "platform/db/database.h"
#include "platform/os/segredos.h"
#include "tests/support/modulos_teste.h"
#include "tests/support/pg.h"

namespace dmteste {

bool pgDisponivelParaTestes()
{
    return nivotest::pgDisponivel();
}

Ambiente::Ambiente(bool pg) : m_pg(pg)
{
    // The data modules of the tests hang every module's rules, as the program's.
    nivotest::registrarRegrasDosModulos();
    segredos::definirCaminhoChave(m_pasta.filePath(QStringLiteral("chave/chave-segredos")));
    if (!pg)
        return;
    m_bancoPg = nivotest::criarBancoPg();
    const auto s = nivotest::servidorPg();
    configbanco::EntradaAlias e;
    e.tipo = configbanco::TipoBanco::PostgreSQL;
    e.servidor = s.host;
    e.porta = s.porta;
    e.banco = m_bancoPg;
    e.usuario = s.usuario;
    // The test cluster trusts local users: the password only has to be read back.
    e.senhaArmazenada = segredos::cifrar(QStringLiteral("senha-de-teste"), segredos::CriarChave::SeAusente);
    configbanco::gravarAlias(arquivos().usuario, QStringLiteral("Escritorio"), e);
}

Ambiente::~Ambiente()
{
    segredos::definirCaminhoChave({});
    if (!m_bancoPg.isEmpty())
        nivotest::apagarBancoPg(m_bancoPg);
}

configbanco::ArquivosConfiguracao Ambiente::arquivos() const
{
    return {m_pasta.filePath(QStringLiteral("config-usuario/motor.ini")),
            m_pasta.filePath(QStringLiteral("config-sistema/motor.ini"))};
}

OpcoesDm Ambiente::opcoes(const QDate& hoje) const
{
    OpcoesDm o;
    o.pastaPrograma = pastaPrograma();
    o.aliasBanco = m_pg ? QStringLiteral("Escritorio") : QStringLiteral("Nivo");
    o.arquivosConfiguracao = arquivos();
    o.hoje = hoje;
    return o;
}

std::unique_ptr<db::Database> Ambiente::conectar() const
{
    if (!m_pg)
        return db::Database::abrirSqlite(m_pasta.filePath(QStringLiteral("Banco/nivo.sqlite3")));
    const auto s = nivotest::servidorPg();
    db::ConfigPostgres c;
    c.host = s.host;
    c.porta = s.porta;
    c.usuario = s.usuario;
    c.banco = m_bancoPg;
    return db::Database::abrirPostgres(c);
}

} // namespace dmteste
