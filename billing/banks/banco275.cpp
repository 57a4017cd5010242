#include "billing/banks/banco275.h"

#include "billing/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(275, TBanco275)
