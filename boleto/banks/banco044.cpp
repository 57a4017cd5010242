#include "boleto/banks/banco044.h"

#include "boleto/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(044, TBanco044)
