// Where a report's rows come from. The engine walks the source once, forward:
// primeiro(), then valor() of the fields it needs, proximo() until fim(). An
// adapter over a dataset table or query is a few lines (first/next/eof and the
// field value by name).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace relatorio {

class FonteDados {
public:
    virtual ~FonteDados() = default;
    virtual void primeiro() = 0;
    virtual void proximo() = 0;
    virtual bool fim() const = 0;
    // The current row's value of a field; an unknown field gives an invalid QVariant.
    virtual QVariant valor(const QString& campo) const = 0;
    // The field names, so that group footers can show the last row of their group
    // after the source has moved on. An empty list makes them read the current row.
    virtual QStringList campos() const { return {}; }
};

// Plain rows held in memory: a list of field names and one list of values per row.
class LinhasDados final : public FonteDados {
public:
    LinhasDados() = default;
    explicit LinhasDados(QStringList campos) { definirCampos(std::move(campos)); }

    void definirCampos(QStringList campos);
    // Values in the order of the fields; missing values are null.
    void adicionar(QVariantList valores);
    int quantidade() const { return int(m_linhas.size()); }

    void primeiro() override { m_atual = 0; }
    void proximo() override
    {
        if (m_atual < m_linhas.size())
            ++m_atual;
    }
    bool fim() const override { return m_atual >= m_linhas.size(); }
    // Past the last row the last row is still read, as a dataset at its end does.
    QVariant valor(const QString& campo) const override;
    QStringList campos() const override { return m_campos; }

private:
    QStringList m_campos;
    QHash<QString, int> m_indice; // lower-case field name -> column
    QList<QVariantList> m_linhas;
    qsizetype m_atual = 0;
};

} // namespace relatorio
