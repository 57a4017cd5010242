// The booklets at start-up: the opener "Carnês" (TFrmCarnes) and its
// main-window button. The program's list of modules (core/main_modulos.cpp)
// calls it.
#pragma once

namespace carnes {

void registrar();

} // namespace carnes
