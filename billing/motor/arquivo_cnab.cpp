#include "billing/motor/arquivo_cnab.h"

#include "billing/motor/erro_boleto.h"
#include "platform/text/win1252.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <cstring>

namespace cnab {

QStringList SepararLinhas(const QByteArray& bytes)
{
    QStringList linhas;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype inicio = 0;
    while (inicio < n) {
        // One pass over the line: its end (CR, LF or CR LF) and whether it
        // holds anything beyond ASCII. Bank lines nearly always are plain
        // ASCII, which Latin-1 decoding turns into the same characters at full
        // speed; anything else goes through the code page.
        qsizetype i = inicio;
        unsigned char bits = 0;
        for (; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            if (c == '\r' || c == '\n')
                break;
            bits |= c;
        }
        const qsizetype tamanho = i - inicio;
        if (inicio == 0 && tamanho >= 200)
            // A bank file's lines have one length: the first tells how many.
            linhas.reserve(n / (tamanho + 1) + 1);
        linhas.append((bits & 0x80) ? win1252::decodificar(QByteArrayView(p + inicio, tamanho))
                                    : QString::fromLatin1(p + inicio, tamanho));
        if (i + 1 < n && p[i] == '\r' && p[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    return linhas;
}

QStringList LerLinhasArquivo(const QString& caminho)
{
    if (!QFileInfo::exists(caminho))
        throw ErroBoleto(QStringLiteral("O arquivo %1 não foi localizado").arg(caminho));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBoleto(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErroBoleto(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    return SepararLinhas(bytes);
}

void GravarLinhasArquivo(const QString& caminho, const QStringList& linhas)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroBoleto(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
    auto falhou = [&] {
        return ErroBoleto(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
    };
    // The lines go out through one buffer of a fixed size, so a file of any
    // length costs no more memory than that (and no copy of the whole file).
    constexpr qsizetype Bloco = 256 * 1024;
    QByteArray buffer(Bloco, Qt::Uninitialized);
    char* const inicio = buffer.data();
    char* out = inicio;
    auto esvaziar = [&] {
        const qsizetype n = out - inicio;
        if (n > 0 && f.write(inicio, n) != n)
            throw falhou();
        out = inicio;
    };
    for (const QString& l : linhas) {
        const char16_t* c = reinterpret_cast<const char16_t*>(l.constData());
        const qsizetype n = l.size();
        if (n + 2 <= Bloco) {
            if (out - inicio + n + 2 > Bloco)
                esvaziar();
            // Copied one byte per character while looking for anything beyond
            // ASCII; bank lines nearly always are plain ASCII.
            char16_t bits = 0;
            for (qsizetype k = 0; k < n; ++k) {
                out[k] = char(c[k]);
                bits |= c[k];
            }
            if (bits < 0x80) {
                out += n;
            } else {
                // The code page, one byte per character.
                const QByteArray bytes = win1252::codificar(QStringView(c, n));
                memcpy(out, bytes.constData(), size_t(bytes.size()));
                out += bytes.size();
            }
        } else {
            // A line longer than the buffer: written as it is.
            esvaziar();
            const QByteArray bytes = win1252::codificar(QStringView(c, n));
            if (f.write(bytes) != bytes.size())
                throw falhou();
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    esvaziar();
    if (!f.commit())
        throw falhou();
}

} // namespace cnab
