#include "tests/support/modulos_teste.h"

#include "cobranca/boletos/boletos_gravacao.h"
#include "lots/lotes/lotes_gravacao.h"
#include "lots/parcelamento/parcelamento_gravacao.h"
#include "lots/promissorias/promissorias_gravacao.h"
#include "rentals/alugueis/alugueis_gravacao.h"
#include "rentals/cadastros/cadastros_gravacao.h"
#include "rentals/caixa/caixa_gravacao.h"
#include "rentals/contas/contas_gravacao.h"

namespace nivotest {

void registrarRegrasDosModulos()
{
    cadastros::registrarRegras();
    alugueis::registrarRegras();
    caixa::registrarRegras();
    contas::registrarRegras();
    parcelamento::registrarRegras();
    lotes::registrarRegras();
    promissorias::registrarRegras();
    boletos::registrarRegras();
}

} // namespace nivotest
