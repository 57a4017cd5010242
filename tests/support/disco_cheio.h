// A disk that fills, for tests of files written whole or refused: while a
// LimiteDeTamanho lives, the process writes no file beyond `bytes` (a write
// past it stops short, as on a full disk; the signal the kernel sends for it
// is ignored, as a full disk sends none).
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace nivotest {

class LimiteDeTamanho {
public:
    explicit LimiteDeTamanho(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit novo = m_anterior;
        novo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~LimiteDeTamanho()
    {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_sinal);
    }
    LimiteDeTamanho(const LimiteDeTamanho&) = delete;
    LimiteDeTamanho& operator=(const LimiteDeTamanho&) = delete;

private:
    rlimit m_anterior{};
    void (*m_sinal)(int) = nullptr;
};

} // namespace nivotest
