// The commissions module at start-up: the opener "Comissões" of the
// commissions screen (TFrmComissoes, not modal) and its main-window button
// (core/aberturas.h). The program's list of modules (core/main_modulos.cpp)
// calls it.
#pragma once

namespace comissoes {

void registrar();

} // namespace comissoes
