// The subdivisions module at start-up: the subdivision register's opener
// "Loteamentos" and its main-window button (core/aberturas.h). The program's
// list of modules (core/main_modulos.cpp) calls it.
#pragma once

namespace loteamentos {

void registrar();

} // namespace loteamentos
