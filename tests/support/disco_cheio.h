// A disk that fills, for the tests of writers that must report it and leave
// nothing half written: while a LimiteDeTamanho lives, this process cannot
// make a file larger than `bytes`, so a write past it stops short as on a
// full disk (the signal the kernel sends for it is ignored, as a full disk
// sends none). Both are put back when it ends.
#pragma once

#include <sys/resource.h>
#include <vector>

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

// Limits to try a writer under for a file of `tamanho` bytes: none of the
// file fits, part of it (the last block of Qt's buffer or of the writer's
// own, the last bytes), all of it, with room to spare. Ascending, no repeats.
std::vector<rlim_t> limitesEmVolta(rlim_t tamanho);

} // namespace nivotest
