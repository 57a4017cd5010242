#include "boleto/banks/banco275.h"

#include "boleto/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(275, TBanco275)
