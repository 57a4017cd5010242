// The opening of every CNAB 400 return header: "02RETORNO01COBRANCA" from
// position 1. Banks that spell the service with its cedilla ("COBRANÇA", as
// Sicoob does) write it in the file's code page (Windows-1252), which the
// line reader turns into one character "Ç": compared without the accent, both
// spellings are the same header.
#pragma once

#include <QtCore/QStringView>

namespace bancos {

inline bool EhCabecalhoRetornoCobranca400(QStringView linha)
{
    constexpr QStringView esperado = u"02RETORNO01COBRANCA";
    if (linha.size() < esperado.size())
        return false;
    // The C of "COBRAN_A", the one the bank may write with its cedilla.
    constexpr qsizetype cedilha = 17;
    for (qsizetype i = 0; i < esperado.size(); ++i) {
        const QChar c = linha[i];
        if (c != esperado[i] && !(i == cedilha && (c == u'\u00C7' || c == u'\u00E7')))
            return false;
    }
    return true;
}

} // namespace bancos
