// Save rules of the rents (Alugueis) and the agency's rows (C_Debitos): the
// ledger's property for rows typed without one (IAlugueisTela; none without
// a ledger registered), and the agency-fee row of a rent inserted by hand on
// the rent ledger: a `C_Debitos` credit "Comissão da Imobiliária" of the
// rent's month, worth the rent's Pagar times the property's Porcentagem / 100,
// linked from the rent by Cod_CDebito, written in one transaction.
#pragma once

class TdmDados;

namespace db {
class Table;
}

namespace alugueis {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

// The rent ledger's "F1 - Inserir" (InsercaoManualAluguel), right after it
// started the new row in TblAlugueis (first tab) or TblC_Debitos (second
// tab) of `dm`: that row is one typed by hand. A rent row so marked gets its
// agency-fee row when saved; a fee row so marked takes the ledger's
// property. The mark ends with the row's post or cancel. Throws
// std::logic_error for another table or a table not inserting.
void marcarInsercaoManualAluguel(TdmDados& dm, db::Table& tabela);
bool insercaoManualAluguel(TdmDados& dm, const db::Table& tabela);

} // namespace alugueis
