// Save rules of the instalments (Parcelamento): an instalment the instalment
// screen inserts or edits takes the lot the screen shows (IParcelamentoTela)
// and its month name; rows posted by anyone else (return settlement,
// adjustments, bar-code payment) keep their own lot.
// A paid instalment's payment date is never cleared by an edit (the grid,
// F2): the payment's cash entry and receipt would stay and a second payment
// would book them again. The post is refused with the reason (silent veto
// after the message) and the row stays in edit for the clerk to cancel.
#pragma once

class TdmDados;

namespace db {
class Table;
}

namespace parcelamento {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

// The instalment screen, right after it started inserting or editing a row of
// TblParcelamento (its F1 and F2, its grid, the plan generator working
// through it): the row takes the screen's lot when saved. The mark ends with
// the row's post or cancel. Throws std::logic_error for another table or a
// table not inserting or editing.
void marcarParcelaDaTela(TdmDados& dm, db::Table& tabela);
bool parcelaDaTela(TdmDados& dm, const db::Table& tabela);

} // namespace parcelamento

// The instalment ledger's bar-code payment (PagamentoPorBarras): while alive,
// no instalment post takes the lot from the instalment screen, even one the
// screen marked (the row found may belong to another lot).
class PagamentoPorBarras {
public:
    explicit PagamentoPorBarras(TdmDados& dm);
    ~PagamentoPorBarras();
    PagamentoPorBarras(const PagamentoPorBarras&) = delete;
    PagamentoPorBarras& operator=(const PagamentoPorBarras&) = delete;

private:
    TdmDados& m_dm;
};
