// The report generator's part of the start-up: its opener "Gerador de
// Relatórios" (module "Relatórios"), opened from the report form, and a button
// of its own in the tools panel until that form exists.
#pragma once

namespace gerador {
void registrar();
}
