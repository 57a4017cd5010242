// The ledgers' slip buttons on the collection side (core/aberturas.h,
// emitirBoletos): the account chosen in "Escolha o Cedente", the slips
// written from the rows the ledger names (emissao_livros_regras.h), the clerk
// told how it went and the billing form opened on them. The module's
// registration unit puts it in the openers.
#pragma once

class QWidget;

namespace aberturas {
struct PedidoBoletos;
}

namespace boletos {

void emitirDoLivro(QWidget* pai, const aberturas::PedidoBoletos& pedido);

} // namespace boletos
