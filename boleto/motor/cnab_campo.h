// cnab::Campo: one field of a bank file's record table, the record toolkit's
// field. Part of cnab.h; see there for how a bank uses them.
#pragma once

#include "boleto/motor/cnab_valor.h"
#include "platform/text/registro_campo.h"

namespace cnab {

template <class Ctx>
using Campo = registro::Campo<Ctx>;

} // namespace cnab
