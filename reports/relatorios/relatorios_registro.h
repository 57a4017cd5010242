// Registers the report form: its opener "Relatórios" (module "Relatórios") and
// the main window's "Relatório" button.
#pragma once

namespace relatorios {
void registrar();
}
