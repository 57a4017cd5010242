// Save rules of the lot measures (medidas_lotes): a measure belongs to the
// current lot of TblLotes.
#pragma once

namespace lotes {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

} // namespace lotes
