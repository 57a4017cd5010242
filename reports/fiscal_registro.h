// The fiscal files' registration: the openers "DIMOB" (TFrmDimob) and "SPED"
// (TFrmSped), modal, under the level of the module "Relatórios", and their
// buttons on the main window's tools panel until the report form, whose tabs
// open them, exists.
#pragma once

namespace fiscal {
void registrar();
}
