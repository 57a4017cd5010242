#include "billing/motor/arquivo_cnab.h"

#include "billing/motor/erro_boleto.h"
#include "platform/text/win1252.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <cstring>

namespace cnab {

namespace {

// Bank lines are nearly always plain ASCII, which Latin-1 decoding turns into
// the same characters at full speed; anything else goes through the code page.
QString decodificar(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return win1252::decodificar(QByteArrayView(p, n));
    return QString::fromLatin1(p, n);
}

} // namespace

QStringList SepararLinhas(const QByteArray& bytes)
{
    QStringList linhas;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    linhas.reserve(bytes.count('\n') + bytes.count('\r') / 2 + 1);
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas.append(decodificar(p + inicio, i - inicio));
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(decodificar(p + inicio, n - inicio));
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
    qsizetype total = 0;
    for (const QString& l : linhas)
        total += l.size() + 2;
    QByteArray bytes(total, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QString& l : linhas) {
        const QChar* c = l.constData();
        const qsizetype n = l.size();
        qsizetype i = 0;
        for (; i < n && c[i].unicode() < 0x80; ++i)
            out[i] = char(c[i].unicode());
        if (i < n) {
            // Beyond ASCII: the code page, one byte per character.
            const QByteArray resto = win1252::codificar(QStringView(c + i, n - i));
            memcpy(out + i, resto.constData(), size_t(resto.size()));
            i += resto.size();
        }
        out += i;
        *out++ = '\r';
        *out++ = '\n';
    }
    bytes.truncate(out - bytes.constData());
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroBoleto(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw ErroBoleto(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

} // namespace cnab
