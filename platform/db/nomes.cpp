#include "platform/db/nomes.h"

namespace db {

QString nomeFisico(const QString& declarado)
{
    return declarado.trimmed().toLower();
}

QString identificador(const QString& declarado)
{
    QString n = nomeFisico(declarado);
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString nomeIndice(const QString& tabela, const QString& indice)
{
    return nomeFisico(tabela) + QLatin1String("__") + nomeFisico(indice);
}

QString condicaoAlgumNulo(const QStringList& declarados)
{
    QStringList termos;
    for (const QString& c : declarados)
        termos << identificador(c) + QLatin1String(" IS NULL");
    return termos.join(QLatin1String(" OR "));
}

QString dobrarTexto(const QString& texto)
{
    QString r = texto;
    for (qsizetype i = 0; i < r.size(); ++i) {
        QChar c = r.at(i);
        if (c.unicode() < 0x80) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                r[i] = QChar(c.unicode() + 32);
            continue;
        }
        if (c.isSurrogate())
            continue;
        while (c.decompositionTag() == QChar::Canonical) {
            const QString dec = c.decomposition();
            if (dec.isEmpty() || !dec.at(0).isLetter() || dec.at(0).isSurrogate())
                break;
            c = dec.at(0);
        }
        r[i] = c.toLower();
    }
    return r;
}

} // namespace db
