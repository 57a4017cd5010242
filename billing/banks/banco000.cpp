#include "billing/banks/banco000.h"

#include "billing/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(000, TBanco000)
