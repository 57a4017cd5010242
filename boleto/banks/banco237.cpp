#include "boleto/banks/banco237.h"

#include "boleto/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(237, TBanco237)
