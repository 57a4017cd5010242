// The billing form's two file commands, with every question, file dialog and
// message through the Dialogs facade:
//
// comandoGerarRemessa ("Gerar Remessa"): asks the file number and the first
// and last nosso número of the range (the current slip's number offered),
// writes the remittance of that range in the chosen layout ("CNAB240" or
// "CNAB400") for its one bank account (remessa_regras.h), under the name
// chosen in the save dialog, and offers the file's report.
//
// comandoRecepcionarRetorno ("Recepcionar Retorno"): asks whether to pay the
// rents with receipts, opens the return file, reads and matches it whole
// (retorno_regras.h), settles it, says "Baixa realizada com sucesso" once all
// was applied, and shows every title with its outcome on TFrmVinculo.
//
// Banco do Brasil's agreement block for CNAB 240 headers comes from the
// program's configuration file, key "Boletos/ConvenioBB" (20 characters).
#pragma once

#include <QtCore/QString>

class QWidget;
class TdmDados;

namespace boletos {

void comandoGerarRemessa(QWidget* pai, TdmDados& dm, const QString& nossoNumeroAtual,
                         const QString& layout /* "CNAB240" or "CNAB400" */);
// The same for the slips of one bank account only (the current slip's Banco):
// slips of other accounts with numbers in the range are left out.
void comandoGerarRemessa(QWidget* pai, TdmDados& dm, const QString& nossoNumeroAtual, const QString& layout,
                         double contaAtual);
void comandoRecepcionarRetorno(QWidget* pai, TdmDados& dm);

} // namespace boletos
