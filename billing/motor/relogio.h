// The engine's clock: the date a bank rule takes as "today" (a bank whose nosso
// número carries the current year, the processing date printed on the slip).
// Tests fix it with relogio::Fixo so that results do not move with the calendar.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>

namespace relogio {

QDateTime agora();
inline QDate hoje()
{
    return agora().date();
}

// While alive, agora() answers `momento`.
class Fixo {
public:
    explicit Fixo(const QDateTime& momento);
    ~Fixo();
    Fixo(const Fixo&) = delete;
    Fixo& operator=(const Fixo&) = delete;

private:
    QDateTime m_anterior;
};

} // namespace relogio
