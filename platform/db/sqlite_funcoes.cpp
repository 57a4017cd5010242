#include "platform/db/sqlite_funcoes.h"

#include "platform/db/erro.h"
#include "platform/db/nomes.h"

#include <QtSql/QSqlDatabase>
#include <QtCore/QVariant>
#include <QtSql/QSqlDriver>
#include <sqlite3.h>

namespace db {

namespace {

void dobra(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QByteArray r = dobrarTexto(QString::fromUtf8(texto, bytes)).toUtf8();
    sqlite3_result_text(ctx, r.constData(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

} // namespace

void registrarFuncoesSqlite(QSqlDatabase& conexao)
{
    const QVariant v = conexao.driver()->handle();
    sqlite3* handle = nullptr;
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        handle = *static_cast<sqlite3* const*>(v.constData());
    if (!handle)
        throw Erro(TipoErro::Conexao, QStringLiteral("Não foi possível preparar o banco de dados SQLite."));
    const int rc = sqlite3_create_function_v2(handle, "nivo_dobra", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              &dobra, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw Erro(TipoErro::Conexao, QStringLiteral("Não foi possível preparar o banco de dados SQLite."),
                   QString::fromUtf8(sqlite3_errstr(rc)));
}

} // namespace db
