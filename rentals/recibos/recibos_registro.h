// The receipts at start-up: the openers "Recibos" (TFrmRecibo, modal) and
// "Recibos Manuais" (TFrmReciboManual), their main-window buttons, and the
// receipt print the money operations call (aberturas::imprimirRecibo). The
// program's list of modules (core/main_modulos.cpp) calls it.
#pragma once

namespace recibos {

void registrar();

} // namespace recibos
