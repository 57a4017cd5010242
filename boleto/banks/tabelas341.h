// Code and description tables of Itaú's CNAB 400 return. Bank 399 describes
// and classifies its occurrences and reasons with the same tables.
#pragma once

#include "boleto/motor/tipos_boleto.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace tabelas341 {

// TipoOcorrencia by occurrence code (109-110): 02 confirmed, 03 refused,
// 06/08 settled, 09 written off ... 26-30, 33, 36-44, 48, 51-56 fees; any
// other toRetornoOutrasOcorrencias.
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo);

// EspecieDocumento by kind code (174-175): "01" edDuplicataMercantil, "02"
// edNotaPromissoria, "03" edNotaSeguro, "04" edMensalidadeEscolar, "05"
// edRecibo, "06" edContrato, "07" edCosseguros, "08" edDuplicataServico, "09"
// edLetraCambio, "13" edNotaDebito; any other code or blanks edOutros.
TEspecieDocumento EspecieRetorno400(QStringView codigo);

// Description of an occurrence code ("06" -> "06-LIQUIDAÇÃO NORMAL"); blanks
// or a code without a row give "".
QString VerificaOcorrenciaOriginal(QStringView codigo);

// Description of a reason field of 8 characters: four codes of two
// characters; blank codes are passed over and the text of the last code that
// has a row is the result ("" when none has).
QString VerificaMotivoRejeicaoComando(QStringView campo);

} // namespace tabelas341
