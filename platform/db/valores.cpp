#include "platform/db/valores.h"

#include "platform/db/erro.h"
#include "platform/text/currency.h"
#include "platform/text/formato.h"

#include <QtCore/QDateTime>
#include <cmath>
#include <limits>

namespace db {

namespace {

bool ehCurrency(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

bool ehTexto(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

Erro invalido(const QString& texto, const DefCampo& c, const QString& oque)
{
    return Erro(TipoErro::ValorInvalido, QStringLiteral("\"%1\" não é %2 para o campo %3.").arg(texto, oque, c.nome));
}

QString descrever(const QVariant& v)
{
    if (ehCurrency(v))
        return v.value<Currency>().toString();
    return v.toString();
}

// "1234,5" style: shortest form that reads back the same double.
QString numeroCurto(double d)
{
    QString s = QString::number(d, 'g', 15);
    if (s.contains(QLatin1Char('e')))
        s = QString::number(d, 'f', 6);
    if (s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

std::optional<QDate> lerDataIso(const QString& t)
{
    if (t.size() < 10 || t.at(4) != QLatin1Char('-'))
        return std::nullopt;
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> lerHoraIso(const QString& t)
{
    QTime h = QTime::fromString(t, QStringLiteral("HH:mm:ss.zzz"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("HH:mm"));
    if (!h.isValid())
        return std::nullopt;
    return h;
}

std::optional<QTime> lerHoraQualquer(const QString& t)
{
    if (auto h = formato::lerHora(t))
        return h;
    return lerHoraIso(t.trimmed());
}

std::optional<QDateTime> lerDataHora(const QString& texto)
{
    const QString t = texto.trimmed();
    if (auto d = lerDataIso(t)) {
        if (t.size() == 10)
            return QDateTime(*d, QTime(0, 0));
        const QChar sep = t.at(10);
        if (sep != QLatin1Char(' ') && sep != QLatin1Char('T'))
            return std::nullopt;
        if (auto h = lerHoraIso(t.mid(11)))
            return QDateTime(*d, *h);
        return std::nullopt;
    }
    const qsizetype esp = t.indexOf(QLatin1Char(' '));
    const QString parteData = esp < 0 ? t : t.left(esp);
    auto d = formato::lerData(parteData);
    if (!d)
        return std::nullopt;
    if (esp < 0)
        return QDateTime(*d, QTime(0, 0));
    if (auto h = formato::lerHora(t.mid(esp + 1)))
        return QDateTime(*d, *h);
    return std::nullopt;
}

std::optional<bool> lerBooleano(const QString& texto, const DefCampo& c)
{
    const QString t = texto.trimmed();
    const auto [sim, nao] = textosBooleanos(c);
    if (t.compare(sim, Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(nao, Qt::CaseInsensitive) == 0)
        return false;
    static const QStringList verdadeiros = {QStringLiteral("true"), QStringLiteral("sim"),
                                            QStringLiteral("s"),    QStringLiteral("t"),
                                            QStringLiteral("1"),    QStringLiteral("verdadeiro")};
    static const QStringList falsos = {QStringLiteral("false"), QStringLiteral("não"), QStringLiteral("nao"),
                                       QStringLiteral("n"),     QStringLiteral("f"),   QStringLiteral("0"),
                                       QStringLiteral("falso")};
    if (verdadeiros.contains(t, Qt::CaseInsensitive))
        return true;
    if (falsos.contains(t, Qt::CaseInsensitive))
        return false;
    return std::nullopt;
}

QString verificarTamanho(QString texto, const DefCampo& c, Excesso excesso)
{
    if (c.tipo != TipoCampo::String)
        return texto;
    const int limite = c.tamanho > 0 ? c.tamanho : 20;
    if (contarCaracteres(texto) <= limite)
        return texto;
    if (excesso == Excesso::Recusar)
        throw Erro(TipoErro::TextoLongo, QStringLiteral("O texto \"%1\" excede o tamanho do campo %2 (%3 caracteres).")
                                             .arg(texto.size() > 60 ? texto.left(57) + QStringLiteral("...") : texto,
                                                  c.nome, QString::number(limite)));
    // Cut at a code-point boundary.
    qsizetype n = 0, i = 0;
    while (i < texto.size() && n < limite) {
        i += (texto.at(i).isHighSurrogate() && i + 1 < texto.size()) ? 2 : 1;
        ++n;
    }
    texto.truncate(i);
    return texto;
}

QVariant deTexto(const QString& texto, const DefCampo& c, Excesso excesso)
{
    const QString t = texto.trimmed();
    switch (c.tipo) {
    case TipoCampo::String:
    case TipoCampo::Memo:
        return verificarTamanho(texto, c, excesso);
    case TipoCampo::Lookup:
        return texto;
    case TipoCampo::Blob:
        return texto.toUtf8();
    default:
        break;
    }
    if (t.isEmpty())
        return {};
    switch (c.tipo) {
    case TipoCampo::Float: {
        if (auto v = formato::lerNumero(t))
            return *v;
        throw invalido(texto, c, QStringLiteral("um número válido"));
    }
    case TipoCampo::Currency: {
        if (auto v = Currency::parse(t))
            return QVariant::fromValue(*v);
        throw invalido(texto, c, QStringLiteral("um valor válido"));
    }
    case TipoCampo::Integer:
    case TipoCampo::AutoInc: {
        auto v = formato::lerNumero(t);
        if (!v || *v != std::floor(*v) || *v > std::numeric_limits<int>::max() || *v < std::numeric_limits<int>::min())
            throw invalido(texto, c, QStringLiteral("um número inteiro válido"));
        return static_cast<int>(*v);
    }
    case TipoCampo::Date: {
        if (auto d = formato::lerData(t))
            return *d;
        if (auto d = lerDataIso(t); d && t.size() == 10)
            return *d;
        throw invalido(texto, c, QStringLiteral("uma data válida"));
    }
    case TipoCampo::Time: {
        if (auto h = lerHoraQualquer(t))
            return *h;
        throw invalido(texto, c, QStringLiteral("uma hora válida"));
    }
    case TipoCampo::DateTime: {
        if (auto dh = lerDataHora(t))
            return *dh;
        throw invalido(texto, c, QStringLiteral("uma data e hora válida"));
    }
    case TipoCampo::Boolean: {
        if (auto b = lerBooleano(t, c))
            return *b;
        throw invalido(texto, c, QStringLiteral("um valor lógico válido"));
    }
    default:
        return texto;
    }
}

std::optional<double> comoDouble(const QVariant& v)
{
    if (ehCurrency(v))
        return v.value<Currency>().toDouble();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return v.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace

qsizetype contarCaracteres(const QString& texto)
{
    qsizetype n = texto.size();
    for (QChar c : texto)
        if (c.isLowSurrogate())
            --n;
    return n;
}

std::pair<QString, QString> textosBooleanos(const DefCampo& campo)
{
    const qsizetype p = campo.mostrado.indexOf(QLatin1Char(';'));
    if (campo.mostrado.isEmpty() || p < 0)
        return {QStringLiteral("True"), QStringLiteral("False")};
    return {campo.mostrado.left(p), campo.mostrado.mid(p + 1)};
}

QVariant converterValor(const QVariant& entrada, const DefCampo& c, Excesso excesso)
{
    if (!entrada.isValid() || entrada.isNull())
        return {};
    if (ehTexto(entrada))
        return deTexto(entrada.toString(), c, excesso);

    switch (c.tipo) {
    case TipoCampo::String:
    case TipoCampo::Memo: {
        QString t;
        if (auto d = comoDouble(entrada); d && !ehCurrency(entrada) && entrada.typeId() == QMetaType::Double)
            t = numeroCurto(*d);
        else if (ehCurrency(entrada))
            t = entrada.value<Currency>().toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
        else if (entrada.typeId() == QMetaType::QDate)
            t = formato::data(entrada.toDate());
        else
            t = entrada.toString();
        return verificarTamanho(t, c, excesso);
    }
    case TipoCampo::Lookup:
        return entrada;
    case TipoCampo::Float:
        if (auto d = comoDouble(entrada)) {
            if (!std::isfinite(*d))
                throw invalido(descrever(entrada), c, QStringLiteral("um número válido"));
            return *d;
        }
        break;
    case TipoCampo::Currency: {
        if (ehCurrency(entrada))
            return entrada;
        if (entrada.typeId() == QMetaType::Double || entrada.typeId() == QMetaType::Float) {
            if (auto v = Currency::fromDouble(entrada.toDouble()))
                return QVariant::fromValue(*v);
            throw invalido(descrever(entrada), c, QStringLiteral("um valor válido"));
        }
        if (comoDouble(entrada))
            return QVariant::fromValue(Currency::fromReais(entrada.toLongLong()));
        break;
    }
    case TipoCampo::Integer:
    case TipoCampo::AutoInc: {
        if (auto d = comoDouble(entrada)) {
            if (*d != std::floor(*d) || *d > std::numeric_limits<int>::max() || *d < std::numeric_limits<int>::min())
                throw invalido(descrever(entrada), c, QStringLiteral("um número inteiro válido"));
            return static_cast<int>(*d);
        }
        break;
    }
    case TipoCampo::Date:
        if (entrada.typeId() == QMetaType::QDate)
            return entrada.toDate().isValid() ? entrada : QVariant();
        if (entrada.typeId() == QMetaType::QDateTime)
            return entrada.toDateTime().isValid() ? QVariant(entrada.toDateTime().date()) : QVariant();
        break;
    case TipoCampo::Time:
        if (entrada.typeId() == QMetaType::QTime)
            return entrada.toTime().isValid() ? entrada : QVariant();
        if (entrada.typeId() == QMetaType::QDateTime)
            return entrada.toDateTime().isValid() ? QVariant(entrada.toDateTime().time()) : QVariant();
        break;
    case TipoCampo::DateTime:
        if (entrada.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = entrada.toDateTime();
            return dt.isValid() ? QVariant(QDateTime(dt.date(), dt.time())) : QVariant();
        }
        if (entrada.typeId() == QMetaType::QDate)
            return entrada.toDate().isValid() ? QVariant(QDateTime(entrada.toDate(), QTime(0, 0))) : QVariant();
        break;
    case TipoCampo::Boolean:
        if (entrada.typeId() == QMetaType::Bool)
            return entrada;
        if (auto d = comoDouble(entrada))
            return *d != 0.0;
        break;
    case TipoCampo::Blob:
        if (entrada.typeId() == QMetaType::QByteArray)
            return entrada;
        break;
    }
    throw Erro(TipoErro::ValorInvalido,
               QStringLiteral("O valor \"%1\" não serve para o campo %2.").arg(descrever(entrada), c.nome));
}

QString textoEdicao(const QVariant& v, const DefCampo& c)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (c.tipo) {
    case TipoCampo::Float:
        return numeroCurto(v.toDouble());
    case TipoCampo::Currency: {
        const Currency m = ehCurrency(v) ? v.value<Currency>() : Currency::deDouble(v.toDouble());
        return m.toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case TipoCampo::Date:
        return formato::data(v.toDate());
    case TipoCampo::Time:
        return formato::hora(v.toTime());
    case TipoCampo::DateTime:
        return formato::dataHora(v.toDateTime());
    case TipoCampo::Boolean: {
        const auto [sim, nao] = textosBooleanos(c);
        return v.toBool() ? sim : nao;
    }
    case TipoCampo::Blob:
        return QString::fromUtf8(v.toByteArray());
    default:
        if (ehCurrency(v))
            return v.value<Currency>().toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
        if (v.typeId() == QMetaType::Double)
            return numeroCurto(v.toDouble());
        if (v.typeId() == QMetaType::QDate)
            return formato::data(v.toDate());
        return v.toString();
    }
}

QString textoExibicao(const QVariant& v, const DefCampo& c)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (c.tipo == TipoCampo::Currency)
        return formato::moeda(ehCurrency(v) ? v.value<Currency>() : Currency::deDouble(v.toDouble()));
    if (c.tipo == TipoCampo::Blob)
        return {};
    return textoEdicao(v, c);
}

} // namespace db
