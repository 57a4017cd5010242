/*
 * Converts between UTF-16 text and Windows-1252 bytes. The two directions share the table for 0x80
 * to 0x9F; elsewhere byte and character have the same number.
 */
#include "platform/text/win1252.h"

namespace {

// 0x80..0x9F; 0 marks the five unassigned bytes (decoded as the C1 control).
constexpr char16_t Faixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Gives -1 when no byte exists. U+2013 is found at index 22, so its byte is 0x96.
int byteDe(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (Faixa80[i] && Faixa80[i] == u)
            return 0x80 + i;
    // U+0081 goes back to byte 0x81, but U+0080 is refused, because byte 0x80 already means the
    // euro sign.
    if (u >= 0x80 && u < 0xA0)
        return (Faixa80[u - 0x80] == 0) ? u : -1;
    return -1;
}

} // namespace

namespace win1252 {

QByteArray codificar(QStringView texto, char substituto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A surrogate pair is one character, so it becomes one substitute and not two.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            ++i;
            out.append(substituto);
            continue;
        }
        const int b = byteDe(c.unicode());
        out.append(b < 0 ? substituto : static_cast<char>(b));
    }
    return out;
}

// Each byte gives exactly one character, so positions stay the same.
QString decodificar(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && Faixa80[b - 0x80])
            out.append(QChar(Faixa80[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

bool representavel(QStringView texto)
{
    for (QChar c : texto)
        if (byteDe(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace win1252
