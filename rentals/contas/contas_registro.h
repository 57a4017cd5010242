// The bills module at start-up: its save rules (contas_gravacao.h), the
// opener "Contas" of the bills screen (TFrmContas) with its main-window
// button, and the settings form's openers "Plano de Contas" (TFrmPlano) and
// "Fornecedores" (TFrmFornecedores), checked at the settings' level
// (core/aberturas.h). The program's list of modules
// (core/main_modulos.cpp) calls it.
#pragma once

namespace contas {

void registrar();

} // namespace contas
