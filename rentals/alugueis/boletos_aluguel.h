// The rent ledger's slips: "Gerar Boleto" (the current rent) and "Gerar
// Boletos" (the rents selected in the grid). The collection module, reached
// through the openers (aberturas::emitirBoletos), asks the account and the
// late charges of each late rent and writes the slips; the ledger then shows
// its rents again and the billing form opens on the slips.
#pragma once

#include <QtCore/QList>

class QPushButton;
class TFrmAlugueis;

namespace alugueis {

// The codes of the rents selected in the ledger's grid, in the grid's order
// (the current rent when none is selected).
QList<qint64> alugueisSelecionados(const TFrmAlugueis& f);

void gerarBoleto(TFrmAlugueis& f);  // GerarBoleto1Click
void gerarBoletos(TFrmAlugueis& f); // JvXPButton1Click

// Enables the ledger's two slip buttons, runs them through the functions
// above, and lets the grid select several rents for a series.
void ligarBoletos(TFrmAlugueis& f, QPushButton* boleto, QPushButton* boletos);

} // namespace alugueis
