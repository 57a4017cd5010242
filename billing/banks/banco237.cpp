#include "billing/banks/banco237.h"

#include "billing/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(237, TBanco237)
