#include "platform/db/field.h"

#include "platform/db/erro.h"
#include "platform/text/currency.h"
#include "platform/text/formato.h"

#include <cmath>

namespace db {

namespace {

bool nulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool ehCurrency(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

Erro naoConverte(const Field& f, const QString& texto, const char* tipo)
{
    return Erro(TipoErro::ValorInvalido,
                QStringLiteral("O valor \"%1\" do campo %2 não é %3.").arg(texto, f.nome(), QString::fromUtf8(tipo)));
}

} // namespace

Field::Field(FonteCampos& fonte, int indice, DefCampo def) : m_fonte(&fonte), m_indice(indice), m_def(std::move(def)) {}

bool Field::somenteLeitura() const
{
    return m_fonte->campoSomenteLeitura(m_indice);
}

QVariant Field::value() const
{
    return m_fonte->valorCampo(m_indice);
}

QVariant Field::oldValue() const
{
    return m_fonte->valorAntigoCampo(m_indice);
}

bool Field::isNull() const
{
    return nulo(value());
}

void Field::definir(const QVariant& valor, Excesso excesso)
{
    if (somenteLeitura())
        throw Erro(TipoErro::Estado, QStringLiteral("O campo %1 não pode ser alterado.").arg(m_def.nome));
    m_fonte->definirCampo(m_indice, converterValor(valor, m_def, excesso));
}

void Field::clear()
{
    definir(QVariant(), Excesso::Recusar);
}
void Field::setValue(const QVariant& valor, Excesso excesso)
{
    definir(valor, excesso);
}
void Field::setAsString(const QString& texto, Excesso excesso)
{
    definir(texto, excesso);
}
void Field::setAsFloat(double valor)
{
    definir(valor, Excesso::Recusar);
}
void Field::setAsInteger(int valor)
{
    definir(valor, Excesso::Recusar);
}
void Field::setAsCurrency(const Currency& valor)
{
    definir(QVariant::fromValue(valor), Excesso::Recusar);
}
void Field::setAsDate(const QDate& valor)
{
    definir(valor, Excesso::Recusar);
}
void Field::setAsTime(const QTime& valor)
{
    definir(valor, Excesso::Recusar);
}
void Field::setAsDateTime(const QDateTime& valor)
{
    definir(valor, Excesso::Recusar);
}
void Field::setAsBoolean(bool valor)
{
    definir(valor, Excesso::Recusar);
}
void Field::setAsBytes(const QByteArray& valor)
{
    definir(valor, Excesso::Recusar);
}

QString Field::asString() const
{
    return textoEdicao(value(), m_def);
}

QString Field::displayText() const
{
    return textoExibicao(value(), m_def);
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (nulo(v))
        return 0.0;
    if (ehCurrency(v))
        return v.value<Currency>().toDouble();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0.0;
        if (auto d = formato::lerNumero(t))
            return *d;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d;
        throw naoConverte(*this, t, "um número");
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw naoConverte(*this, v.toString(), "um número");
    return d;
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (nulo(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    default:
        return static_cast<qint64>(std::llround(asFloat()));
    }
}

int Field::asInteger() const
{
    return static_cast<int>(asLargeInt());
}

Currency Field::asCurrency() const
{
    const QVariant v = value();
    if (nulo(v))
        return Currency{};
    if (ehCurrency(v))
        return v.value<Currency>();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return Currency{};
        if (auto c = Currency::parse(t))
            return *c;
        if (auto c = Currency::parsePonto(t))
            return *c;
        throw naoConverte(*this, t, "um valor");
    }
    if (auto c = Currency::fromDouble(asFloat()))
        return *c;
    throw naoConverte(*this, v.toString(), "um valor");
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (nulo(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return {};
        if (auto d = formato::lerData(t))
            return *d;
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    throw naoConverte(*this, v.toString(), "uma data");
}

QTime Field::asTime() const
{
    const QVariant v = value();
    if (nulo(v))
        return {};
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return {};
        if (auto h = formato::lerHora(t))
            return *h;
        QTime h = QTime::fromString(t, Qt::ISODateWithMs);
        if (h.isValid())
            return h;
    }
    throw naoConverte(*this, v.toString(), "uma hora");
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (nulo(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    DefCampo dh = m_def;
    dh.tipo = TipoCampo::DateTime;
    return converterValor(v, dh).toDateTime();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (nulo(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        DefCampo b = m_def;
        b.tipo = TipoCampo::Boolean;
        return converterValor(v, b).toBool();
    }
    return asFloat() != 0.0;
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (nulo(v))
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return asString().toUtf8();
}

} // namespace db
