// The fiscal files' registration: the openers "DIMOB" (TFrmDimob) and "SPED"
// (TFrmSped), modal, under the level of the module "Relatórios"; the report
// form's tabs "DIMOB" and "SPED" open them.
#pragma once

namespace fiscal {
void registrar();
}
