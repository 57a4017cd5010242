// The bank slips module at start-up: its save rules (boletos_gravacao.h), its
// main-window button and the ledgers' slip issuing (core/aberturas.h). The
// program's list of modules (core/main_modulos.cpp) calls it.
#pragma once

namespace boletos {

void registrar();

} // namespace boletos
