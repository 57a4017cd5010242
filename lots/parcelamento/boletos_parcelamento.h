// The instalment ledger's "Gerar Boleto": the instalments selected in the
// grid become slips on the account chosen in "Escolha o Cedente", after the
// late charges of each late instalment are answered
// (cobranca/boletos/emissao_livros_regras.h); the billing form then opens.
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
