#include "reports/dimob/texto_fiscal.h"

#include "platform/os/arquivo_salvo.h"
#include "platform/text/win1252.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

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

namespace {

// The plain character of a typographic one, or a null QChar when it has none.
QChar tipografico(QChar c)
{
    switch (c.unicode()) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        return u'-';
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x00B4: case 0x02BC:
        return u'\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
        return u'"';
    case 0x20AC:
        return u'E';
    case 0x2026: case 0x2022: case 0x00B7:
        return c.unicode() == 0x2026 ? u'.' : u'-';
    case 0x00A0:
        return u' ';
    default:
        return QChar();
    }
}

// The base letter of an accented one ("ã" -> "a"), or the character itself.
QChar semAcento(QChar c)
{
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    return d.isEmpty() ? c : d[0];
}

} // namespace

QString textoAscii(const QString& texto)
{
    QString r = limparTexto(texto);
    for (QChar& c : r) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            continue;
        if (const QChar t = tipografico(c); !t.isNull()) {
            c = t;
            continue;
        }
        if (c == u'º' || c == u'°')
            c = u'o';
        else if (c == u'ª')
            c = u'a';
        else if (c == u'ß')
            c = u's';
        else if (c == u'Æ')
            c = u'A';
        else if (c == u'æ')
            c = u'a';
        else if (c == u'Ø')
            c = u'O';
        else if (c == u'ø')
            c = u'o';
        else if (const QChar b = semAcento(c); b.unicode() >= 0x20 && b.unicode() <= 0x7E)
            c = b;
        else
            c = u'?';
    }
    return r;
}

QString textoPlano(const QString& texto)
{
    QString r = limparTexto(texto);
    for (QChar& c : r) {
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA1 && c.unicode() <= 0xFF))
            continue;
        if (const QChar t = tipografico(c); !t.isNull())
            c = t;
        else if (const QChar b = semAcento(c); b.unicode() >= 0x20 && b.unicode() <= 0xFF &&
                                                  !(b.unicode() >= 0x7F && b.unicode() <= 0xA0))
            c = b;
        else
            c = u'?';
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
    arquivos::ArquivoSalvo f(caminho);
    if (!f.abrir())
        return QStringLiteral("Não foi possível criar o arquivo \"%1\": %2.")
            .arg(QDir::toNativeSeparators(caminho), f.motivo());
    for (const QString& l : linhas) {
        QByteArray b = win1252::codificar(l);
        b.append("\r\n");
        if (!f.escrever(b))
            break; // refused by concluir(), with the reason
    }
    f.concluir();
    return f.erro();
}

} // namespace fiscal
