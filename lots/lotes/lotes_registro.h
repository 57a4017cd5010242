// The lots module at start-up: its save rules (lotes_gravacao.h), the lot
// register's openers ("Lotes", abrirLote, abrirNovoLote) and its main-
// window button (core/aberturas.h). The program's list of modules
// (core/main_modulos.cpp) calls it.
#pragma once

namespace lotes {

void registrar();

} // namespace lotes
