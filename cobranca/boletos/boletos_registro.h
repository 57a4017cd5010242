// The bank slips module at start-up: its save rules (boletos_gravacao.h) and
// its main-window button (core/aberturas.h). The program's list of modules
// (core/main_modulos.cpp) calls it.
#pragma once

namespace boletos {

void registrar();

} // namespace boletos
