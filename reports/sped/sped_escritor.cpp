#include "reports/sped/sped_escritor.h"

#include "reports/dimob/texto_fiscal.h"

namespace sped {

namespace {

QString decimal(Currency v, int casas)
{
    // The value in units of 10^-casas, half away from zero (casas <= 4).
    std::int64_t div = 1;
    for (int i = casas; i < 4; ++i)
        div *= 10;
    std::int64_t raw = v.raw();
    const bool negativo = raw < 0;
    if (negativo)
        raw = -raw;
    const std::int64_t n = (raw + div / 2) / div;
    std::int64_t escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    QString t = QString::number(n / escala);
    if (casas > 0)
        t += u',' + QStringLiteral("%1").arg(n % escala, casas, 10, QChar(u'0'));
    return (negativo && n != 0) ? u'-' + t : t;
}

} // namespace

QString valor(Currency v)
{
    return decimal(v, 2);
}

QString aliquota(Currency v)
{
    return decimal(v, 4);
}

QString quantidade(Currency v)
{
    return decimal(v, 3);
}

QString data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

void Escritor::registro(const QString& reg, const QStringList& campos)
{
    QString linha = u'|' + reg + u'|';
    for (const QString& c : campos)
        linha += fiscal::textoPlano(c).trimmed() + u'|';
    m_linhas << linha;
    if (!m_contagem.contains(reg))
        m_ordem << reg;
    ++m_contagem[reg];
    ++m_porBloco[reg.at(0)];
}

void Escritor::fecharBloco(QChar bloco)
{
    const QString reg = QString(bloco) + QStringLiteral("990");
    registro(reg, {QString::number(m_porBloco.value(bloco) + 1)});
}

QStringList Escritor::terminar()
{
    registro(QStringLiteral("9001"), {QStringLiteral("0")});
    // Every kind so far, then 9900, 9990 and 9999 themselves.
    QStringList tipos = m_ordem;
    tipos << QStringLiteral("9900") << QStringLiteral("9990") << QStringLiteral("9999");
    for (const QString& t : tipos) {
        int n = m_contagem.value(t);
        if (t == QLatin1String("9900"))
            n = int(tipos.size());
        else if (t == QLatin1String("9990") || t == QLatin1String("9999"))
            n = 1;
        registro(QStringLiteral("9900"), {t, QString::number(n)});
    }
    registro(QStringLiteral("9990"), {QString::number(m_porBloco.value(u'9') + 2)});
    registro(QStringLiteral("9999"), {QString::number(m_linhas.size() + 1)});
    return m_linhas;
}

} // namespace sped
