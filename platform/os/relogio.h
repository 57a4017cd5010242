// The suite's one clock: what every program, rule and print takes as "now"
// and "today". Without a stand-in the system clock answers. A stand-in
// (relogio::Fixo for a fixed moment, relogio::Substituto for any source) is
// in force while it lives; stand-ins may nest and end in any order, and the
// newest one still alive answers. Tests fix the clock this way so that dates
// in files, prints and rows do not move with the calendar; the data module
// keeps one for the tests that set its clock.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <functional>

namespace relogio {

using Fonte = std::function<QDateTime()>;

QDateTime agora();
inline QDate hoje()
{
    return agora().date();
}
// The time of day to the second (the action log's and the clerk's "hora").
QTime hora();

// While alive, agora() answers `fonte()`; an empty source leaves the clock as
// it was.
class Substituto {
public:
    explicit Substituto(Fonte fonte);
    ~Substituto();
    Substituto(const Substituto&) = delete;
    Substituto& operator=(const Substituto&) = delete;
};

// While alive, agora() answers `momento` (an invalid moment: the system clock).
class Fixo {
public:
    explicit Fixo(const QDateTime& momento);
    Fixo(const Fixo&) = delete;
    Fixo& operator=(const Fixo&) = delete;

private:
    Substituto m_substituto;
};

} // namespace relogio
