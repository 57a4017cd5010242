// Code tables of Caixa Econômica Federal's return files.
#pragma once

#include "boleto/motor/tipos_boleto.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace tabelas104 {

// The reason of a refused title in a CNAB 240 return (segment T, 214-215):
// "08 - Nosso numero invalido" ...; a code without a row gives the two
// characters followed by " - Outros motivos".
QString MotivoRejeicaoCnab240(QStringView codigo);

// The same for a CNAB 400 return (80-82): "09 - Nosso Numero nao Pertence ao
// Cedente" ...; a code without a row gives the three characters followed by
// " - Outros motivos".
QString MotivoRejeicaoCnab400(QStringView codigo);

// TipoOcorrencia of a CNAB 400 return detail by its occurrence code (109-110).
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo);

} // namespace tabelas104
