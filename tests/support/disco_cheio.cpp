#include "tests/support/disco_cheio.h"

#include <csignal>

namespace nivotest {

LimiteDeTamanho::LimiteDeTamanho(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_anterior);
    m_sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit novo = m_anterior;
    novo.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &novo);
}

LimiteDeTamanho::~LimiteDeTamanho()
{
    setrlimit(RLIMIT_FSIZE, &m_anterior);
    std::signal(SIGXFSZ, m_sinal);
}

} // namespace nivotest
