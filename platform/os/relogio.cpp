#include "platform/os/relogio.h"

#include <mutex>
#include <utility>
#include <vector>

namespace relogio {

namespace {

struct Estado {
    std::mutex trava;
    std::vector<std::pair<const Substituto*, Fonte>> substitutos; // oldest first
};

Estado& estado()
{
    static Estado e;
    return e;
}

} // namespace

QDateTime agora()
{
    Fonte fonte;
    {
        Estado& e = estado();
        const std::lock_guard<std::mutex> g(e.trava);
        if (!e.substitutos.empty())
            fonte = e.substitutos.back().second;
    }
    return fonte ? fonte() : QDateTime::currentDateTime();
}

QTime hora()
{
    const QTime t = agora().time();
    return QTime(t.hour(), t.minute(), t.second());
}

Substituto::Substituto(Fonte fonte)
{
    if (!fonte)
        return;
    Estado& e = estado();
    const std::lock_guard<std::mutex> g(e.trava);
    e.substitutos.emplace_back(this, std::move(fonte));
}

Substituto::~Substituto()
{
    Estado& e = estado();
    const std::lock_guard<std::mutex> g(e.trava);
    for (auto i = e.substitutos.begin(); i != e.substitutos.end(); ++i) {
        if (i->first == this) {
            e.substitutos.erase(i);
            break;
        }
    }
}

Fixo::Fixo(const QDateTime& momento)
    : m_substituto([momento]() { return momento.isValid() ? momento : QDateTime::currentDateTime(); })
{}

} // namespace relogio
