// Readable GoogleTest messages for Qt strings.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(u'|').toStdString() << ']';
}
