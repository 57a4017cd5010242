#include "billing/motor/arquivo_cnab.h"

#include "billing/motor/erro_boleto.h"
#include "platform/text/win1252.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace cnab {

QStringList SepararLinhas(const QByteArray& bytes)
{
    QStringList linhas;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas.append(win1252::decodificar(QByteArrayView(p + inicio, i - inicio)));
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(win1252::decodificar(QByteArrayView(p + inicio, n - inicio)));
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
    QByteArray bytes;
    qsizetype total = 0;
    for (const QString& l : linhas)
        total += l.size() + 2;
    bytes.reserve(total);
    for (const QString& l : linhas) {
        bytes.append(win1252::codificar(l));
        bytes.append("\r\n", 2);
    }
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroBoleto(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw ErroBoleto(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

} // namespace cnab
