// Fuzz target: the parser of filter texts on any UTF-8 text; a text it
// accepts must also describe itself.
#include "platform/db/erro.h"
#include "platform/db/filtro.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    try {
        (void)db::Filtro::analisar(texto).descrever();
    } catch (const db::Erro&) {
        // refused with a message: fine
    }
    return 0;
}
