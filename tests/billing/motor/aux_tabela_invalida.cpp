// Record tables that must not compile: the build of each case must fail, naming
// the fault (see verificar_tabelas.cmake). CASO_VALIDO is the control.
#include "billing/motor/cnab.h"

namespace {

struct Ctx {
    QString texto;
};
using C = cnab::Campo<Ctx>;
constexpr auto Texto = [](const Ctx& c) { return c.texto; };

#if defined(CASO_VALIDO)
constexpr auto T =
    cnab::registro<400>(C::literal(1, 1, "1"), C::alfa(2, 392, Texto), C::ddmmaa(394, 6), C::zeros(400, 1));
#elif defined(CASO_LACUNA)
constexpr auto T = cnab::registro<400>(C::literal(1, 1, "1"), C::alfa(3, 398, Texto));
#elif defined(CASO_SOBREPOSTO)
constexpr auto T = cnab::registro<400>(C::literal(1, 2, "12"), C::alfa(2, 399, Texto));
#elif defined(CASO_CURTO)
constexpr auto T = cnab::registro<400>(C::literal(1, 1, "1"), C::alfa(2, 398, Texto));
#elif defined(CASO_LONGO)
constexpr auto T = cnab::registro<240>(C::literal(1, 1, "1"), C::alfa(2, 240, Texto));
#elif defined(CASO_LITERAL)
constexpr auto T = cnab::registro<240>(C::literal(1, 2, "1"), C::alfa(3, 238, Texto));
#elif defined(CASO_DATA)
constexpr auto T = cnab::registro<240>(C::ddmmaa(1, 8), C::alfa(9, 232, Texto));
#elif defined(CASO_TIPO)
constexpr auto T = cnab::registro<240>(C::centavos(1, 13, Texto), C::alfa(14, 227, Texto));
#elif defined(CASO_TAMANHO)
constexpr auto T = cnab::registro<300>(C::alfa(1, 300, Texto));
#endif

} // namespace

QString escreverTabelaDeTeste(const Ctx& c)
{
    return cnab::Escrever(T, c);
}
