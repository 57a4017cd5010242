// Save rules of the bank slips (Boletos): a new slip takes the next numbers of
// its bank account (Cfgboleto's NossoNumero and NumeroDocumento, whatever the
// caller typed), drawn in one transaction with the account row locked, so two
// stations saving slips at the same moment never draw the same numbers; a
// duplicate "nosso número" of the account warns ("CUIDADO!!!!  Nosso Número
// duplicado.  Refaça a operação") without stopping the slip.
#pragma once

namespace boletos {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

} // namespace boletos
