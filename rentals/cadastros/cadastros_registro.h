// The people and properties module at start-up: its save rules
// (cadastros_gravacao.h) and its main-window button (core/aberturas.h). The
// program's list of modules (core/main_modulos.cpp) calls it.
#pragma once

namespace cadastros {

void registrar();

} // namespace cadastros
