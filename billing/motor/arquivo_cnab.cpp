#include "billing/motor/arquivo_cnab.h"

#include "billing/motor/erro_boleto.h"
#include "platform/text/win1252.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <cstring>

namespace cnab {

namespace {

// True when any of the n bytes at p is beyond ASCII (looked at eight at a time).
bool temAlemDoAscii(const char* p, qsizetype n)
{
    qsizetype k = 0;
    for (; k + 8 <= n; k += 8) {
        quint64 oito;
        memcpy(&oito, p + k, 8);
        if (oito & 0x8080808080808080ULL)
            return true;
    }
    for (; k < n; ++k)
        if (static_cast<unsigned char>(p[k]) >= 0x80)
            return true;
    return false;
}

} // namespace

QStringList SepararLinhas(const QByteArray& bytes)
{
    QStringList linhas;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype inicio = 0;
    // The next CR and the next LF at or after `inicio` (n when there is none),
    // each searched again only once the lines have passed it: one scan of the
    // file for each, whatever its line ends.
    qsizetype proximoCR = -1;
    qsizetype proximoLF = -1;
    auto proximo = [&](char c, qsizetype& guardado) {
        if (guardado < inicio) {
            const void* q = memchr(p + inicio, c, size_t(n - inicio));
            guardado = q ? static_cast<const char*>(q) - p : n;
        }
        return guardado;
    };
    while (inicio < n) {
        // The line ends at its CR, LF or CR LF. Bank lines nearly always are
        // plain ASCII, which Latin-1 decoding turns into the same characters
        // at full speed; anything else goes through the code page.
        const qsizetype i = std::min(proximo('\r', proximoCR), proximo('\n', proximoLF));
        const qsizetype tamanho = i - inicio;
        if (inicio == 0 && tamanho >= 200)
            // A bank file's lines have one length: the first tells how many.
            linhas.reserve(n / (tamanho + 1) + 1);
        const char* linha = p + inicio;
        linhas.append(temAlemDoAscii(linha, tamanho) ? win1252::decodificar(QByteArrayView(linha, tamanho))
                                                     : QString::fromLatin1(linha, tamanho));
        inicio = (i + 1 < n && p[i] == '\r' && p[i + 1] == '\n') ? i + 2 : i + 1;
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
