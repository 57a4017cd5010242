// Fuzz target: every bank's return-file reader. The first byte picks the bank
// (in the order of the table of the banks) whose LerRetorno reads the rest as
// the file's lines; the whole input is also read as a file the way the billing
// form reads one (layout and bank taken from the file itself).
#include "boleto/motor/banco_base.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "platform/text/win1252.h"

#include <QtCore/QTemporaryFile>
#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const auto bancos = TabelaBancos();
    const TBancoBase& banco = bancos[dados[0] % bancos.size()].instancia();
    const QByteArray resto(reinterpret_cast<const char*>(dados) + 1, qsizetype(tamanho - 1));
    QString texto = win1252::decodificar(resto);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    try {
        TRemessa remessa;
        banco.LerRetorno(remessa, texto.split(u'\n'));
    } catch (const std::exception&) {
        // a line refused with its position: fine
    }

    QTemporaryFile arquivo;
    if (!arquivo.open())
        return 0;
    arquivo.write(resto);
    arquivo.close();
    try {
        TRemessa remessa;
        remessa.NomeArquivo = arquivo.fileName();
        if (remessa.LerArquivoRetorno())
            (void)remessa.MontarRelatorio();
    } catch (const std::exception&) {
        // A refused input is the expected outcome for most fuzz inputs.
    }
    return 0;
}
