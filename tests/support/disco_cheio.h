// A disk that fills, for the tests of writers that must report it and leave
// nothing half written: while a LimiteDeTamanho lives, this process cannot
// make a file larger than `bytes`, so a write past it stops short as on a
// full disk (the signal the kernel sends for it is ignored, as a full disk
// sends none). Both are put back when it ends.
#pragma once

#include <sys/resource.h>

namespace nivotest {

class LimiteDeTamanho {
public:
    explicit LimiteDeTamanho(rlim_t bytes);
    ~LimiteDeTamanho();
    LimiteDeTamanho(const LimiteDeTamanho&) = delete;
    LimiteDeTamanho& operator=(const LimiteDeTamanho&) = delete;

private:
    rlimit m_anterior{};
    void (*m_sinal)(int) = nullptr;
};

} // namespace nivotest
