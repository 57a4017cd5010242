#include "platform/text/formato.h"

#include <QtCore/QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

namespace formato {

const std::array<QString, 12> NomesDosMeses = {
    QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
    QStringLiteral("Maio"),     QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
    QStringLiteral("Setembro"), QStringLiteral("Outubro"),   QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
};

static QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString data(const QDate& d)
{
    if (!d.isValid())
        return {};
    return doisDigitos(d.day()) + QLatin1Char('/') + doisDigitos(d.month()) + QLatin1Char('/') +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString hora(const QTime& t)
{
    if (!t.isValid())
        return {};
    return doisDigitos(t.hour()) + QLatin1Char(':') + doisDigitos(t.minute()) + QLatin1Char(':') +
           doisDigitos(t.second());
}

QString dataHora(const QDateTime& dt)
{
    return data(dt.date()) + QLatin1Char(' ') + hora(dt.time());
}

std::optional<QDate> lerData(QStringView texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(texto.toString());
    if (!m.hasMatch())
        return std::nullopt;
    int ano = m.capturedView(3).toInt();
    if (m.capturedView(3).size() == 2)
        ano += ano < 50 ? 2000 : 1900;
    const QDate d(ano, m.capturedView(2).toInt(), m.capturedView(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> lerHora(QStringView texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    const auto m = re.match(texto.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.capturedView(1).toInt(), m.capturedView(2).toInt(),
                  m.capturedLength(3) ? m.capturedView(3).toInt() : 0);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString numero(double v, int casas, bool milhares)
{
    if (!std::isfinite(v))
        return QString();
    // Round half away from zero on the shortest decimal text that reads back as
    // the same double: 1.005 (held as 1.00499...) rounds as typed, and large
    // values keep every digit.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    std::string texto(buf, r.ptr);
    const auto ponto = texto.find('.');
    std::string inteiro = ponto == std::string::npos ? texto : texto.substr(0, ponto);
    std::string fracao = ponto == std::string::npos ? std::string() : texto.substr(ponto + 1);
    const bool sobe = int(fracao.size()) > casas && fracao[casas] >= '5';
    fracao.resize(casas, '0');
    std::string digitos = inteiro + fracao;
    if (sobe) {
        int k = int(digitos.size()) - 1;
        while (k >= 0 && digitos[k] == '9')
            digitos[k--] = '0';
        if (k >= 0)
            ++digitos[k];
        else
            digitos.insert(digitos.begin(), '1');
    }
    QString todos = QString::fromLatin1(digitos.data(), qsizetype(digitos.size()));
    while (todos.size() <= casas)
        todos.prepend(QLatin1Char('0'));
    QString parteInteira = todos.left(todos.size() - casas);
    while (parteInteira.size() > 1 && parteInteira.startsWith(QLatin1Char('0')))
        parteInteira.remove(0, 1);
    const QString parteFracao = todos.right(casas);
    const bool zero = !todos.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (milhares)
        for (qsizetype k = parteInteira.size() - 3; k > 0; k -= 3)
            parteInteira.insert(k, QLatin1Char('.'));
    QString resultado = casas > 0 ? parteInteira + QLatin1Char(',') + parteFracao : parteInteira;
    return (v < 0 && !zero) ? QLatin1Char('-') + resultado : resultado;
}

std::optional<double> lerNumero(QStringView texto)
{
    const QString t = texto.trimmed().toString();
    static const QRegularExpression re(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$|^-?,\\d+$"));
    if (!re.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.remove(QLatin1Char('.'));
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString semAcentos(const QString& texto)
{
    const QString d = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.normalized(QString::NormalizationForm_C);
}

bool mesmoNome(const QString& a, const QString& b)
{
    return semAcentos(a.trimmed()).compare(semAcentos(b.trimmed()), Qt::CaseInsensitive) == 0;
}

} // namespace formato
