// Fuzz target: the RTF reader on any bytes (a memo as an import brings it);
// what it reads must also write and read back.
#include "platform/text/rtf.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const rtf::Texto texto = rtf::ler(bytes);
    (void)texto.textoPlano();
    const QString escrito = rtf::escrever(texto);
    (void)rtf::ler(QStringView(escrito));
    return 0;
}
