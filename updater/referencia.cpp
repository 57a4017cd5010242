/*
 * Creates the registry's tables and indexes in a throwaway place and reads the resulting structure
 * back from the catalog. SQLite commits before reading, while PostgreSQL reads inside the open
 * transaction and then rolls it back.
 */
#include "updater/referencia.h"

#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "platform/db/erro.h"
#include "platform/db/transacao.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace migrel {

namespace {

void criarTodas(db::Database& banco)
{
    for (const db::DefTabela* t : tabelasDoBanco()) {
        banco.criarTabela(*t);
        banco.criarIndices(*t);
    }
}

} // namespace

QList<const db::DefTabela*> tabelasDoBanco()
{
    QList<const db::DefTabela*> r;
    for (const db::DefTabela& t : esquema::tabelas())
        if (!dmbanco::ehTabelaLocal(t))
            r << &t;
    return r;
}

QMap<QString, db::EstruturaTabela> estruturaNova(db::Backend backend, const db::ConfigPostgres& postgres)
{
    if (backend == db::Backend::SQLite) {
        // Declared before banco and so destroyed after it: the database handle goes away before
        // the folder is removed.
        QTemporaryDir pasta;
        if (!pasta.isValid())
            throw db::Erro(db::TipoErro::Comando,
                           QStringLiteral("Não foi possível criar uma pasta temporária para o modelo do banco."));
        auto banco = db::Database::abrirSqlite(QDir(pasta.path()).filePath(QStringLiteral("modelo.sqlite3")),
                                               db::PastaDeRede::Avisar);
        db::Transacao tx(*banco);
        criarTodas(*banco);
        tx.confirmar();
        return db::lerEstrutura(*banco);
    }
    auto banco = db::Database::abrirPostgres(postgres);
    db::Transacao tx(*banco);
    // The process id keeps updaters running together on one machine from choosing the same name;
    // process 4120 gives nivo_migrel_4120.
    const QString esquemaTemporario = QStringLiteral("nivo_migrel_%1").arg(QCoreApplication::applicationPid());
    banco->executar(QStringLiteral("CREATE SCHEMA %1").arg(esquemaTemporario));
    // SET LOCAL ends with the transaction, so the connection's own search path comes back after
    // the rollback.
    banco->executar(QStringLiteral("SET LOCAL search_path TO %1").arg(esquemaTemporario));
    criarTodas(*banco);
    auto r = db::lerEstrutura(*banco);
    // Must follow the read, since the rollback removes the schema.
    tx.desfazer();
    return r;
}

} // namespace migrel
