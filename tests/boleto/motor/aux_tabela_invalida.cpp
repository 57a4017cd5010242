// Record tables and layout blocks that must not compile: the build of each case
// must fail, naming the fault (see verificar_tabelas.cmake). CASO_VALIDO is the
// control.
#include "boleto/banks/febraban240.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"

namespace {

struct Ctx {
    QString texto;
};
using C = cnab::Campo<Ctx>;
constexpr auto Texto = [](const Ctx& c) { return c.texto; };

#if defined(CASO_VALIDO) || defined(CASO_BLOCO_LARGURA) || defined(CASO_BLOCO_SOMA)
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

#if defined(CASO_BLOCO_LARGURA)
// A bank's hook whose block is narrower than the positions it owns (the time
// of the file header is 6 wide).
class LayoutErrado : public TLayoutCnab240 {
public:
    using TLayoutCnab240::TLayoutCnab240;
    cnab::Bloco<5> HoraArquivo240(const Ctx&) const override { return {}; }
};
#elif defined(CASO_BLOCO_SOMA)
// Pieces whose widths do not add up to the block's.
cnab::Bloco<6> blocoErrado()
{
    using namespace cnab::blocos;
    return Num<2>(u"1") + Lit("000");
}
#elif defined(CASO_VALIDO)
cnab::Bloco<6> blocoCerto()
{
    using namespace cnab::blocos;
    return Num<2>(u"1") + Lit("0000");
}
#endif

} // namespace

QString escreverTabelaDeTeste(const Ctx& c)
{
    return cnab::Escrever(T, c);
}
