#include "platform/text/formato.h"

#include <QtCore/QRegularExpression>
#include <cmath>

namespace formato {

const std::array<QString, 12> NomesDosMeses = {
    QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
    QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
    QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
    QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
};

static QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString data(const QDate& d)
{
    if (!d.isValid())
        return {};
    return doisDigitos(d.day()) + QLatin1Char('/') + doisDigitos(d.month()) + QLatin1Char('/')
         + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString hora(const QTime& t)
{
    if (!t.isValid())
        return {};
    return doisDigitos(t.hour()) + QLatin1Char(':') + doisDigitos(t.minute()) + QLatin1Char(':') + doisDigitos(t.second());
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
    const double escala = std::pow(10.0, casas);
    // Round half away from zero on the decimal digits; the small nudge keeps
    // values such as 1.005 (stored as 1.00499...) rounding as typed.
    const long double escalado = std::fabs(static_cast<long double>(v)) * escala;
    const long double arred = std::floor(escalado + 0.5L + 1e-9L * std::max<long double>(1, escalado));
    const bool negativo = v < 0 && arred != 0;
    QString digitos = QString::number(static_cast<qulonglong>(arred));
    while (digitos.size() <= casas)
        digitos.prepend(QLatin1Char('0'));
    QString inteiro = digitos.left(digitos.size() - casas);
    const QString fracao = digitos.right(casas);
    if (milhares)
        for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char('.'));
    QString s = casas > 0 ? inteiro + QLatin1Char(',') + fracao : inteiro;
    return negativo ? QLatin1Char('-') + s : s;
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

} // namespace formato
