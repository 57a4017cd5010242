// Save rules of the people (Clientes) and properties (Imoveis): the client
// code lock, the exclusive-broker rule, the late fee of a new property and
// the parts of the property screen an exclusive broker may see.
//
// - Clientes: the code of a saved person cannot change ("Não é possível
//   alterar o código de um cadastro": the whole edit is dropped); the broker
//   rule on save and delete.
// - Imoveis: the broker rule on save and delete; a new property takes the
//   late fee of the settings; each move to another property tells the
//   property screen which parts it may show (TdmDados::TblImoveisAfterScroll).
// - Broker rule: an exclusive broker (Security.Exclusivo of CodigoUsuario) may
//   save or delete only the people and properties whose broker's name
//   (CorretorNome) is his user name; a record without a broker is refused to
//   him. Other users are never refused.
//
// Flag: the client code remembered from the start of an edit to its post.
#pragma once

namespace cadastros {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

} // namespace cadastros
