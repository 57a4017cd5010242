// Save rules of the promissory notes (Promissoria): the post that makes a
// note paid offers its cash entry ("Deseja realizar este lançamento no
// caixa?"), written once the note is saved, in the box the clerk chooses,
// dated today ("Erro ao lançar no caixa" when it fails). Saving a paid note
// again offers nothing.
//
// Flag: the note being saved becomes paid with this post.
#pragma once

namespace promissorias {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

} // namespace promissorias
