// The people and properties module at start-up: its save rules
// (cadastros_gravacao.h), its screens' openers and main-window buttons
// (core/aberturas.h): people, properties, address book, listing, brokers and
// the property finder. The
// program's list of modules (core/main_modulos.cpp) calls it.
#pragma once

namespace cadastros {

void registrar();

} // namespace cadastros
