// The bills module at start-up: its save rules (contas_gravacao.h) and its
// main-window button (core/aberturas.h). The program's list of modules
// (core/main_modulos.cpp) calls it.
#pragma once

namespace contas {

void registrar();

} // namespace contas
