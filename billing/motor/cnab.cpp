#include "billing/motor/cnab.h"

namespace cnab {

void PercorrerSegmentosTU(const QStringList& linhas, const std::function<void(const Linha& t, const Linha* u)>& f)
{
    const qsizetype fim = linhas.size() - 2; // the last two lines are trailers
    for (qsizetype i = 2; i < fim; ++i) {
        const Linha t(linhas, i);
        if (t.em(14) != u'T')
            continue;
        if (i + 1 < fim && Linha(linhas, i + 1).em(14) == u'U') {
            const Linha u(linhas, i + 1);
            f(t, &u);
            ++i;
        } else {
            f(t, nullptr);
        }
    }
}

} // namespace cnab
