#include "updater/exclusividade.h"

#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"

#include <QtCore/QStringList>

namespace migrel {

namespace {

const QString Fechar = QStringLiteral(" Feche o Nivo (e o Salvex) em todas as estações e execute o Migrel de novo.");

QString exclusivoSqlite(db::Database& banco)
{
    try {
        // Waiting a moment lets a station finish a save under way; an idle
        // connection never lets go.
        banco.executar(QStringLiteral("PRAGMA busy_timeout = 3000"));
        banco.executar(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        db::Transacao tx(banco);
        const QVariant versao = banco.valor(QStringLiteral("PRAGMA user_version"));
        banco.executar(QStringLiteral("PRAGMA user_version = %1").arg(versao.toLongLong()));
        tx.confirmar();
        banco.executar(QStringLiteral("PRAGMA busy_timeout = 10000"));
        return {};
    } catch (const db::Erro& e) {
        const QString detalhe = e.detalhe().toLower();
        if (detalhe.contains(QLatin1String("locked")) || detalhe.contains(QLatin1String("busy")) ||
            e.mensagem().contains(QLatin1String("em uso")))
            return QStringLiteral("O banco de dados está em uso por outro programa (o Nivo ou o Salvex nesta ou em "
                                  "outra estação): o Migrel precisa dele só para si.") +
                   Fechar;
        return QStringLiteral("Não foi possível obter o uso exclusivo do banco de dados: %1").arg(e.mensagem()) +
               Fechar;
    }
}

QString exclusivoPostgres(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT COALESCE(NULLIF(application_name, ''), 'programa sem nome'), "
                                      "COALESCE(host(client_addr), 'nesta máquina') FROM pg_stat_activity "
                                      "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                                      "ORDER BY 1, 2"));
    q.open();
    QStringList sessoes;
    int n = 0;
    for (; !q.eof(); q.next()) {
        ++n;
        const QString s = QStringLiteral("%1 (%2)").arg(q.field(0).asString(), q.field(1).asString());
        if (!sessoes.contains(s))
            sessoes << s;
    }
    if (n == 0)
        return {};
    return QStringLiteral("O banco de dados está em uso por %1 outra(s) conexão(ões): %2.")
               .arg(n)
               .arg(sessoes.join(QStringLiteral(", "))) +
           Fechar;
}

} // namespace

QString tomarExclusividade(db::Database& banco)
{
    return banco.ehPostgres() ? exclusivoPostgres(banco) : exclusivoSqlite(banco);
}

} // namespace migrel
