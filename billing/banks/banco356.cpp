#include "billing/banks/banco356.h"

#include "billing/motor/registro_bancos.h"

NIVO_REGISTRAR_BANCO(356, TBanco356)
