// The shell's own screens, registered as every module registers its own
// (core/aberturas.h): "Importar/Exportar" (TFrmImportacao), "Log de ações"
// (TFrmLog) and "Configurações" (TFrmConfiguracoes) in the tools panel.
#pragma once

namespace nucleo {

void registrar();

} // namespace nucleo
