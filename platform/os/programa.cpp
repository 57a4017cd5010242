#include "platform/os/programa.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

#include "platform/text/win1252.h"

namespace programa {

namespace {
QString& pastaDefinida()
{
    static QString pasta;
    return pasta;
}

QString comBarra(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}
} // namespace

QString DiretoriodoExecutavel()
{
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    return comBarra(QCoreApplication::applicationDirPath());
}

void definirDiretorioPrograma(const QString& pasta)
{
    pastaDefinida() = pasta.isEmpty() ? QString() : comBarra(QDir::cleanPath(QDir(pasta).absolutePath()));
}

QString lerAliasBanco(const QString& pastaPrograma)
{
    QFile f(QDir(pastaPrograma).filePath(QStringLiteral("path.ali")));
    if (!f.open(QIODevice::ReadOnly))
        return AliasPadrao;
    const QByteArray tudo = f.read(64 * 1024);
    if (f.error() != QFileDevice::NoError)
        return AliasPadrao;
    qsizetype fim = tudo.size();
    for (qsizetype i = 0; i < tudo.size(); ++i) {
        if (tudo[i] == '\r' || tudo[i] == '\n') {
            fim = i;
            break;
        }
    }
    QByteArray linha = tudo.left(fim);
    if (linha.startsWith("\xEF\xBB\xBF"))
        linha.remove(0, 3);
    if (linha.isEmpty())
        return AliasPadrao;
    // Written by hand on Windows (ANSI) or on this system (UTF-8).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(linha);
    if (utf8.hasError())
        texto = win1252::decodificar(linha);
    return texto;
}

QString AliasBanco()
{
    return lerAliasBanco(DiretoriodoExecutavel());
}

} // namespace programa
