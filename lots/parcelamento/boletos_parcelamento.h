// The instalment ledger's "Gerar Boleto": the instalments selected in the
// grid become slips. The collection module, reached through the openers
// (aberturas::emitirBoletos), asks the account ("Escolha o Cedente") and the
// late charges of each late instalment and writes them; the ledger then
// shows its instalments again and the billing form opens.
#pragma once

#include <QtCore/QList>

class QPushButton;
class TFrmParcelamento;

namespace parcelamento {

// The codes of the instalments selected in the grid, in the grid's order (the
// current one when none is selected); Ctrl/Shift+click chooses several.
QList<qint64> parcelasSelecionadas(const TFrmParcelamento& f);

void gerarBoletos(TFrmParcelamento& f); // GerarBoleto1Click

// Enables the button, runs it through gerarBoletos and lets the grid
// select several instalments.
void ligarBoletos(TFrmParcelamento& f, QPushButton* botao);

} // namespace parcelamento
