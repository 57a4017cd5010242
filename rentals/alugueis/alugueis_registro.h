// The rents module at start-up: its save rules (alugueis_gravacao.h) and its
// main-window button (core/aberturas.h). The program's list of modules
// (core/main_modulos.cpp) calls it.
#pragma once

namespace alugueis {

void registrar();

} // namespace alugueis
