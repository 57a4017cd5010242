// The contracts at start-up: the opener "Contratos" (TFrmContrato) and its
// main-window button. The program's list of modules (core/main_modulos.cpp)
// calls it.
#pragma once

namespace contratos {

void registrar();

} // namespace contratos
