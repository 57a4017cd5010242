// The promissory notes module at start-up: its save rules
// (promissorias_gravacao.h), the notes screen "Promissórias" and its
// main-window button (core/aberturas.h). The program's list of modules
// (core/main_modulos.cpp) calls it.
#pragma once

namespace promissorias {

void registrar();

} // namespace promissorias
