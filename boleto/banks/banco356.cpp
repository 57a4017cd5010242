#include "boleto/banks/banco356.h"

#include "boleto/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(356, TBanco356)
