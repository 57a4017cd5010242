// The cash book module at start-up: its save rules (caixa_gravacao.h), the
// opener "Caixa" of the cash screen (TFrmCaixa, not modal) and its
// main-window button (core/aberturas.h). The program's list of modules
// (core/main_modulos.cpp) calls it.
#pragma once

namespace caixa {

void registrar();

} // namespace caixa
