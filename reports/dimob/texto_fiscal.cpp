#include "reports/dimob/texto_fiscal.h"

#include "platform/text/win1252.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace fiscal {

QString limparTexto(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() || c.isLowSurrogate()) {
            if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
                ++i;
            r.append(u'?');
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0) ||
                   c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph) {
            r.append(u' ');
        } else if (c == u'|') {
            r.append(u'/');
        } else if (!win1252::representavel(QStringView(&c, 1))) {
            r.append(u'?');
        } else {
            r.append(c);
        }
    }
    return r;
}

QString semMascara(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c != u'.' && c != u',' && c != u'-' && c != u'/')
            r.append(c);
    return r;
}

QString soDigitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

QString TiraAcentos(const QString& texto)
{
    static const QString com = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString sem = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString r = texto;
    for (QChar& c : r) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0)
            c = sem[i];
    }
    return r;
}

QString chaveMunicipio(const QString& nome)
{
    QString r = TiraAcentos(nome.toLower());
    // The accents TiraAcentos leaves (è, ì, ò, ù, ä, ë, ï, ö, ñ ...).
    QString dobrado;
    dobrado.reserve(r.size());
    for (QChar c : r) {
        if (c == u'\u2019' || c == u'\u2018' || c == u'\u00B4' || c == u'`')
            c = u'\'';
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        dobrado.append(d.isEmpty() ? c : d[0]);
    }
    return dobrado.simplified();
}

QString comExtensaoTxt(const QString& caminho)
{
    const QString t = caminho.trimmed();
    if (t.isEmpty() || !QFileInfo(t).suffix().isEmpty())
        return t;
    return t + QStringLiteral(".txt");
}

QString gravarArquivo(const QString& caminho, const QStringList& linhas)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
            .arg(QDir::toNativeSeparators(caminho), f.errorString());
    for (const QString& l : linhas) {
        QByteArray b = win1252::codificar(l);
        b.append("\r\n");
        if (f.write(b) != b.size()) {
            const QString motivo = f.errorString();
            f.cancelWriting();
            return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                .arg(QDir::toNativeSeparators(caminho), motivo);
        }
    }
    if (!f.commit())
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
            .arg(QDir::toNativeSeparators(caminho), f.errorString());
    return {};
}

} // namespace fiscal
