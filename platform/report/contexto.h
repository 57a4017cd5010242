// What a computed field, a band event or a group break sees while the report is
// being prepared: the current row, the copy, the page, the sums.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>

namespace relatorio {

class Agregado;
class Motor;

class Contexto {
public:
    // A field of the current row (the last row of its group in a group footer,
    // the last row of the report in the summary).
    QVariant valor(const QString& campo) const;
    // A sum or count as it stands (in a group footer: the group's).
    QVariant agregado(const Agregado& a) const;
    // The page being filled (1-based). The total is known only when painting:
    // use a page-number field for "page X of Y".
    int pagina() const;
    // Which copy of a band with several copies is printing (1-based).
    int copia() const;
    // The number of the current row (1-based); 0 before the first row.
    int linha() const;
    // The moment the report was prepared (the date and time it prints).
    QDateTime agora() const;

private:
    friend class Motor;
    explicit Contexto(const Motor& m) : m_motor(&m) {}
    const Motor* m_motor;
};

using Expressao = std::function<QVariant(const Contexto&)>;

} // namespace relatorio
