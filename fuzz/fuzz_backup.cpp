// Fuzz target: the reader of the backup archive (".bkp"): list its entries and
// unpack them into a scratch folder.
#include "backuptool/arquivo_backup.h"

#include <QtCore/QTemporaryDir>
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
        (void)arquivobackup::listar(arquivo.fileName());
    } catch (const std::exception&) {
        // A refused input is the expected outcome for most fuzz inputs.
    }
    QTemporaryDir pasta;
    try {
        (void)arquivobackup::extrair(arquivo.fileName(), pasta.path());
    } catch (const std::exception&) {
        // A refused input is the expected outcome for most fuzz inputs.
    }
    return 0;
}
