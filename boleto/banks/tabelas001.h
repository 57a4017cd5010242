// Code and description tables of Banco do Brasil's CNAB 400 files. Bank 756
// describes its occurrences and reasons with the same texts; bank 748's and
// 756's readers may reuse any of them.
#pragma once

#include "boleto/motor/tabelas_febraban.h"
#include "boleto/motor/tipos_boleto.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <optional>

namespace tabelas001 {

// Movement code of the remittance detail (109-110): toRemessaRegistrar "01",
// Baixar "02", DebitarEmConta "03", ConcederAbatimento "04",
// CancelarAbatimento "05", AlterarVencimento "06", AlterarNumeroControle "07",
// Protestar "09", CancelarInstrucaoProtesto "10", DispensarJuros "11",
// AlterarNomeEnderecoSacado "12". Any other: nullopt (the writer refuses).
std::optional<QString> CodigoMovimento400(TTipoOcorrencia tipo);

// Kind code of the remittance detail (148-149): edApoliceSeguro "15", edCheque
// "10", edDividaAtivaEstado "26", edDividaAtivaMunicipio "27",
// edDividaAtivaUniao "25", edDuplicataMercantil "01", edDuplicataServico "12",
// edLetraCambio "08", edNotaDebito "13", edNotaPromissoria "02", edNotaSeguro
// "03", edOutros "99", edRecibo "05", edWarrant "09"; any other kind "99".
QString CodigoEspecie400(TEspecieDocumento especie);

// TipoOcorrencia of a return detail by its occurrence code (109-110): 02
// confirmed, 03 refused command, 05-08 settled, 09 written off ... 98 costs;
// any other toRetornoOutrasOcorrencias.
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo);
// The table behind it, for the banks that share it with their own overrides.
std::span<const febraban::OcorrenciaRetorno> OcorrenciasRetorno400();

// Description of an occurrence code ("06" -> "06-Liquidação Normal"); blanks
// or a code without a row give "".
QString VerificaOcorrenciaOriginal(QStringView codigo);

// Description of a reason code ("09" -> "09-Data de vencimento inválida");
// blanks or a code without a row give "". Codes 01 to 66, 80 to 84 and 99.
QString VerificaMotivoRejeicaoComando(QStringView codigo);

} // namespace tabelas001
