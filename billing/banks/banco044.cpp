#include "billing/banks/banco044.h"

#include "billing/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(044, TBanco044)
