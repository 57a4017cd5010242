/*
 * Keeps report rows in memory and finds a value by its field name, ignoring case.
 */
#include "platform/report/fonte_dados.h"

namespace relatorio {

void LinhasDados::definirCampos(QStringList campos)
{
    m_campos = std::move(campos);
    m_indice.clear();
    for (int i = 0; i < m_campos.size(); ++i)
        m_indice.insert(m_campos[i].toLower(), i);
}

void LinhasDados::adicionar(QVariantList valores)
{
    m_linhas.append(std::move(valores));
}

QVariant LinhasDados::valor(const QString& campo) const
{
    if (m_linhas.isEmpty())
        return {};
    const auto it = m_indice.constFind(campo.toLower());
    if (it == m_indice.constEnd())
        return {};
    // At the end m_atual equals the row count, so it is held to the last index: with 3 rows, 3
    // reads row 2.
    const QVariantList& linha = m_linhas[std::min(m_atual, m_linhas.size() - 1)];
    return *it < linha.size() ? linha[*it] : QVariant();
}

} // namespace relatorio
