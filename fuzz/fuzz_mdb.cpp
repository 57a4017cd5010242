// Fuzz target: the Access reader of the postal-code file (through mdbtools):
// open the bytes as a file, list the tables, their columns and indexes, and
// read every row.
#include "platform/db/mdb.h"

#include <QtCore/QTemporaryFile>
#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    QTemporaryFile arquivo;
    if (!arquivo.open())
        return 0;
    arquivo.write(reinterpret_cast<const char*>(dados), qint64(tamanho));
    arquivo.close();
    try {
        mdb::ArquivoMdb arquivoMdb(arquivo.fileName());
        const mdb::ArquivoMdb& m = arquivoMdb;
        for (const QString& tabela : m.tabelas()) {
            (void)m.colunas(tabela);
            (void)m.indices(tabela);
            int linhas = 0;
            m.lerLinhas(tabela, [&linhas](const QVariantList&) { return ++linhas < 100000; });
        }
    } catch (const std::exception&) {
        // refused with a message: fine
    }
    return 0;
}
