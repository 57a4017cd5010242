// Fuzz target: the import of a ".cli" file down to the database write, on a
// SQLite database with the whole data model made once per process. Each input
// runs inside a transaction that is undone afterwards, so every input meets
// the same database. The first byte chooses the mode and whether the user may
// import users and levels.
#include "core/importacao_dados.h"
#include "modelo/dm_banco.h"
#include "platform/db/database.h"

#include <QtCore/QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

db::Database& banco()
{
    static QTemporaryDir pasta;
    static std::unique_ptr<db::Database> b = [] {
        auto d = db::Database::abrirSqlite(pasta.filePath(QStringLiteral("nivo.sqlite3")));
        dmbanco::criarSeVazio(*d);
        return d;
    }();
    return *b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    db::Database& b = banco();
    importacao::Opcoes o;
    o.modo = (dados[0] & 1) ? importacao::Modo::Copio : importacao::Modo::Pulo;
    o.nivelUsuario = (dados[0] & 2) ? 10 : 5;
    const QByteArray arquivo(reinterpret_cast<const char*>(dados) + 1, qsizetype(tamanho - 1));
    b.iniciarTransacao();
    try {
        (void)importacao::importar(b, arquivo, o);
    } catch (const std::exception&) {
        // the import reports its own failures; anything else thrown is a
        // fault the sanitizers or this abort make visible
        std::terminate();
    }
    b.desfazerTransacao();
    return 0;
}
