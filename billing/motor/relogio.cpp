#include "billing/motor/relogio.h"

namespace relogio {

namespace {
QDateTime& fixado()
{
    static QDateTime momento;
    return momento;
}
} // namespace

QDateTime agora()
{
    const QDateTime& f = fixado();
    return f.isValid() ? f : QDateTime::currentDateTime();
}

Fixo::Fixo(const QDateTime& momento) : m_anterior(fixado())
{
    fixado() = momento;
}

Fixo::~Fixo()
{
    fixado() = m_anterior;
}

} // namespace relogio
