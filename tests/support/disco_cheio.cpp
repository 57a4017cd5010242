#include "tests/support/disco_cheio.h"

#include <algorithm>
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

std::vector<rlim_t> limitesEmVolta(rlim_t tamanho)
{
    std::vector<rlim_t> r{0, 1, tamanho / 4, tamanho / 2, tamanho + 1, tamanho + 4096};
    for (rlim_t falta : {rlim_t(65537), rlim_t(16385), rlim_t(16384), rlim_t(16383), rlim_t(4097), rlim_t(4096),
                         rlim_t(1000), rlim_t(100), rlim_t(10), rlim_t(1), rlim_t(0)})
        if (falta <= tamanho)
            r.push_back(tamanho - falta);
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

} // namespace nivotest
