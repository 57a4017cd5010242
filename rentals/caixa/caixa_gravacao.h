// Save rules of the cash book (Caixa). The date comes from the cash screen
// (ICaixaTela), the box from its combo (else the entry's own); without a box
// the entry is refused ("Informe o caixa a ser lançado", "Informe um caixa
// válido"); an entry without Entrada/Saída is refused ("Informe Entrada ou
// Saída no campo Tipo"); a failed write says what failed ("Não foi possível
// gravar o lançamento no caixa." and the database's message); the cash
// screen's balances are recomputed after a post, a cancel or a delete. With no
// cash screen registered the entry keeps its own date (today when it has
// none) and box, as with a screen whose combo is empty.
#pragma once

namespace caixa {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

} // namespace caixa
