#include "core/main_modulos.h"

#include "cobranca/boletos/boletos_registro.h"
#include "core/nucleo_registro.h"
#include "lots/loteamentos/loteamentos_registro.h"
#include "lots/lotes/lotes_registro.h"
#include "lots/parcelamento/parcelamento_registro.h"
#include "lots/promissorias/promissorias_registro.h"
#include "reports/fiscal_registro.h"
#include "reports/gerador/gerador_registro.h"
#include "reports/relatorios/relatorios_registro.h"
#include "rentals/alugueis/alugueis_registro.h"
#include "rentals/cadastros/cadastros_registro.h"
#include "rentals/caixa/caixa_registro.h"
#include "rentals/comissoes/comissoes_registro.h"
#include "rentals/carnes/carnes_registro.h"
#include "rentals/contas/contas_registro.h"
#include "rentals/contratos/contratos_registro.h"
#include "rentals/recibos/recibos_registro.h"

void registrarModulos()
{
    nucleo::registrar();
    cadastros::registrar();
    caixa::registrar();
    alugueis::registrar();
    parcelamento::registrar();
    lotes::registrar();
    loteamentos::registrar();
    boletos::registrar();
    contas::registrar();
    promissorias::registrar();
    comissoes::registrar();
    fiscal::registrar();
    gerador::registrar();
    relatorios::registrar();
    recibos::registrar();
    carnes::registrar();
    contratos::registrar();
}
