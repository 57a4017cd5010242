// Save rules of the bills (Contas): the description from the bills screen
// (IContasTela), when its combo shows one; a paid bill is locked except for
// its payment ("Esta conta já foi paga. Não são permitidas alterações": the
// edit is dropped).
#pragma once

class TdmDados;

namespace contas {

// Adds the rules above to the data-model registry (dm_regras.h).
void registrarRegras();

} // namespace contas

// The bills screen's payment (PagandoConta): while alive, the one post of
// `Contas` that pays the bill is let through the paid-bill lock (the rule uses
// the flag up on that post).
//
//   { PagandoConta pagando(*dmDados); tbl.edit(); ... Pago := true; tbl.post(); }
class PagandoConta {
public:
    explicit PagandoConta(TdmDados& dm);
    ~PagandoConta();
    PagandoConta(const PagandoConta&) = delete;
    PagandoConta& operator=(const PagandoConta&) = delete;

private:
    TdmDados& m_dm;
};
